// Boxing of declarations, of a program and of the bindings of a let: the
// dispatch by kind, functions lifted and boxed or reduced, boxes with their
// wire types, value signatures, no-value bindings, and the iterations of
// the let bindings driven by the lift requests.
#include <gtest/gtest.h>

#include "boxify_fixture.h"
#include "fatal_text.h"
#include "printer/source_types.h"

namespace boxify_decl_test {

using namespace boxtest;
namespace t = orvotest::tree;
using AbsSyn::mkDecl;

namespace {

const TypeP iToI = arrow(I, I);
// f x = g x, with or without the mark of a lifted copy.
DeclP callingG(const std::optional<TypeP>& mark) {
  // Call and argument both carry a type annotation, since boxing reads types from the expressions.
  ExpP body = typed(t::ap("g", {var("x", I)}), I);
  // The mark is an annotation on the function's body, not on the declaration. Its presence decides
  // whether boxDecl merely reduces the function or boxes it at the type in the mark.
  return t::fun("f", {t::id("x")}, mark ? AbsSyn::setAFunProp(body, *mark) : body);
}
const TEnv fg = envOf({{"f", iToI}, {"g", iToI}});
DeclP noMatchBinding(const std::string& n, const std::optional<TypeP>& ty) {
  // Position 7:2 is the one quoted by the warning and by one of the stops in NoValueBindings.
  // Without a type the expression has no type annotation, which is what brings up the warning.
  ExpP e = t::mkExp(AbsSyn::NoMatchE{}, t::at(7, 2));
  return t::fun0(n, ty ? typed(e, *ty) : e);
}

}  // namespace

TEST(BoxifyProgram, DeclarationsInOrderWithTheirRequests) {
  // Kinds of declaration that boxing passes through. They are held in an array so that the very
  // same nodes can be looked for in the result.
  DeclP unchanged[] = {t::constant("k", t::num(1)), t::typeD("T", t::intT()), mkDecl(AbsSyn::NoDecl{}), t::wire("b"),
                       mkDecl(AbsSyn::ExnD{"E", t::intT()})};
  // f and h are both marked and both call g, one at a bundle and the other at a wire. They stand
  // at positions 1 and 5, between the declarations that must not change.
  AbsSyn::AModule program{"m", {unchanged[0], callingG(bundleInt), unchanged[1], unchanged[2], unchanged[3],
                                t::fun("h", {t::id("y")}, AbsSyn::setAFunProp(typed(t::ap("g", {var("y", I)}), I), wireInt)),
                                unchanged[4]}};
  orvo::resetFreshNameCountersForTests();
  auto [boxed, requests] = Trafos::boxify(envOf({{"f", iToI}, {"g", iToI}, {"h", iToI}}), std::nullopt, program);
  EXPECT_EQ(boxed.name, "m");
  ASSERT_EQ(boxed.decls.size(), program.decls.size());
  // The pointers are compared, not the contents: an unchanged declaration is the same node, not an
  // equal copy. Positions 1 and 5 are left out because the functions there are rebuilt.
  for (size_t i : {0u, 2u, 3u, 4u, 6u}) EXPECT_EQ(boxed.decls[i].get(), program.decls[i].get()) << i;
  // Requests follow the order of the declarations. The two for g differ in type and both stay.
  EXPECT_EQ(requests, (LiftRequests{{"g", bundleInt}, {"g", wireInt}}));
}

TEST(BoxifyDecl, Functions) {
  // Unmarked: lifted and reduced, no requests; marked: boxed at the mark,
  // which the boxed body keeps.
  Boxed<DeclP> plain = boxDecl(fg, callingG(std::nullopt));
  // The call of g is left alone when the function has no mark, so nobody has to provide a lifted
  // g.
  EXPECT_TRUE(plain.requests.empty());
  // Lifting replaces the parameter x by a generated one and moves x into the pattern of a case
  // over it. The names hold no program-wide counter value, so no reset is needed before this
  // comparison.
  EXPECT_EQ(ShowAnnot::ashow(plain.node),
            "f ?f_arg_11<<Just int>> = case ?f_arg_11_1_I_am_a_lifted_Case<<Just int>> of\nx<<Just int>> -> (g "
            "x<<Just int>>)<<Just int>>\n<<Just int>>");
  // Under the mark the call goes to g_LIFTED, and the request says at which type that copy is
  // needed.
  Boxed<DeclP> marked = boxDecl(fg, callingG(bundleInt));
  EXPECT_EQ(marked.requests, (LiftRequests{{"g", bundleInt}}));
  const auto& f = std::get<AbsSyn::FunD>(marked.node->v);
  EXPECT_EQ(AbsSyn::getAFunProp(f.body), std::optional<TypeP>(bundleInt));
  EXPECT_NE(ShowAnnot::ashow(marked.node).find("(g_LIFTED x<<Just int>>)"), std::string::npos);
  // A multi-clause function comes back as a FunD.
  DeclP m = t::mfun("f", {{{t::num(0)}, typed(t::num(1), I)}, {{t::id("x")}, var("x", I)}});
  EXPECT_TRUE(AbsSyn::is<AbsSyn::FunD>(boxDecl(fg, m).node));
}

TEST(BoxifyDecl, FunctionStops) {
  // Two clauses for one function, with two and with three patterns.
  DeclP twoThree = t::mfun("f", {{{t::id("x"), t::id("y")}, t::num(1)}, {{t::id("x"), t::id("y"), t::id("z")}, t::num(1)}});
  struct Case {
    DeclP d;
    std::string message;
  };
  // q is not in the environment and stops by name, with a wording of its own for the multi-clause
  // form. f is there, so its clauses are looked at: unequal pattern counts stop, and an empty list
  // of clauses stops with the same message.
  for (const Case& c : std::vector<Case>{
           {t::fun("q", {t::id("x")}, t::num(1)), "PANIC \"?:?\": boxify: unknown type for function q"},
           {t::mfun("q", {{{t::id("x")}, t::num(1)}}), "PANIC \"?:?\": boxify: unknown type for (MFUN) function q"},
           {twoThree, "PANIC: in definition of fct 'f': different lengths of pattern lists:\n" + ShowAnnot::ashow(twoThree)},
           {t::mfun("f", {}), "PANIC: in definition of fct 'f': different lengths of pattern lists:\n" +
                                  ShowAnnot::ashow(t::mfun("f", {}))},
       })
    EXPECT_EQ(orvotest::fatalText([&] { boxDecl(fg, c.d); }), c.message);
}

TEST(BoxifyDecl, Boxes) {
  // b (x, y) with rules over both inputs; a fair body stays fair, a
  // semi-fair one gives its first list's requests first.
  TEnv env = envOf({{"b", arrow(tuple({I, I}), tuple({I}))}, {"g", iToI}, {"h", iToI}});
  // Builds the rule (x, y) -> f x, so the name passed in is the function that the rule's boxing
  // asks for.
  auto rule = [](const std::string& f) {
    return AbsSyn::Match{t::tuple({t::id("x"), t::id("y")}), typed(t::ap(f, {var("x", I)}), I)};
  };
  // Both inputs share one port group here. In the boxed box each port has a group of its own,
  // carries the box's name in front, as in "b.x", and has the wire type of int.
  std::vector<AbsSyn::PortGroup> ins = {{{"x", "y"}, t::intT()}}, outs = {{{"z"}, t::intT()}};
  AbsSyn::Body rfair = AbsSyn::RFairB{{rule("g")}, {rule("h")}, std::nullopt, {}, {}};
  Boxed<DeclP> r = boxDecl(env, t::box("b", rfair, ins, outs));
  // The box's result is a tuple of one int, so both calls are asked for at the bundle of one int.
  EXPECT_EQ(r.requests, (LiftRequests{{"g", bundleInt}, {"h", bundleInt}}));
  const auto& b = std::get<AbsSyn::BoxD>(r.node->v);
  const AbsSyn::TypeP wire = TrafosAux::type2atype(wireInt);
  EXPECT_EQ(b.inputs, (std::vector<AbsSyn::PortGroup>{{{"b.x"}, wire}, {{"b.y"}, wire}}));
  EXPECT_EQ(b.outputs, (std::vector<AbsSyn::PortGroup>{{{"b.z"}, wire}}));
  const auto& body = std::get<AbsSyn::RFairB>(*b.body);
  ASSERT_EQ(body.rules.size(), 1u);
  ASSERT_EQ(body.rules2.size(), 1u);
  // The pattern (x, y) is no longer the first part of the boxed rule; an UndefE stands there
  // instead.
  EXPECT_TRUE(AbsSyn::is<AbsSyn::UndefE>(body.rules[0].first));
  Boxed<DeclP> fair = boxDecl(env, t::box("b", t::fair({rule("g")}), ins, outs));
  EXPECT_TRUE(std::holds_alternative<AbsSyn::FairB>(*std::get<AbsSyn::BoxD>(fair.node->v).body));
}

TEST(BoxifyDecl, SignaturesUnionsAndExpressions) {
  // The type int -> (int, bool): a function with a tuple as result, which is where signatures of
  // lifted and of other functions differ.
  const AbsSyn::TypeP pairResult = t::funT(t::intT(), t::tupleT({t::intT(), t::mkType(AbsSyn::BoolT{})}));
  struct Case {
    DeclP d;
    std::string shown;
  };
  // A plain int is written out with 32 as its size, and tuples and lists become named types with
  // their components as arguments. The environment is empty in these cases, since none of them
  // needs the type of a name.
  for (const Case& c : std::vector<Case>{
           {t::funType("limit", t::intT()), "limit :: int 32"},
           {t::funType("f", pairResult), "f :: (int 32->?tuple2intbool int 32 bool)"},
           {mkDecl(AbsSyn::UnionD{"u", {}, {{"K", {t::listT(t::intT())}}}}), "data u  = K ?list1int int 32"},
           {t::exprD(typed(t::num(3), I)), "expression 3<<Just int>>"},
       }) {
    Boxed<DeclP> r = boxDecl(TEnv(), c.d);
    EXPECT_EQ(ShowAnnot::ashow(r.node), c.shown);
    EXPECT_TRUE(r.requests.empty());
  }
  // The set of lifted functions stays set after the call, so this runs in a child process and the
  // other tests do not see it. Results are gathered into the exit code, as a failed expectation
  // inside the child would not count in the parent. For f, now in the set, the result is a bundle
  // instead of a tuple; limit has no arrow and stays an int; v stops because its result is a type
  // variable.
  EXPECT_EXIT(
      {
        orvo::setLiftedFcts({"f", "v", "limit"});
        bool bundled = ShowAnnot::ashow(boxDecl(TEnv(), t::funType("f", pairResult)).node) == "f :: (int 32->?bundle2intbool int 32 bool)";
        bool value = ShowAnnot::ashow(boxDecl(TEnv(), t::funType("limit", t::intT())).node) == "limit :: int 32";
        std::string stop = orvotest::fatalText([&] { boxDecl(TEnv(), t::funType("v", t::funT(t::intT(), t::varT("a")))); });
        std::exit(bundled && value &&
                          stop == "**** CHECK: function 'v' is neither a tuple nor a constructed type, but 'a' do we "
                                  "care at all?"
                      ? 0
                      : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(BoxifyDecl, NoValueBindings) {
  Boxed<DeclP> untyped = boxDecl(TEnv(), noMatchBinding("x", std::nullopt));
  EXPECT_EQ(untyped.written,
            "-- WARNING \"7:2\": boxify: NoMatchE, bound to variable 'x', has unknown type; trying to get type of "
            "variable ...\n");
  // The forced type is a bundle, yet the binding gets the wire type: its value becomes the
  // constructor ?NOVAL1int, annotated with the wire of int.
  Boxed<DeclP> typedInt = boxDecl(TEnv(), noMatchBinding("x", I), bundleInt);
  const auto& f = std::get<AbsSyn::FunD0>(typedInt.node->v);
  EXPECT_EQ(ShowAnnot::ashow(f.body), "?NOVAL1int");
  // The annotations are compared as a whole, not just the type among them.
  EXPECT_EQ(f.body->annots, AbsSyn::setAType(AbsSyn::Annots(), wireInt));
  EXPECT_TRUE(typedInt.requests.empty());
  // The environment says bool and the expression says int; two different types for one variable
  // stop instead of one winning.
  EXPECT_EQ(orvotest::fatalText([&] { boxDecl(envOf({{"x", B}}), noMatchBinding("x", I)); }),
            "PANIC \"7:2\": boxify FunD0: variable 'x' already has type bool");
  // A numbered type variable is refused, because the name of a no-value constructor is built from
  // a concrete type.
  EXPECT_EQ(orvotest::fatalText([&] { boxDecl(TEnv(), noMatchBinding("x", fresh(4))); }),
            "PANIC: found ty-var attached to exp '*<<Just t4>>'; polymorphic types NOT YET SUPPORTED");
}

namespace {

// a = u, b = g u, c = u: bindings of a let.
const TEnv gu = envOf({{"g", iToI}});
// Only b makes a call, so only boxing b can give rise to a new request.
const AbsSyn::Decls abc = {t::fun0("a", var("u", I)), t::fun0("b", typed(t::ap("g", {var("u", I)}), I)),
                           t::fun0("c", var("u", I))};

// Keeps the request list next to the result, because boxify_bdgs changes the list it is given.
struct Bdgs {
  Trafos::BoxedBindings boxed;
  LiftRequests requests;
};
Bdgs bdgs(const LiftRequests& in, std::vector<std::string> names = {}) {
  // The first entry was there before the let. The 1 passed below is the index at which the let's
  // own requests start, so this entry must come out untouched and in first place.
  Bdgs r{{}, {{"before", I}}};
  r.requests.insert(r.requests.end(), in.begin(), in.end());
  // Generated names are numbered by counters that go on from call to call; starting afresh makes
  // the shown text comparable with that of another run.
  orvo::resetFreshNameCountersForTests();
  r.boxed = Trafos::boxify_bdgs(gu, abc, r.requests, 1, std::move(names));
  return r;
}

}  // namespace

TEST(BoxifyBindings, Iterations) {
  Bdgs none = bdgs({}, {"z"});
  // Without requests there is no iteration: the bindings and the names passed in come back as they
  // were.
  EXPECT_EQ(none.boxed.decls, abc);
  EXPECT_EQ(none.boxed.boxified, (std::vector<std::string>{"z"}));
  EXPECT_EQ(none.requests, (LiftRequests{{"before", I}}));
  // Boxed once, nothing new: no boxified names; the later request's type counts.
  Bdgs once = bdgs({{"a", I}, {"c", wireInt}, {"a", wireInt}});
  // bdgs has used up numbers, so without this the names generated by the direct call below could
  // differ from those in once.
  orvo::resetFreshNameCountersForTests();
  LiftRequests ignored;
  // What a should look like: boxed directly at the wire type, the later of its two requests, and
  // not at int.
  DeclP aWire = Trafos::boxifyDecl(gu, wireInt, abc[0], ignored);
  EXPECT_EQ(ShowAnnot::ashow(once.boxed.decls[0]), ShowAnnot::ashow(aWire));
  // No request names b, so its node is passed on as it is.
  EXPECT_EQ(once.boxed.decls[1].get(), abc[1].get());
  // a and c were boxed, but that brought no new request, and then the list of names stays empty.
  EXPECT_TRUE(once.boxed.boxified.empty());
  EXPECT_EQ(once.requests, (LiftRequests{{"before", I}}));
  // b asks for g, which no binding serves: it goes on after the requests
  // of the iteration that made it, before the unserved ones of the first.
  Bdgs chained = bdgs({{"zz", B}, {"b", bundleInt}});
  // Boxing b made the request for g, so there is a second iteration and b is reported as boxified.
  EXPECT_EQ(chained.boxed.boxified, (std::vector<std::string>{"b"}));
  // The first round serves b, adds g and sets zz aside; the second finds no binding for g. Hence
  // before, then g, then zz.
  EXPECT_EQ(chained.requests, (LiftRequests{{"before", I}, {"g", bundleInt}, {"zz", B}}));
  EXPECT_NE(ShowAnnot::ashow(chained.boxed.decls[1]).find("g_LIFTED"), std::string::npos);
}

}  // namespace boxify_decl_test
