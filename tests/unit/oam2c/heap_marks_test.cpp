#include "oam2c/heap_marks.h"

#include <gtest/gtest.h>

#include <set>

#include "oam2c/functions.h"
#include "oam_text.h"

using namespace oam2c;

namespace {

// The OAM lines of the frames that keep a heap mark.
std::set<int> marked(const std::string& text) {
  InstrList list = oam2ctest::read(text);
  initFunctions(list);
  std::set<int> out;
  for (const Instr* in : heapMarks(list)) out.insert(in->line);
  initFunctions({});
  return out;
}

}  // namespace

// Only a function that goes round by self tail calls marks the heap at its
// frame: a tail call that unwinds frames, or one in the next function,
// does not make a frame keep a mark.
TEST(HeapMarks, OnlyFramesThatASelfTailCallFollows) {
  const std::string functions = "Function \"f\" \"f_0\"\nFunction \"g\" \"g_0\"\n";
  const struct {
    const char* name;
    std::string oam;
    std::set<int> want;
  } cases[] = {
      {"a self tail call", "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nMkInt 1\nTailCall \"f_0\" 1 0 1\n", {2}},
      {"no tail call", "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nMkInt 1\nReturn\n", {}},
      {"a tail call that unwinds a frame", "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nTailCall \"g_0\" 1 1 1\n", {}},
      {"a tail call in the next function",
       "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nReturn\nLabel \"g\"\nTailCall \"g_0\" 1 0 1\n", {}},
      {"each function its own",
       "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nReturn\nLabel \"g\"\nCreateFrame 2\nLabel \"g_0\"\n"
       "TailCall \"g_0\" 2 0 2\n",
       {6}},
  };
  for (const auto& c : cases) EXPECT_EQ(marked(c.oam + functions), c.want) << c.name;
}
