#include "oam2c/stack_need.h"

#include <gtest/gtest.h>

#include <map>

#include "oam2c/log.h"
#include "oam_text.h"

namespace stack_need_test {

using namespace oam2c;

namespace {

// The tests before the code: OAM line, cells.
std::map<int, int64_t> needs(const std::string& text) {
  InstrList list = oam2ctest::read(text);
  std::map<int, int64_t> out;
  for (const auto& [in, cells] : stackNeeds(list)) out[in->line] = cells;
  return out;
}

}  // namespace

// One test covers the code from a frame's entry or a call's return up to
// the next call, on every path: its deepest point, pops and resets of the
// stack to the frame included. A label takes the depth of the ways into
// it; a label reached from elsewhere or deeper than it was first taken, a
// change of the stack bounds or an instruction whose depth the translator
// cannot tell starts a new test.
TEST(StackNeed, OneTestUpToTheNextCall) {
  const struct {
    const char* name;
    const char* oam;
    std::map<int, int64_t> want;
  } cases[] = {
      {"pushes and primitives", "MkInt 1\nMkInt 2\nCallPrim \"+\" \"i32\"\nMkInt 3\nCallPrim \"+\" \"i32\"\n", {{1, 2}}},
      {"a node made of its fields", "MkInt 1\nMkInt 2\nMkTuple 2\nMkInt 3\nMkInt 4\n", {{1, 3}}},
      {"a frame and its rules", "CreateFrame 2\nMatchRule\nMatchVar 0\nMatchedRule\nPushVar 0\nMatchRule\nMkInt 1\n",
       {{1, 4}}},
      {"a call's frame head; its return back to the caller's depth",
       "PushVar 0\nCall \"f\"\nSlide 1\nPushVar 0\nMkInt 1\n", {{1, 4}, {3, 1}}},
      {"the deeper path of a branch", "PushVar 0\nIf \"l\"\nMkInt 1\nMkInt 2\nLabel \"l\"\nMkInt 3\n", {{1, 3}}},
      {"a label after a call", "MkInt 1\nIf \"l\"\nCall \"g\"\nLabel \"l\"\nMkInt 2\nMkInt 3\n", {{1, 3}, {5, 2}}},
      {"a loop at one depth", "MkInt 1\nLabel \"l\"\nMkInt 2\nPop 1\nGoto \"l\"\n", {{1, 2}}},
      {"a loop that deepens", "MkInt 1\nLabel \"l\"\nMkInt 2\nGoto \"l\"\n", {{1, 1}, {3, 1}}},
      {"a tail call in its own frame", "CreateFrame 2\nLabel \"f_0\"\nMatchRule\nMkInt 1\nMkInt 2\nTailCall \"f_0\" 2 0 2\n",
       {{1, 5}}},
      {"a tail call after a call",
       "CreateFrame 2\nLabel \"f_0\"\nMatchRule\nMkInt 1\nCall \"g\"\nTailCall \"f_0\" 1 0 2\n", {{1, 3}, {4, 4}}},
      {"a vector loop", "MkInt 1\nCallPrim \"vecmap\" \"v\"\nMkInt 2\n", {{1, 1}, {3, 1}}},
      {"a stack bound", "MkInt 1\nExtension.WithinStack \"e\" 10\nMkInt 2\nMkInt 3\nExtension.DoneWithinStack\nMkInt 4\n",
       {{1, 1}, {3, 2}, {6, 1}}},
      {"a time bound's handler", "MkInt 1\nGoto \"w\"\nLabel \"w\"\nMkInt 2\nWithin \"w\" 10\n", {{1, 1}, {4, 1}}},
      {"pops inside", "MkInt 1\nMkInt 2\nPop 2\nMkInt 3\nMkInt 4\nWrite 0\n", {{1, 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(needs(c.oam), c.want) << c.name;
}

// A boxed unpack pushes as many cells as its node holds: its pushes stay
// checked, and the run after it starts anew.
TEST(StackNeed, UnpackOfAnyCountIsLeftToItsOwnPushes) {
  Settings saved = settings;
  settings.unboxed = false;
  EXPECT_EQ(needs("MkInt 1\nUnpack\nMkInt 2\n"), (std::map<int, int64_t>{{1, 1}, {3, 1}}));
  settings = saved;
}

}  // namespace stack_need_test
