/*
 * Checks what a transformation run notes in its state: the types in use, the builtins and lifted
 * functions, and the current frame depth. The helper after runs an action on a state and returns
 * the final one, whose fields the tests then compare. Types are noted only when nothing in them is
 * open, and new entries go to the front.
 */
#include "trafo_state/recording.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"

namespace recording_test {

using namespace typeterms;
using namespace TraMonad;
using orvotest::fatalText;

namespace {

template <class A>
TRAS after(A&& action, TRAS s = initialTRAS()) {
  // The action's own result is dropped. The state is passed by value, so one call cannot affect
  // the next.
  return runTraMonad(std::move(s), action).second;
}

TEST(Recording, OnlyFixedTypesAreRecorded) {
  TypeP tup = tuple({intTy(), boolTy()});
  struct Case {
    std::function<void(TraM&)> action;
    size_t wires, bundles, tuples, lists, vectors, coercions;
  };
  // Rows with fresh(...) expect zeros: one open part is enough to keep out the whole tuple or
  // coercion. Empty tuples and bundles are not noted either.
  for (const Case& c : std::vector<Case>{
           {[](TraM& m) { addListTy(m, fresh(1)); }, 0, 0, 0, 0, 0, 0},
           {[](TraM& m) { addListTy(m, intTy()); }, 0, 0, 0, 1, 0, 0},
           {[&](TraM& m) { addListTy(m, tup); }, 0, 0, 0, 1, 0, 0},
           {[](TraM& m) { addTupleTy(m, {}); }, 0, 0, 0, 0, 0, 0},
           {[](TraM& m) { addBundleTy(m, {}); }, 0, 0, 0, 0, 0, 0},
           {[](TraM& m) {
              addTupleTy(m, {intTy(), fresh(2)});
            },
            0, 0, 0, 0, 0, 0},
           {[](TraM& m) {
              addBundleTy(m, {intTy(), natTy()});
            },
            0, 1, 0, 0, 0, 0},
           {[](TraM& m) {
              addCoercion(m, {intTy(), fresh(2)});
            },
            0, 0, 0, 0, 0, 0},
           {[](TraM& m) {
              addCoercion(m, {intTy(), natTy()});
            },
            0, 0, 0, 0, 0, 1},
           {[](TraM& m) { addVectorTy(m, vec(3, fresh(1))); }, 0, 0, 0, 0, 0, 0},
           {[](TraM& m) { addVectorTy(m, vec(3, intTy())); }, 0, 0, 0, 0, 1, 0},
           {[](TraM& m) {
              addWireTy(m, intTy());
              // The same type again is noted again, so the expected count is 2.
              addWireTy(m, intTy());
            },
            2, 0, 0, 0, 0, 0},
       }) {
    // A row starts from an initial state, so its zeros also show that the action leaves the other
    // lists alone.
    TRAS s = after(c.action);
    EXPECT_EQ(s.wireTys.size(), c.wires);
    EXPECT_EQ(s.bundleTys.size(), c.bundles);
    EXPECT_EQ(s.tupleTys.size(), c.tuples);
    EXPECT_EQ(s.listTys.size(), c.lists);
    EXPECT_EQ(s.vectorTys.size(), c.vectors);
    EXPECT_EQ(s.coercions.size(), c.coercions);
  }
}

TEST(Recording, NewestFirstAndBuiltinsAlways) {
  TRAS s = after([](TraM& m) {
    addListTy(m, intTy());
    addListTy(m, boolTy());
    // This type still contains fresh(1), but the use is kept: the rule about open types does not
    // apply to builtins.
    addBuiltinFct(m, "length", arrow(list(fresh(1)), intTy()));
    addLiftedFct(m, "f");
    addLiftedFct(m, "f");
  });
  // boolTy() was added second and therefore comes first.
  EXPECT_EQ(s.listTys.toVector(), (std::vector<TypeP>{boolTy(), intTy()}));
  EXPECT_EQ(s.builtinFcts.front(), BuiltinUse("length", arrow(list(fresh(1)), intTy())));
  // Repeated names are not merged.
  EXPECT_EQ(s.liftedFcts.toVector(), (std::vector<std::string>{"f", "f"}));
}

TEST(Recording, OperatorsAreNeverLifted) {
  // Variant names such as div.i are ignored just like the plain operators.
  for (const char* op : {"div.i", "mod.i", "+", "*"})
    EXPECT_TRUE(after([&](TraM& m) { addLiftedFct(m, op); }).liftedFcts.empty()) << op;
  tcterms::expectTrace(
      [] {
        runTraMonad(initialTRAS(), [](TraM& m) {
          addLiftedFct(m, "div.i");
          addLiftedFct(m, "g");
          // Has no line in the expected trace, because an open type is skipped silently.
          addListTy(m, fresh(1));
          addTupleTy(m, {intTy(), list(boolTy())});
          addBundleTy(m, {natTy()});
          addWireTy(m, boolTy());
          addVectorTy(m, vec(2, intTy()));
          addCoercion(m, {intTy(), natTy()});
          // The nested arrows are printed flat, as int,int ->int.
          addBuiltinFct(m, "+", arrow(intTy(), arrow(intTy(), intTy())));
        });
      },
      "-- WARNING: ignoring an attempted addLiftedFct for : div.i\n"
      "-- NOTE: adding fct to list of lifted fcts:  g\n"
      "-- NOTE: adding tuple [int,[bool]]\n"
      "-- NOTE: adding bundle [nat]\n"
      "-- NOTE: adding wire bool\n"
      "-- NOTE: adding vector vector 2 of int\n"
      "-- NOTE: adding coercion int --> nat\n"
      "-- NOTE: adding fct to list of builtin-fcts: + applied to int,int ->int\n");
}

TEST(Recording, WithFrame) {
  std::vector<int64_t> depths;
  TRAS s = after([&](TraM& m) {
    withFrame(m, [&](TraM& m) {
      depths.push_back(m.state.frameDepth);
      withFrame(m, [&](TraM& m) {
        depths.push_back(m.state.frameDepth);
        addWireTy(m, intTy());
      });
    });
  });
  // The depth is read inside the frames: 1 in the outer one and 2 in the inner one.
  EXPECT_EQ(depths, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(s.frameDepth, 0);
  // Leaving a frame restores the depth but keeps what was noted, so the wire added at depth 2 is
  // still there.
  EXPECT_EQ(s.wireTys.size(), 1u);
  // The action resets the depth to 0 inside the frame, so the decrement on leaving has nothing to
  // take away and stops.
  EXPECT_EQ(fatalText([] { after([](TraM& m) { withFrame(m, [](TraM& m) { m.state.frameDepth = 0; }); }); }),
            "PANIC: decFrameDepth: trying to decrement a frame depth of 0");
}

}  // namespace

}  // namespace recording_test
