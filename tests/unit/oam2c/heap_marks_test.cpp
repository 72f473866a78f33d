#include "oam2c/heap_marks.h"

#include <gtest/gtest.h>

#include <set>

#include "oam2c/functions.h"
#include "oam_text.h"

using namespace oam2c;

namespace {

// The OAM lines of the frames that keep a heap mark and of the tail calls
// that give back the heap.
std::set<int> marked(const std::string& text) {
  InstrList list = oam2ctest::read(text);
  initFunctions(list);
  std::set<int> out;
  for (const Instr* in : heapMarks(list)) out.insert(in->line);
  initFunctions({});
  return out;
}

struct Case {
  const char* name;
  std::string oam;
  std::set<int> want;
};

}  // namespace

// Only a function that goes round by self tail calls marks the heap at its
// frame, and only those calls give it back: a tail call that unwinds past
// the function's frame, or one in the next function, does not make a frame
// keep a mark.
TEST(HeapMarks, OnlyFramesThatASelfTailCallFollows) {
  const std::string functions = "Function \"f\" \"f_0\"\nFunction \"g\" \"g_0\"\n";
  const Case cases[] = {
      {"a self tail call", "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nMkInt 1\nTailCall \"f_0\" 1 0 1\n", {2, 5}},
      {"no tail call", "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nMkInt 1\nReturn\n", {}},
      {"a tail call that unwinds a frame", "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nTailCall \"g_0\" 1 1 1\n", {}},
      {"a tail call in the next function",
       "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nReturn\nLabel \"g\"\nTailCall \"g_0\" 1 0 1\n", {}},
      {"each function its own",
       "Label \"f\"\nCreateFrame 1\nLabel \"f_0\"\nReturn\nLabel \"g\"\nCreateFrame 2\nLabel \"g_0\"\n"
       "TailCall \"g_0\" 2 0 2\n",
       {6, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(marked(c.oam + functions), c.want) << c.name;
}

// A case is a local function whose code and frame sit inside the loop's
// code: a tail call after it marks the loop's frame, not the case's, and so
// does one in its alternative, which leaves the case's frame; one that
// leaves more frames than are open marks none.
TEST(HeapMarks, TheFrameOfTheFunctionTheTailCallBelongsTo) {
  const std::string head = "Label \"f\"\nCreateFrame 2\nLabel \"f_0\"\nPushVar 1\nCall \"c_f_0_0\"\n"
                           "Label \"c_f_0_0\"\nLabel \"f_0_0\"\nCreateFrame 1\nLabel \"f_0_0_0\"\n";
  const std::string tail = "Function \"f\" \"f_0\"\n";
  const Case cases[] = {
      {"after the case",
       "MkInt 1\nReturn\nFunction \"c_f_0_0\" \"f_0_0_0\"\nLabel \"cn_f_0_0\"\nMkInt 1\nTailCall \"f_0\" 2 0 2\n",
       {2, 15}},
      {"in the case's alternative",
       "MkInt 1\nPushVar 0\nTailCall \"f_0\" 2 1 2\nFunction \"c_f_0_0\" \"f_0_0_0\"\nLabel \"cn_f_0_0\"\n",
       {2, 12}},
      {"past the function's frame",
       "MkInt 1\nPushVar 0\nTailCall \"f_0\" 2 2 2\nFunction \"c_f_0_0\" \"f_0_0_0\"\nLabel \"cn_f_0_0\"\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(marked(head + c.oam + tail), c.want) << c.name;
}

// A box's rule is no function: its frame keeps no mark.
TEST(HeapMarks, NoMarkInABoxRule) {
  EXPECT_EQ(marked("Label \"b\"\nCreateFrame 1\nLabel \"b_0\"\nTailCall \"b_0\" 1 0 1\n"
                   "Box \"b\" \"b\" 0 0 1 1 1 \"b_init\" \"b_handler\"\nRule \"b\" \"b_0\"\n"),
            std::set<int>{});
}
