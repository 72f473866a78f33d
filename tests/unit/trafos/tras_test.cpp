/*
 * Checks how the translation state starts out, how actions run on it and what a run hands back. A
 * run takes a state and an action, and returns the action's value paired with the state the action
 * left. Fields the action did not write must still share their storage with the state passed in,
 * which a helper compares handle by handle. The remaining tests cover replacing a substitution
 * entry, a small state made of an optional value and a list, and the persistent list whose tails
 * may be shared.
 */
#include "trafo_state/tras.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"

namespace tras_test {

using namespace typeterms;
using namespace TraMonad;

namespace {

// Every handle of a the very one of b, but the fields the caller names.
void expectSameHandles(const TRAS& a, const TRAS& b) {
  // Flags, counters and currFct are not compared here, so a test that changes one of them has to
  // check it itself.
  EXPECT_TRUE(a.allWires.sameAs(b.allWires));
  EXPECT_TRUE(a.wireMapB.sameAs(b.wireMapB));
  EXPECT_TRUE(a.uniqueWireNames.sameAs(b.uniqueWireNames));
  // PList's == compares elements and would accept a rebuilt copy, so the lists are compared by the
  // position of their first cell.
  EXPECT_TRUE(a.wireTys.begin() == b.wireTys.begin());
  EXPECT_TRUE(a.bundleTys.begin() == b.bundleTys.begin());
  EXPECT_TRUE(a.tupleTys.begin() == b.tupleTys.begin());
  EXPECT_TRUE(a.listTys.begin() == b.listTys.begin());
  EXPECT_TRUE(a.vectorTys.begin() == b.vectorTys.begin());
  EXPECT_TRUE(a.coercions.begin() == b.coercions.begin());
  EXPECT_TRUE(a.builtinFcts.begin() == b.builtinFcts.begin());
  EXPECT_TRUE(a.topLevelConstants.begin() == b.topLevelConstants.begin());
  EXPECT_TRUE(a.hasConstants.begin() == b.hasConstants.begin());
  EXPECT_TRUE(a.liftedFcts.begin() == b.liftedFcts.begin());
  EXPECT_TRUE(a.subst.sameAs(b.subst));
  EXPECT_TRUE(a.trasAuxEnv.sameAs(b.trasAuxEnv));
  EXPECT_TRUE(a.trasTEnv.sameAs(b.trasTEnv));
  // Compares the pointers, not the modules they point to.
  EXPECT_TRUE(a.trasAST == b.trasAST);
}

// Puts an entry into two lists and one map, so that the sharing checks also run on containers that
// hold something.
TRAS filled() {
  TRAS s = initialTRAS();
  s.wireTys = s.wireTys.pushFront(intTy());
  s.liftedFcts = s.liftedFcts.pushFront("f");
  s.trasTEnv = s.trasTEnv.insert("x", Typing::TypeScheme{{}, intTy()});
  return s;
}

TEST(Tras, Initial) {
  const TRAS& s = initialTRAS();
  EXPECT_FALSE(s.trasFlag);
  // Sizes are unsigned, so the small sum is 0 only if each of the three maps is empty.
  EXPECT_EQ(s.allWires.size() + s.wireMapB.size() + s.uniqueWireNames.size(), 0u);
  EXPECT_TRUE(s.wireTys.empty() && s.bundleTys.empty() && s.tupleTys.empty() && s.listTys.empty() &&
              s.vectorTys.empty() && s.coercions.empty() && s.builtinFcts.empty() && s.topLevelConstants.empty() &&
              s.hasConstants.empty() && s.liftedFcts.empty());
  EXPECT_EQ(s.no_of_return_labels, 0);
  EXPECT_EQ(s.frameDepth, 0);
  EXPECT_EQ(s.subst.size() + s.trasAuxEnv.size() + s.trasTEnv.size(), 0u);
  EXPECT_FALSE(s.currFct);
  EXPECT_FALSE(s.fctFlag);
  // The initial tree is a real module without declarations, so it can be dereferenced before any
  // program is stored.
  EXPECT_EQ(*s.trasAST, (AbsSyn::AModule{"undefined", {}}));
}

TEST(Tras, RunAndFieldActions) {
  TRAS before = filled();
  auto [value, same] = runTraMonad(before, [](TraM&) { return 7; });
  EXPECT_EQ(value, 7);
  expectSameHandles(same, before);

  // The flag is read between set and clear, so the returned value proves the set and the final
  // state proves the clear. currFct is set twice, and the later "g" must win.
  auto [flag, after] = runTraMonad(before, [](TraM& m) {
    setTrasFlag(m);
    bool was = getTrasFlag(m);
    clearTrasFlag(m);
    setFctFlag(m, true);
    setCurrFct(m, "f");
    setCurrFct(m, "g");
    return was;
  });
  EXPECT_TRUE(flag);
  EXPECT_FALSE(after.trasFlag);
  EXPECT_TRUE(after.fctFlag);
  EXPECT_EQ(*after.currFct, "g");
  expectSameHandles(after, before);
  // Starts from the state where currFct is "g", so its absence afterwards is the work of
  // clearCurrFct.
  EXPECT_FALSE(runTraMonad(after, clearCurrFct).second.currFct);
}

TEST(Tras, AddSubstReplaces) {
  TypeDefs::TName v = TypeDefs::mkSymName(4);
  TRAS s = runTraMonad(initialTRAS(), [&](TraM& m) {
             addSubst(m, v, intTy());
             addSubst(m, v, boolTy());
           }).second;
  // Both calls use the same name v: the second overwrites int with bool and leaves one entry, not
  // two.
  EXPECT_EQ(s.subst.size(), 1u);
  EXPECT_EQ(*s.subst.find(v), boolTy());
  tcterms::expectTrace(
      [] {
        runTraMonad(initialTRAS(), [](TraM& m) { addSubst(m, TypeDefs::mkIdName("a"), arrow(intTy(), boolTy())); });
      },
      ".... addSubst Id \"a\" |-> int ->bool\n");
}

TEST(Tras, PairState) {
  auto [first, s] = runState(PairState<std::string>{}, [](PairM<std::string>& m) {
    pairStatePushSecond(m, std::string("x"));
    pairStatePushSecond(m, std::string("y"));
    pairStateSetFirst(m, std::string("f"));
    return pairStateGetFirst(m);
  });
  EXPECT_EQ(first, "f");
  // Each push goes to the front, so pushing x and then y reads back as y, x.
  EXPECT_EQ(s.second.toVector(), (std::vector<std::string>{"y", "x"}));
  auto [none, cleared] = runState(s, [](PairM<std::string>& m) {
    pairStateClearFirst(m);
    return pairStateGetFirst(m);
  });
  EXPECT_FALSE(none);
  // Clearing the first half must leave the list of the second half as it was.
  EXPECT_TRUE(cleared.second == s.second);
}

TEST(PList, SharesTailsAndFreesLongListsInALoop) {
  PList<int> a = PList<int>().pushFront(1);
  // Both lists are built on the one cell of a; neither push may change a, which is read again at
  // the end.
  PList<int> b = a.pushFront(2), c = a.pushFront(3);
  EXPECT_EQ(b.toVector(), (std::vector<int>{2, 1}));
  EXPECT_EQ(c.toVector(), (std::vector<int>{3, 1}));
  EXPECT_EQ(c.size(), 2u);
  EXPECT_FALSE(b == c);
  EXPECT_TRUE(b == PList<int>().pushFront(1).pushFront(2));
  {
    // Freeing a million cells by nested destructor calls could exhaust the stack. Resetting big
    // frees nothing yet, as shared still holds the cells; they go when shared leaves this block.
    PList<std::string> big;
    for (int i = 0; i < 1000000; ++i) big = big.pushFront("x");
    PList<std::string> shared = big;
    big = PList<std::string>();
    EXPECT_EQ(shared.size(), 1000000u);
  }
  EXPECT_EQ(a.toVector(), std::vector<int>{1});
}

}  // namespace

}  // namespace tras_test
