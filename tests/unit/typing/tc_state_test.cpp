/*
 * Exercises the checker's state and its display, apart from the typing rules. runTc takes the
 * starting environments and a body, and returns a value or an error together with the final state;
 * expectations inside a body look at the state midway, those after it at what came out. The scoped
 * calls tcTryWith, tcWithCounter and tcWithState differ in what they put back on success, and put
 * nothing back on failure. The source location lies outside this state and outlives a run.
 */
#include <gtest/gtest.h>

#include "terms.h"
#include "typing/tc_display.h"

namespace tc_state_test {

using namespace tcterms;

namespace {

TEnv envOf(std::vector<std::pair<std::string, TypeScheme>> entries) { return orvo::envFromList(entries); }
TypeScheme mono(TypeP t) { return TypeScheme{{}, std::move(t)}; }

const TcError unknownX{ErrUnknown{"", "x"}};

using TcStateOps = TcTest;

TEST_F(TcStateOps, FailureAtOnceReturnsTheInitialState) {
  TEnv tenv = envOf({{"f", mono(base(TagKind::Tbool))}});
  GlobalEnv genv = orvo::envSingleton<std::string, GlobalKind>("f", GlFun{1});
  // The return type is written out because the body only throws and has no value to deduce it
  // from.
  auto run = runTc(tenv, genv, [](TcM&) -> int { tcThrow(unknownX); });
  ASSERT_TRUE(run.failed());
  EXPECT_EQ(run.error(), unknownX);
  EXPECT_EQ(run.state.counter, 0);
  EXPECT_EQ(run.state.subst.size(), 0u);
  EXPECT_EQ(run.state.savedSubst.size(), 0u);
  EXPECT_EQ(run.state.typeEnv, tenv);
  EXPECT_EQ(run.state.globalEnv, genv);
}

TEST_F(TcStateOps, FailureCarriesTheStateOfTheFailingStep) {
  auto run = runTc({}, {}, [](TcM& m) {
    tcFreshTvar(m);
    // The entry made before the throw is still in the returned state. The counter stays at 1, as
    // the second tcFreshTvar is not reached.
    tcExtendTypeEnv(m, "y", mono(fresh(0)));
    tcThrow(unknownX);
    tcFreshTvar(m);  // never runs
  });
  ASSERT_TRUE(run.failed());
  EXPECT_EQ(run.state.counter, 1);
  EXPECT_NE(run.state.typeEnv.find("y"), nullptr);
}

TEST_F(TcStateOps, FreshNamesAreNeverHandedOutTwice) {
  auto run = runTc({}, {}, [](TcM& m) {
    TypeP inner = tcTryWith(m, [](TcM& m) { return tcFreshTvar(m); });
    // Braced initialisers are evaluated from left to right, so tcFreshTvar takes t1 before
    // tcFreshName takes t2. The inner scope's t0 is not handed out again, because tcTryWith keeps
    // the counter.
    return std::vector<TypeP>{inner, tcFreshTvar(m), mkTvar(tcFreshName(m))};
  });
  ASSERT_FALSE(run.failed());
  ASSERT_EQ(run.value().size(), 3u);
  EXPECT_EQ(tyText(run.value()[0]), "t0");
  EXPECT_EQ(tyText(run.value()[1]), "t1");
  EXPECT_EQ(tyText(run.value()[2]), "t2");
  EXPECT_EQ(run.state.counter, 3);
}

TEST_F(TcStateOps, TryWithRestoresEnvironmentsAndKeepsSubstitutions) {
  TEnv tenv = envOf({{"x", mono(base(TagKind::Tint))}});
  GlobalEnv genv = orvo::envSingleton<std::string, GlobalKind>("g", GlFun{2});
  auto run = runTc(tenv, genv, [](TcM& m) {
    tcTryWith(m, [](TcM& m) {
      tcExtendTypeEnv(m, "x", mono(base(TagKind::Tbool)));  // shadows the outer x
      tcExtendTypeEnv(m, "local", mono(base(TagKind::Tchar)));
      // Removes g from the global environment; the query at the end of this scope finds nothing,
      // and the one after the scope finds g again.
      tcSetField5(m, "g");
      tcExtendGlobalEnv(m, "h", GlExn{});
      tcSetSubst(m, orvo::envSingleton(mkSymName(7), base(TagKind::Tbool)));
      // Writes the saved substitution, a separate field from the one tcSetSubst writes.
      tcSetField3(m, orvo::envSingleton(mkSymName(8), base(TagKind::Tchar)));
      tcFreshName(m);
      EXPECT_EQ(tyText(tcLookupMaybe(m, "x")->type), "bool");
      EXPECT_FALSE(tcQuery2(m, "g"));
    });
    EXPECT_EQ(tyText(tcLookupMaybe(m, "x")->type), "int");
    EXPECT_FALSE(tcLookupMaybe(m, "local"));
    EXPECT_EQ(tcQuery2(m, "g"), std::optional<GlobalKind>(GlFun{2}));
    EXPECT_FALSE(tcQuery2(m, "h"));
  });
  ASSERT_FALSE(run.failed());
  // Both substitutions and the counter outlive the scope, since a type returned from it may
  // mention variables taken or bound inside.
  EXPECT_EQ(substText(run.state.subst), "t7:=bool");
  EXPECT_EQ(substText(run.state.savedSubst), "t8:=char");
  EXPECT_EQ(run.state.counter, 1);
}

TEST_F(TcStateOps, ScopesPutNothingBackOnFailure) {
  auto inTryWith = runTc({}, {}, [](TcM& m) {
    tcTryWith(m, [](TcM& m) {
      tcExtendTypeEnv(m, "local", mono(base(TagKind::Tchar)));
      tcThrow(unknownX);
    });
  });
  ASSERT_TRUE(inTryWith.failed());
  EXPECT_NE(inTryWith.state.typeEnv.find("local"), nullptr);

  auto inWithCounter = runTc({}, {}, [](TcM& m) {
    tcWithCounter(m, 40, [](TcM& m) {
      tcFreshName(m);
      tcThrow(unknownX);
    });
  });
  ASSERT_TRUE(inWithCounter.failed());
  // 40 from the scope plus the one name taken in it. On success the outer counter would have come
  // back.
  EXPECT_EQ(inWithCounter.state.counter, 41);

  auto inWithState = runTc({}, {}, [](TcM& m) {
    // The fourth field is the type environment. After the throw the run returns this inner state,
    // with counter 5 and z, not the outer one.
    tcWithState(m, TcState{5, {}, {}, envOf({{"z", mono(fresh(1))}}), {}}, [](TcM&) { tcThrow(unknownX); });
  });
  ASSERT_TRUE(inWithState.failed());
  EXPECT_EQ(inWithState.state.counter, 5);
  EXPECT_NE(inWithState.state.typeEnv.find("z"), nullptr);
}

TEST_F(TcStateOps, WithCounterAndWithStateRestoreOnSuccess) {
  auto run = runTc({}, {}, [](TcM& m) {
    tcFreshName(m);
    // Only the counter is scoped here: the inner name is t10, the outer counter returns to 1, and
    // the substitution set inside stays.
    TName inner = tcWithCounter(m, 10, [](TcM& m) {
      tcSetSubst(m, orvo::envSingleton(mkSymName(0), base(TagKind::Tint)));
      return tcFreshName(m);
    });
    EXPECT_EQ(tnameText(inner), "t10");
    EXPECT_EQ(tcGetCounter(m), 1);
    EXPECT_EQ(substText(tcGetSubst(m)), "t0:=int");  // the rest of the inner state stays

    TcState before = tcGetState(m);
    // Swaps the whole state for the length of the body and then restores all of it, so neither the
    // counter 99 nor the entry w is seen afterwards.
    int64_t seen = tcWithState(m, TcState{99, {}, {}, {}, {}}, [](TcM& m) {
      tcExtendTypeEnv(m, "w", mono(fresh(3)));
      return tcGetCounter(m);
    });
    EXPECT_EQ(seen, 99);
    EXPECT_EQ(tcGetCounter(m), before.counter);
    EXPECT_EQ(tcGetSubst(m), before.subst);
    EXPECT_FALSE(tcLookupMaybe(m, "w"));

    // Replaces the state for good. The earlier t0:=int goes with it, and the next name follows the
    // counter set on the next line.
    tcPutState(m, TcState{4, {}, {}, {}, {}});
    tcSetCounter(m, 6);
    EXPECT_EQ(tnameText(tcFreshName(m)), "t6");
    EXPECT_EQ(tcGetSubst(m).size(), 0u);
  });
  EXPECT_FALSE(run.failed());
}

TEST_F(TcStateOps, LookupKeepsQuantifiedVariables) {
  // ([t1], t1 -> t2) with t1 and t2 both bound by the current substitution.
  TEnv tenv = envOf({{"f", TypeScheme{{mkSymName(1)}, arrow(fresh(1), fresh(2))}}});
  auto run = runTc(tenv, {}, [](TcM& m) {
    TSubst s;
    s = s.insert(mkSymName(1), base(TagKind::Tint)).insert(mkSymName(2), base(TagKind::Tbool));
    tcSetSubst(m, s);
    std::optional<TypeScheme> f = tcLookupMaybe(m, "f");
    EXPECT_FALSE(tcLookupMaybe(m, "missing"));
    return f;
  });
  ASSERT_FALSE(run.failed());
  ASSERT_TRUE(run.value());
  EXPECT_EQ(run.value()->vars, std::vector<TName>{mkSymName(1)});
  // Lookup applies the current substitution to the free t2 only. t1 is on the quantified list and
  // stays, although the substitution binds it to int.
  EXPECT_EQ(tyText(run.value()->type), "t1->bool");
}

TEST_F(TcStateOps, InstantiateGivesFreeVariablesOnce) {
  TEnv tenv = envOf({
      {"a", TypeScheme{{mkIdName("q")}, arrow(var("q"), fresh(4))}},  // q quantified
      {"b", mono(tuple({fresh(3), fresh(4), fresh(2)}))},
      {"c", mono(fresh(5))},  // bound to t2 below
      {"d", mono(base(TagKind::Tint))},
  });
  auto run = runTc(tenv, {}, [](TcM& m) {
    // tcInstantiate returns the free variables of the type environment, each once, in order of
    // first appearance: t4 from a, t3 and t2 from b, t5 from c. The second t4 is dropped. Once t5
    // is bound to t2, c adds nothing new and three remain.
    EXPECT_EQ(tcInstantiate(m).size(), 4u);
    tcSetSubst(m, orvo::envSingleton(mkSymName(5), fresh(2)));
    return tcInstantiate(m);
  });
  ASSERT_FALSE(run.failed());
  std::vector<std::string> names;
  for (const TName& n : run.value()) names.push_back(tnameText(n));
  EXPECT_EQ(names, (std::vector<std::string>{"t4", "t3", "t2"}));

  // A quantified name stays itself and is dropped, also where a binding of a
  // free variable brings it in; the binding's other variables are free.
  auto through = runTc(envOf({{"e", TypeScheme{{mkIdName("q")}, tuple({fresh(7), var("q")})}}}), {}, [](TcM& m) {
    // t7 opens to (q,t8). The q in it is on the scheme's quantified list and drops out, which
    // leaves t8 alone.
    tcSetSubst(m, orvo::envFromList<TName, TypeP>(
                      {{mkSymName(7), tuple({var("q"), fresh(8)})}, {mkIdName("q"), base(TagKind::Tint)}}));
    return tcInstantiate(m);
  });
  EXPECT_EQ(through.value(), std::vector<TName>{mkSymName(8)});

  auto empty = runTc({}, {}, [](TcM& m) { return tcInstantiate(m); });
  EXPECT_TRUE(empty.value().empty());
}

// The free variables follow every change of the environment: entries
// added, replaced by closed or open ones, a scope left, a state put in.
TEST_F(TcStateOps, InstantiateFollowsTheEnvironment) {
  // Each name is followed by a space, hence the trailing spaces in the expected texts.
  auto names = [](const std::vector<TName>& vs) {
    std::string out;
    for (const TName& v : vs) out += tnameText(v) + " ";
    return out;
  };
  // The readings in turn: t1 at the start; t2 t3 once a is closed, b added and k opened; t4 as
  // well inside the scope; t2 t3 after it; t9 alone under the state put in; t2 t3 again. A list
  // kept from an earlier reading would be wrong at one of these points.
  auto run = runTc(envOf({{"a", mono(fresh(1))}, {"k", mono(base(TagKind::Tint))}}), {}, [&](TcM& m) {
    std::vector<std::string> seen{names(tcInstantiate(m))};
    tcExtendTypeEnv(m, "b", mono(fresh(2)));
    tcExtendTypeEnv(m, "a", TypeScheme{{mkSymName(1)}, fresh(1)});  // now closed
    tcExtendTypeEnv(m, "k", mono(fresh(3)));                        // now open
    seen.push_back(names(tcInstantiate(m)));
    tcTryWith(m, [&](TcM& m) {
      tcExtendTypeEnv(m, "local", mono(fresh(4)));
      seen.push_back(names(tcInstantiate(m)));
    });
    seen.push_back(names(tcInstantiate(m)));
    tcWithState(m, TcState{0, {}, {}, envOf({{"z", mono(fresh(9))}}), {}},
                [&](TcM& m) { seen.push_back(names(tcInstantiate(m))); });
    seen.push_back(names(tcInstantiate(m)));
    return seen;
  });
  ASSERT_FALSE(run.failed());
  EXPECT_EQ(run.value(), (std::vector<std::string>{"t1 ", "t2 t3 ", "t2 t3 t4 ", "t2 t3 ", "t9 ", "t2 t3 "}));
}

TEST_F(TcStateOps, GlobalEnvironmentQueries) {
  GlobalEnv genv = orvo::envFromList<std::string, GlobalKind>(
      {{"Nil", GlCons{0}}, {":", GlCons{2}}, {"f", GlFun{1}}, {"T", GlUnion{}}, {"Cons", GlCons{2}}});
  auto run = runTc({}, genv, [](TcM& m) {
    // Returns the constructors only, sorted by name, so ":" comes before the letters. It is read
    // before Nil is removed.
    std::vector<std::string> before = tcQuery1(m);
    // Removing a name that is not there changes nothing.
    tcSetField5(m, "absent");
    tcSetField5(m, "Nil");
    tcExtendGlobalEnv(m, "f", GlFun0{});  // replaces
    EXPECT_EQ(tcQuery2(m, "f"), std::optional<GlobalKind>(GlFun0{}));
    return before;
  });
  EXPECT_EQ(run.value(), (std::vector<std::string>{":", "Cons", "Nil"}));
  // Five entries less Nil; f was replaced, not added.
  EXPECT_EQ(run.state.globalEnv.size(), 4u);

  auto none = runTc({}, orvo::envSingleton<std::string, GlobalKind>("f", GlFun{1}), [](TcM& m) { return tcQuery1(m); });
  EXPECT_TRUE(none.value().empty());
}

TEST_F(TcStateOps, ErrorTexts) {
  EXPECT_EQ(showTcError(TcError{ErrUnknown{"3:7", "foo"}}), "tc (roundabout 3:7): unknown identifier: foo");
  // The occurs error has no place for a location, unlike the other two kinds.
  EXPECT_EQ(showTcError(TcError{ErrOccurs{mkSymName(0), arrow(fresh(0), base(TagKind::Tint))}}),
            "tc: occur check failed: t0 in t0->int");
  EXPECT_EQ(showTcError(TcError{ErrUnify{"?:?", base(TagKind::Tint), tuple({})}}),
            "tc (roundabout ?:?): can't unify: int with ()");
  // Before any location is recorded.
  EXPECT_EQ(showTcError(TcError{ErrUnknown{showLocation(), "x"}}), "tc (roundabout ): unknown identifier: x");
}

TEST_F(TcStateOps, LocationSurvivesRuns) {
  EXPECT_EQ(tcLocated("12:5"), "12:5");
  // Recorded inside a run whose state is thrown away, the location is still there afterwards.
  runTc({}, {}, [](TcM&) { tcLocated("4:1"); });
  EXPECT_EQ(showLocation(), "4:1");
}

TEST(TcDisplay, GlobalKinds) {
  // A negative count is put in parentheses. A box shows two lists of name and type pairs, with
  // quotes inside the names escaped.
  struct Case {
    GlobalKind kind;
    std::string text;
  } cases[] = {
      {GlFun0{}, "GlFun0"},
      {GlFun{2}, "GlFun 2"},
      {GlFun{-1}, "GlFun (-1)"},
      {GlCons{0}, "GlCons 0"},
      {GlUnion{}, "GlUnion"},
      {GlExn{}, "GlExn"},
      {GlStream{}, "GlStream"},
      {GlBox{}, "GlBox [] []"},
      {GlBox{{{"in\"1", base(TagKind::Tint)}, {"b", arrow(var("a"), fresh(2))}},
             {{"out", vec(3, base(TagKind::Tbool))}}},
       "GlBox [(\"in\\\"1\",int),(\"b\",a->t2)] [(\"out\",vector 3 of bool)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(showGlobalKind(c.kind), c.text);
}

TEST(TcDisplay, CompilerMadeEntries) {
  TypeP listA = mkListTy(var("a"));
  // Only names that begin with "#" are listed, so C and x# are left out. A scheme prints as its
  // variables and its type, with named variables as Id and numbered ones as Sym.
  TEnv tenv = envOf({
      {"#:", TypeScheme{{mkIdName("a")}, tuple({listA, var("a"), listA})}},
      {"#C", TypeScheme{{mkSymName(1)}, tuple({data("T")})}},
      {"C", mono(data("T"))},
      {"x#", mono(base(TagKind::Tint))},
  });
  EXPECT_EQ(tcCafB(tenv), "fromList [(\"#:\",([Id \"a\"],([a],a,[a]))),(\"#C\",([Sym 1],(T)))]");
  EXPECT_EQ(tcCafB(tcEmptyEnv()), "fromList []");
}

}  // namespace

}  // namespace tc_state_test
