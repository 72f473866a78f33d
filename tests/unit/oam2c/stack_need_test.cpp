#include "oam2c/stack_need.h"

#include <gtest/gtest.h>

#include <map>

#include "oam2c/log.h"
#include "oam_text.h"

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

// One test covers a run up to its deepest point, pops included; a call, a
// branch, a label, a change of the stack bounds or an instruction whose
// depth the translator cannot tell ends the run, and the next push starts
// another.
TEST(StackNeed, OneTestBeforeEachRunOfPushes) {
  const struct {
    const char* name;
    const char* oam;
    std::map<int, int64_t> want;
  } cases[] = {
      {"pushes and primitives", "MkInt 1\nMkInt 2\nCallPrim \"+\" \"i32\"\nMkInt 3\nCallPrim \"+\" \"i32\"\n", {{1, 2}}},
      {"a node made of its fields", "MkInt 1\nMkInt 2\nMkTuple 2\nMkInt 3\nMkInt 4\n", {{1, 3}}},
      {"a frame, then a rule", "CreateFrame 2\nMatchRule\nMatchVar 0\nMatchedRule\nPushVar 0\n", {{1, 3}, {5, 1}}},
      {"a call's frame head, then its return", "PushVar 0\nCall \"f\"\nSlide 1\nPushVar 0\n", {{1, 4}, {4, 1}}},
      {"a branch", "PushVar 0\nIf \"l\"\nMkInt 1\nMkInt 2\n", {{1, 1}, {3, 2}}},
      {"a label", "MkInt 1\nLabel \"l\"\nMkInt 2\nMkInt 3\n", {{1, 1}, {3, 2}}},
      {"a vector loop", "MkInt 1\nCallPrim \"vecmap\" \"v\"\nMkInt 2\n", {{1, 1}, {3, 1}}},
      {"a stack bound", "MkInt 1\nExtension.WithinStack \"e\" 10\nMkInt 2\nMkInt 3\nExtension.DoneWithinStack\nMkInt 4\n",
       {{1, 1}, {3, 2}, {6, 1}}},
      {"pops inside the run", "MkInt 1\nMkInt 2\nPop 2\nMkInt 3\nMkInt 4\nWrite 0\n", {{1, 2}}},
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
