/*
 * Tests how unify and match solve type equations by extending the substitution held in the
 * checker's state. solveFrom installs a starting substitution, runs one step and returns the error
 * text, the substitution afterwards and the warnings, which the tables compare together. A failed
 * step keeps the bindings it made before the clash, so the expected substitution matters for
 * failures too. unify treats its two types alike, while match takes the second as given and binds
 * less of it. Longer sequences run several steps in one runTc call, because the state does not
 * carry over between calls.
 */
#include "typing/unify.h"

#include <gtest/gtest.h>

#include "syntax/literal_size.h"
#include "terms.h"
#include "typing/unify_to_subst.h"

namespace unify_test {

using namespace tcterms;

namespace {

const TypeP intT = base(TagKind::Tint), boolT = base(TagKind::Tbool), natT = base(TagKind::Tnat);

// The outcome of one step from a given substitution: the error text or "ok",
// the substitution afterwards, and the warning lines written.
struct Outcome {
  // The result is "ok" or the error as showTcError prints it. The substitution is listed in key
  // order, so the text does not depend on the order of binding.
  std::string result, subst, warnings;
};

// Takes the step as a function, so that unify, match and unifyList share the same set-up and
// report.
template <class F>
Outcome solveFrom(const TSubst& start, F&& body) {
  // Capturing has to end before the next call starts it again, as the test library allows one
  // capture of standard error at a time.
  testing::internal::CaptureStderr();
  auto run = runTc({}, {}, [&](TcM& m) {
    // The run starts with empty environments and its own state, so the starting substitution is
    // the sole input besides the types.
    tcSetSubst(m, start);
    body(m);
  });
  std::string warnings = testing::internal::GetCapturedStderr();
  // The state can be read after a failure as well, which is what lets tests see partial bindings.
  return {run.failed() ? showTcError(run.error()) : "ok", substText(run.state.subst), warnings};
}

Outcome unifyFrom(const TSubst& start, const TypeP& a, const TypeP& b) {
  return solveFrom(start, [&](TcM& m) { unify(m, a, b); });
}
Outcome matchFrom(const TSubst& start, const TypeP& a, const TypeP& b) {
  return solveFrom(start, [&](TcM& m) { match(m, a, b); });
}

// Leaving out the warnings means that none may be written, not that they are ignored.
struct Case {
  const char* what;
  TypeP a, b;
  std::string result, subst, warnings = "";
};

void expectCase(const Case& c, const Outcome& got) {
  EXPECT_EQ(got.result, c.result) << c.what;
  EXPECT_EQ(got.subst, c.subst) << c.what;
  EXPECT_EQ(got.warnings, c.warnings) << c.what;
}

// Expected when two constructors differ in name or number of arguments. An arrow against a
// constructor fails without it.
const std::string mismatch = " mismatching constructor names or arg-list lengths";

using Unify = TcTest;

// Of two variables, the later in the order is bound to the earlier, whichever side it stands on:
// t5 to t3, b to ab, ab to a, and a Sym to an Id. This fixed direction keeps two variables from
// being bound to each other. Tuple lengths are compared before components, so t0 stays unbound
// when a pair meets a triple. Differing vector sizes only warn, and the elements are still
// unified.
TEST_F(Unify, FromTheEmptySubstitution) {
  const Case cases[] = {
      {"a variable with itself", fresh(1), fresh(1), "ok", ""},
      {"the greater Sym is bound", fresh(3), fresh(5), "ok", "t5:=t3"},
      {"either order", fresh(5), fresh(3), "ok", "t5:=t3"},
      {"Sym to Id", fresh(0), var("a"), "ok", "t0:=a"},
      {"Id to Sym either order", var("a"), fresh(0), "ok", "t0:=a"},
      {"later Id to earlier", var("b"), var("ab"), "ok", "b:=ab"},
      {"prefix first", var("ab"), var("a"), "ok", "ab:=a"},
      {"variable with a type", fresh(2), arrow(intT, boolT), "ok", "t2:=int->bool"},
      {"type with a variable", arrow(intT, boolT), fresh(2), "ok", "t2:=int->bool"},
      {"occur check", fresh(1), arrow(fresh(1), intT), "tc: occur check failed: t1 in t1->int", ""},
      {"occur check, sides exchanged", arrow(fresh(1), intT), fresh(1), "tc: occur check failed: t1 in t1->int", ""},
      {"sizes of a base tag ignored", sized(TagKind::Tint, 8), sized(TagKind::Tint, 16), "ok", ""},
      {"sized with unsized", sized(TagKind::Tword, 8), base(TagKind::Tword), "ok", ""},
      {"string sizes", base(TagKind::Tstring), sized(TagKind::Tstring, 4), "ok", ""},
      {"int is no nat", sized(TagKind::Tint, 8), natT,
       "tc (roundabout " + mismatch + "): can't unify: (int {size 8}) with nat", ""},
      {"tuple lengths before components", tuple({fresh(0), intT}), tuple({boolT, intT, intT}),
       "tc (roundabout " + mismatch + "): can't unify: (t0,int) with (bool,int,int)", ""},
      {"arrow with constructor", arrow(intT, intT), intT, "tc (roundabout ): can't unify: int->int with int", ""},
      {"constructor with arrow", intT, arrow(intT, intT), "tc (roundabout ): can't unify: int with int->int", ""},
      {"data types by name", data("T", {fresh(0)}), data("T", {boolT}), "ok", "t0:=bool"},
      {"different data types", data("T"), data("U"), "tc (roundabout " + mismatch + "): can't unify: T with U", ""},
      {"vector sizes warn, then elements unify", vec(3, fresh(0)), vec(4, boolT), "ok", "t0:=bool",
       "-- WARNING: ignoring mis-matching sizes in unify 'Tcon TSIZE3 []' vs 'Tcon TSIZE4 []'\n"},
      {"the warning stays when the elements clash", vec(3, intT), vec(4, boolT),
       "tc (roundabout " + mismatch + "): can't unify: int with bool", "",
       "-- WARNING: ignoring mis-matching sizes in unify 'Tcon TSIZE3 []' vs 'Tcon TSIZE4 []'\n"},
      {"a size with a non-size", sz(3), intT, "tc (roundabout " + mismatch + "): can't unify: {size 3} with int", ""},
      // t0 ~ t1 binds t1 := t0 in the domains; the ranges then compare t0 with (t1, int) under it.
      {"ranges see the domains' bindings", arrow(fresh(0), fresh(0)), arrow(fresh(1), tuple({fresh(1), intT})),
       "tc: occur check failed: t0 in (t0,int)", "t1:=t0"},
      {"bindings of earlier arguments stay on failure", tuple({fresh(0), intT}), tuple({boolT, natT}),
       "tc (roundabout " + mismatch + "): can't unify: int with nat", "t0:=bool"},
  };
  // Each case begins from the empty substitution, so a binding from one cannot affect the next.
  for (const Case& c : cases) expectCase(c, unifyFrom({}, c.a, c.b));
}

TEST_F(Unify, ErrorsQuoteTheCurrentLocation) {
  // unify quotes the location but takes no position itself, so the caller has to set it
  // beforehand.
  tcLocated("7:3");
  EXPECT_EQ(unifyFrom({}, intT, boolT).result, "tc (roundabout 7:3" + mismatch + "): can't unify: int with bool");
  EXPECT_EQ(unifyFrom({}, arrow(intT, intT), boolT).result, "tc (roundabout 7:3): can't unify: int->int with bool");
}

TEST_F(Unify, UnderAnExistingSubstitution) {
  // t0 and t2 both mention t1, which is still open; the three steps below each start from this
  // same value.
  TSubst s = TSubst().insert(mkSymName(0), mkListTy(fresh(1))).insert(mkSymName(2), tuple({fresh(1), fresh(1)}));
  // Binding t1 rewrites every range that mentions it, so the substitution stays idempotent.
  Outcome bound = unifyFrom(s, fresh(1), intT);
  EXPECT_EQ(bound.result, "ok");
  EXPECT_EQ(bound.subst, "t0:=[int] t1:=int t2:=(int,int)");
  // Both sides are substituted before solving.
  Outcome both = unifyFrom(s, fresh(0), mkListTy(boolT));
  // t0 reads [t1], so meeting [bool] binds t1 to bool, and that binding is then carried into the
  // ranges of t0 and t2.
  EXPECT_EQ(both.subst, "t0:=[bool] t1:=bool t2:=(bool,bool)");
  Outcome occurs = unifyFrom(s, fresh(1), fresh(0));
  // The check has to look through t0 to [t1]. Comparing the bare variables would bind one to the
  // other and make a cycle.
  EXPECT_EQ(occurs.result, "tc: occur check failed: t1 in [t1]");
}

TEST_F(Unify, EveryRangeMentioningABoundVariableIsRewritten) {
  auto run = runTc({}, {}, [](TcM& m) {
    unify(m, fresh(0), mkListTy(fresh(1)));
    unify(m, fresh(2), tuple({fresh(1), fresh(3)}));
    // t1 is mentioned by the ranges of t0 and t2, so both change here. The next step binds t3,
    // which by then occurs in three ranges, two of which got it through this rewriting.
    unify(m, fresh(1), arrow(fresh(3), fresh(4)));
    unify(m, fresh(3), intT);
    EXPECT_EQ(substText(tcGetSubst(m)), "t0:=[int->t4] t1:=int->t4 t2:=(int->t4,int) t3:=int");
    // A substitution put in place from outside is taken as it is.
    tcSetSubst(m, TSubst().insert(mkSymName(7), tuple({fresh(8), fresh(8)})).insert(mkSymName(9), fresh(8)));
    // The ranges of t7 and t9 did not come from unify, yet binding t8 has to find and rewrite
    // both. Anything remembered about which range mentions which variable must follow the new
    // substitution.
    unify(m, fresh(8), boolT);
    EXPECT_EQ(substText(tcGetSubst(m)), "t7:=(bool,bool) t8:=bool t9:=bool");
    // So is the state a scope puts back.
    tcWithState(m, TcState{}, [](TcM& m) { unify(m, fresh(5), intT); });
    // t7 reads (bool,bool), so t6 becomes bool. The binding of t5 made inside the scope is gone,
    // and the ones from before it are back.
    unify(m, fresh(7), tuple({fresh(6), boolT}));
    EXPECT_EQ(substText(tcGetSubst(m)), "t6:=bool t7:=(bool,bool) t8:=bool t9:=bool");
  });
  // A failing unify would leave the function early and skip the expectations inside it, so this
  // must be checked separately.
  EXPECT_FALSE(run.failed());
}

TEST_F(Unify, ManyBindings) {
  // Each range mentions one variable bound later: with every binding rewriting
  // the whole substitution this would take minutes.
  const int64_t n = 20000;
  auto run = runTc({}, {}, [&](TcM& m) {
    // The even variables get their pairs first, while the odd ones are still open; the second loop
    // then binds each odd variable, which occurs in exactly one range.
    for (int64_t i = 0; i < n; ++i) unify(m, fresh(2 * i), tuple({fresh(2 * i + 1), intT}));
    for (int64_t i = 0; i < n; ++i) unify(m, fresh(2 * i + 1), boolT);
  });
  // Must hold before the lookup below, which dereferences what it finds.
  ASSERT_FALSE(run.failed());
  EXPECT_EQ(run.state.subst.size(), static_cast<size_t>(2 * n));
  // The last even variable is t39998. Its pair mentioned t39999, bound by the final step, so this
  // shows that rewriting reached the end.
  EXPECT_EQ(tyText(*run.state.subst.find(mkSymName(2 * n - 2))), "(bool,int)");
}

TEST_F(Unify, Lists) {
  // Lists are unified by neighbouring pairs, so a list with fewer than two types asks for nothing.
  Outcome none = solveFrom({}, [](TcM& m) {
    unifyList(m, {});
    unifyList(m, {intT});
  });
  EXPECT_EQ(none.result, "ok");
  EXPECT_EQ(none.subst, "");
  // First t1 is bound to t0. Then t1 reads t0 and meets int, which binds t0 and rewrites t1 to int
  // as well. The third pair, int with bool, fails.
  Outcome chain = solveFrom({}, [](TcM& m) { unifyList(m, {fresh(0), fresh(1), intT, boolT, fresh(2)}); });
  EXPECT_EQ(chain.result, "tc (roundabout " + mismatch + "): can't unify: int with bool");
  EXPECT_EQ(chain.subst, "t0:=int t1:=int");  // the pair after the clash is not tried
}

// A constructor or arrow in the first type does not bind a variable in the second, but two
// variables follow the same order as in unify, so t4 may be bound from either side. In the arrow
// case the second range t0 is not substituted, which leaves t1 bound to t0 although t0 is already
// int.
TEST_F(Unify, Match) {
  const Case cases[] = {
      {"a constructor never binds a variable of the second type", intT, fresh(1),
       "tc (roundabout ): can't unify: int with t1", ""},
      {"nor an arrow", arrow(intT, intT), fresh(1), "tc (roundabout ): can't unify: int->int with t1", ""},
      {"a variable of the first type binds", fresh(0), boolT, "ok", "t0:=bool"},
      {"two variables as in unify", fresh(4), fresh(2), "ok", "t4:=t2"},
      {"a variable of the second type may bind to one of the first", fresh(2), fresh(4), "ok", "t4:=t2"},
      {"occur check", fresh(0), arrow(fresh(0), intT), "tc: occur check failed: t0 in t0->int", ""},
      {"arrow halves", arrow(fresh(0), fresh(1)), arrow(intT, fresh(0)), "ok", "t0:=int t1:=t0"},
      {"constructor names", data("T"), data("U"),
       "tc (roundabout " + mismatch + " (in a match)): can't unify: T with U", ""},
      {"sizes of a base tag ignored", sized(TagKind::Tfloat, 1), base(TagKind::Tfloat), "ok", ""},
      {"vector sizes warn", vec(2, fresh(0)), vec(5, intT), "ok", "t0:=int",
       "-- WARNING: ignoring mis-matching sizes in match 'Tcon TSIZE2 []' vs 'Tcon TSIZE5 []'\n"},
      {"arrow against constructor", arrow(intT, intT), intT, "tc (roundabout ): can't unify: int->int with int", ""},
  };
  for (const Case& c : cases) expectCase(c, matchFrom({}, c.a, c.b));
}

// A literal's open size takes the size it meets; unify binds the open sizes
// of either type, match only those of its first.
TEST_F(Unify, OpenSizesOfLiterals) {
  // The size argument is a variable whose name holds the bits needed and a number n. Different n
  // keep the names of separate literals apart.
  auto literal = [](TagKind k, int64_t bits, int64_t n) { return mkTcon(k, {mkTvar(literalSizeName(bits, n))}); };
  const TypeP two = literal(TagKind::Tint, 2, 0), nine = literal(TagKind::Tint, 9, 1);
  const TypeP int32 = sized(TagKind::Tint, 32);
  // A bound open size is listed by its bits, as in {size 2}:={size 32}. When two open sizes meet,
  // 2 is bound to 9, since the wider size holds both literals. A type without a size, or of
  // another kind, leaves the open size unbound.
  const Case unifying[] = {
      {"an open size takes a size", two, int32, "ok", "{size 2}:={size 32}"},
      {"either order", int32, two, "ok", "{size 2}:={size 32}"},
      {"of two open sizes the wider stays", two, nine, "ok", "{size 2}:={size 9}"},
      {"the same either order", nine, two, "ok", "{size 2}:={size 9}"},
      {"an unsized type gives no size", two, intT, "ok", ""},
      {"kinds are still compared", two, literal(TagKind::Tnat, 1, 2),
       "tc (roundabout " + mismatch + "): can't unify: (int {size 2}) with (nat {size 1})", ""},
  };
  for (const Case& c : unifying) expectCase(c, unifyFrom({}, c.a, c.b));
  // With the literal as the second type the match still succeeds, because base tags match whatever
  // their sizes, but its size remains open.
  const Case matching[] = {
      {"the first type's open size binds", two, int32, "ok", "{size 2}:={size 32}"},
      {"the second type's does not", int32, two, "ok", ""},
  };
  for (const Case& c : matching) expectCase(c, matchFrom({}, c.a, c.b));
}

TEST_F(Unify, MatchTakesItsSecondTypeAsGiven) {
  // The same starting substitution serves both directions, so the different results come from the
  // side on which t1 stands.
  TSubst s = orvo::envSingleton(mkSymName(1), intT);
  // t1 is bound to int, but the second type is not substituted: int against t1 fails.
  EXPECT_EQ(matchFrom(s, intT, fresh(1)).result, "tc (roundabout ): can't unify: int with t1");
  // The first type is: t1 becomes int and matches int.
  EXPECT_EQ(matchFrom(s, fresh(1), intT).result, "ok");
  // Arrows put each first half under the substitution again: the domains bind
  // t0 := int, so the range t0 reads int and fails against bool.
  Outcome halves = matchFrom(TSubst(), arrow(fresh(0), fresh(0)), arrow(intT, boolT));
  EXPECT_EQ(halves.result, "tc (roundabout " + mismatch + " (in a match)): can't unify: int with bool");
  // The binding made by the domains is kept even though the ranges then fail.
  EXPECT_EQ(halves.subst, "t0:=int");
}

TEST_F(Unify, ApplyCurrentSubst) {
  auto run = runTc({}, {}, [](TcM& m) {
    unify(m, fresh(0), intT);
    // t0 is replaced by its binding, and t1, which has none, is returned unchanged.
    return applyCurrentSubst(m, arrow(fresh(0), fresh(1)));
  });
  EXPECT_EQ(tyText(run.value()), "int->t1");
}

TEST_F(Unify, ToSubst) {
  // Gives the substitution back directly instead of leaving it in a checker state. Id names sort
  // before Sym names, so a is listed before t0 although the domains are unified first.
  EXPECT_EQ(substText(unifyToSubst({}, {}, arrow(fresh(0), var("a")), arrow(intT, boolT))), "a:=bool t0:=int");
  // There is no run result to carry an error here, so a failure ends in a fatal stop with the same
  // text that unify reports.
  EXPECT_EQ(fatalText([] { unifyToSubst({}, {}, intT, boolT); }),
            "tc (roundabout " + mismatch + "): can't unify: int with bool");
}

}  // namespace

}  // namespace unify_test
