#include "printer/lifted_marking.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/queries.h"
#include "syntax/type_ops.h"
#include "tree_builder.h"

using namespace AbsSyn;
using namespace TypeDefs;
using namespace TrafosAux;
using namespace orvotest::tree;

namespace {

using TypeDefs::TypeP;

TypeP sym(int64_t n) { return mkTvar(mkSymName(n)); }
TypeP sizedInt(int64_t n) { return mkTcon(TagKind::Tint, {mkTcon(mkTsize(n))}); }
TypeP vectorOf(TypeP size, TypeP element) { return mkTcon(TagKind::Tvector, {std::move(size), std::move(element)}); }
Annots typedAs(const TypeP& t) { return setAType(Annots(), t); }
std::string text(const std::optional<TypeP>& t) { return t ? showTy(*t) : "none"; }

TEST(MarkOnlyLiftedFcts, CopiesTheLiftedFunctionsWithTheirNewResult) {
  TypeP t = mkTcon(mkTdata("?bundle1int"));
  Typing::TEnv tenv = Typing::TEnv().insert("f", {{}, mkArrowTy({intTy()}, natTy())});
  tenv = tenv.insert("g", {{}, mkArrowTy({intTy(), boolTy()}, natTy())});
  LiftedFcts lifted(std::vector<std::pair<std::string, TypeP>>{{"f", t}, {"g", t}, {"f", boolTy()}});

  auto [copy, entries] = markOnlyLiftedFcts(tenv, lifted, fun("f", {id("x")}, id("x")));
  ASSERT_TRUE(is<FunD>(copy));
  EXPECT_EQ(nameofD(copy), "f_LIFTED");
  EXPECT_EQ(as<FunD>(copy)->params, Exps{id("x")});
  EXPECT_EQ(showTy(*getAFunProp(as<FunD>(copy)->body)), showTy(t));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "f_LIFTED");
  EXPECT_TRUE(entries[0].second.vars.empty());
  EXPECT_EQ(showTy(entries[0].second.type), showTy(mkArrowTy({intTy()}, t)));

  auto [clauses, _] =
      markOnlyLiftedFcts(tenv, lifted, mfun("g", {{{id("a")}, id("a")}, {{id("b")}, id("b")}, {{id("c")}, id("c")}}));
  ASSERT_EQ(as<MFunD>(clauses)->clauses.size(), 3u);
  for (const Clause& c : as<MFunD>(clauses)->clauses) {
    EXPECT_EQ(c.first.size(), 1u);
    EXPECT_TRUE(getAFunProp(c.second));
  }
  EXPECT_TRUE(is<FunD0>(markOnlyLiftedFcts(tenv, lifted, fun0("f", num(1))).first));

  for (const DeclP& other : {fun("h", {}, num(1)), box("f", unfair({})), wire("f"), constant("f", num(1))}) {
    auto [d, none] = markOnlyLiftedFcts(tenv, lifted, other);
    EXPECT_TRUE(is<NoDecl>(d));
    EXPECT_TRUE(none.empty());
  }
  EXPECT_EQ(orvotest::fatalText([&] { markOnlyLiftedFcts(Typing::TEnv(), lifted, fun("f", {}, num(1))); }),
            "PANIC: markOnlyLiftedFcts: unknown type for function 'f'");
}

TEST(FixTypeOfBuiltinFct, RepairsIndexingAndVecdef) {
  TypeP vec8 = vectorOf(mkTcon(mkTsize(8)), intTy());
  ExpP typedArg = id("v", typedAs(vec8));
  TypeP openVector = mkArrowTy({vectorOf(sym(1), intTy()), sizedInt(8)}, intTy());
  TypeP openElement = mkArrowTy({vec8, intTy()}, sym(2));
  TypeP gen = mkArrowTy({intTy()}, boolTy());
  struct Case {
    ExpP e;
    TypeP ty;
    std::string fixed;
  };
  for (const Case& c : {
           Case{ap("whatever", {}), vec8, showTy(vec8)},
           Case{id("x"), openVector, "none"},
           Case{ap("@", {}), openVector, "none"},
           Case{ap("@", {id("v"), id("i")}), openVector, "none"},
           Case{ap("@", {typedArg, id("i")}), openVector, showTy(mkArrowTy({vec8, intTy()}, intTy()))},
           Case{ap("nth", {typedArg, id("i")}), openElement, showTy(mkArrowTy({vec8, intTy()}, intTy()))},
           Case{ap("@", {typedArg, id("i")}), mkArrowTy({vectorOf(sym(1), sym(3)), intTy()}, sym(2)), "none"},
           Case{ap("vecdef", {id("n"), id("g")}), mkArrowTy({intTy(), gen}, vectorOf(mkTcon(mkTsize(4)), sym(5))),
                showTy(mkArrowTy({intTy(), gen}, vectorOf(mkTcon(mkTsize(4)), boolTy())))},
           Case{ap("vecdef", {id("n"), id("g")}), mkArrowTy({sym(1), gen}, sym(6)), "none"},
           Case{ap("vecmap", {id("f"), id("v")}), mkArrowTy({sym(1)}, sym(2)), "none"},
       })
    EXPECT_EQ(text(fixTypeOfBuiltinFct(c.e, c.ty)), c.fixed) << showTy(c.ty);

  EXPECT_EQ(
      orvotest::fatalText([&] {
        fixTypeOfBuiltinFct(ap("@", {typedArg, id("i")}), mkArrowTy({vectorOf(sym(1), intTy()), intTy()}, intTy()));
      }),
      "PANIC: fixTypeOfBuiltinFct: no size annotation in index of '@' in expr '(v<<Just vector 8 of int>> @ "
      "i<<Nothing>>)<<Nothing>>");
  EXPECT_EQ(orvotest::fatalText([&] {
              fixTypeOfBuiltinFct(ap("vecdef", {id("n")}), mkArrowTy({sym(1), gen}, boolTy()));
            }),
            "PANIC: fixTypeOfBuiltinFct: vecdef: don't know how to fix polymorphic type t1,int->bool ->bool for "
            "expression (vecdef n<<Nothing>>)<<Nothing>>");
  EXPECT_NE(orvotest::fatalText([&] {
              fixTypeOfBuiltinFct(ap("vecdef", {id("n")}), mkArrowTy({intTy(), gen}, vectorOf(sym(1), sym(2))));
            }).find("PANIC: fixTypeOfBuiltinFct: no size annotation in result of 'vecdef' in expr '"),
            std::string::npos);
  EXPECT_NE(orvotest::fatalText([&] {
              fixTypeOfBuiltinFct(ap("@", {typedArg}), mkArrowTy({vectorOf(sym(1), intTy())}, intTy()));
            }).find("PANIC: fixTypeOfBuiltinFct: too few argument types in '"),
            std::string::npos);
}

TEST(BodyMatchPairs, SplitsTuplePatternsAndListsBothRuleLists) {
  EXPECT_EQ(patternComponents(tuple({id("a"), id("b")})), (Exps{id("a"), id("b")}));
  EXPECT_EQ(patternComponents(constr("?T3", {id("a"), id("b"), id("c")})), (Exps{id("a"), id("b"), id("c")}));
  for (const ExpP& p : {constr("T3", {id("a")}), constr("?t3", {id("a")}), id("x")})
    EXPECT_EQ(patternComponents(p), Exps{p});
  Body semi = RFairB{{{tuple({id("a"), id("b")}), id("r1")}}, {{id("c"), id("r2")}}, {}, {}, {}};
  auto pairs = bodyMatchPairs(semi);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, (Exps{id("a"), id("b")}));
  EXPECT_EQ(pairs[1].second, id("r2"));
}

}  // namespace
