/*
 * Tests how names are turned into frame slots, labels and calls when scopes nest, and how grouped
 * names are split and numbered. Frames and scopes are lists with the innermost first, so a
 * position in the list is the depth that the instructions carry.
 */
#include "codegen/frames.h"

#include <gtest/gtest.h>

#include "codegen/name_groups.h"
#include "syntax/fatal.h"

namespace frames_test {

using namespace orvo;
using I = AMInstr;

namespace {

Env<std::string, int64_t> binds(std::initializer_list<std::pair<std::string, int64_t>> bs) {
  Env<std::string, int64_t> e;
  for (const auto& [n, v] : bs) e = e.insert(n, v);
  return e;
}

}  // namespace

TEST(Frames, FindAndLabel) {
  Frames frames{{"loop", binds({{"step", 0}, {"x", 1}})}, {"outer", binds({{"step", 5}, {"y", 2}})}};
  auto hit = findFrame("y", frames);
  // ASSERT stops the test on a miss, before the empty result would be dereferenced.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->frame, "outer");
  EXPECT_EQ(hit->depth, 1);
  EXPECT_EQ(hit->slot, 2);
  EXPECT_FALSE(findFrame("z", frames));
  EXPECT_EQ(fnLabel({}, "fib"), "f_fib");
  EXPECT_EQ(fnLabel(frames, "fib"), "f_fib");
  // Bound in two frames: the innermost wins.
  EXPECT_EQ(fnLabel(frames, "step"), "step_loop");
  EXPECT_EQ(fnLabel(frames, "y"), "y_outer");
}

TEST(Frames, PushVar) {
  EXPECT_EQ(pushVarCode({"f", 0, 3}), (AMInstrs{I::PushVar(3)}));
  EXPECT_EQ(pushVarCode({"f", 2, 1}), (AMInstrs{I::PushVarF(2, 1)}));
}

TEST(Frames, Docall) {
  Scopes s{binds({{"a", 1}}), binds({{"b", 2}}), binds({{"g", 0}})};
  // The last scope is the global one: b is found one level out and gives CallF 1, while g, and the
  // unbound zz, get a plain Call.
  EXPECT_EQ(docall("b", s, "l"), I::CallF("l", 1));
  EXPECT_EQ(docall("a", s, "l"), I::CallF("l", 0));
  EXPECT_EQ(docall("g", s, "l"), I::Call("l"));
  EXPECT_EQ(docall("zz", s, "l"), I::Call("l"));
  // A single scope is the global one and is never searched.
  EXPECT_EQ(docall("g", Scopes{binds({{"g", 0}})}, "l"), I::Call("l"));
  EXPECT_THROW(docall("g", Scopes{}, "l"), Fatal);
}

TEST(NameGroups, SplitAndNumber) {
  NameGroups<std::string> groups{{{"a", "b"}, "t1"}, {{"c"}, "t2"}};
  EXPECT_EQ(splitNameGroups(groups),
            (std::vector<std::pair<std::string, std::string>>{{"a", "t1"}, {"b", "t1"}, {"c", "t2"}}));
  // Numbers run on across groups, so c gets 2 and not a fresh 0.
  EXPECT_EQ(numberNames(groups), (std::vector<std::pair<std::string, int64_t>>{{"a", 0}, {"b", 1}, {"c", 2}}));
  EXPECT_EQ(orZero({}), 0);
  EXPECT_EQ(orZero({16, 4}), 16);
}

}  // namespace frames_test
