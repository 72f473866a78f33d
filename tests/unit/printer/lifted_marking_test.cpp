/*
 * Checks the marking of lifted functions, the repair of open types of vector builtins, and the
 * splitting of rule patterns. For marking, name and type pairs first go through liftedTypes;
 * markOnlyLiftedFcts then takes the environment, that lookup and one declaration, and returns a
 * renamed copy with its new environment entry. fixTypeOfBuiltinFct takes an expression and its
 * type and answers in one of three ways: a fixed type, nullopt when too little is known, or a
 * stop. The tests separate these outcomes case by case.
 */
#include "printer/lifted_marking.h"

#include <gtest/gtest.h>

#include "cpu_time.h"

#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "pp_fixture.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/type_text.h"
#include "tree_builder.h"
#include "type_terms.h"

namespace lifted_marking_test {

namespace {

using namespace orvotest::tree;
using orvotest::fatalText;
using TrafosAux::fixTypeOfBuiltinFct;
namespace tt = typeterms;

// A type that occurs nowhere in the environments below, so where it turns up in a result it came
// from the pairs.
const TypeDefs::TypeP t = tt::data("T");

TEST(LiftedMarking, CopiesTheLiftedFunctions) {
  const Typing::TEnv env = pptest::envOf({{"f", tt::arrow(tt::intTy(), tt::sized(TypeDefs::TagKind::Tnat, 32))},
                                          {"m", tt::arrow(tt::intTy(), tt::arrow(tt::intTy(), tt::intTy()))},
                                          {"z", tt::intTy()}});
  // The name f is listed twice with different types; the checks below expect the first one to win.
  const TrafosAux::LiftedTypes lifted = TrafosAux::liftedTypes({{"f", t}, {"m", t}, {"z", t}, {"f", tt::intTy()}});
  const auto [copy, entries] = TrafosAux::markOnlyLiftedFcts(env, lifted, fun("f", {id("x")}, id("x")));
  EXPECT_EQ(copy, fun("f_LIFTED", {id("x")}, id("x")));
  // Comparing declarations does not look at annotations: the copy equals a plain tree although its
  // body carries this one. So the annotation needs its own check.
  EXPECT_EQ(AbsSyn::getAFunProp(std::get<FunD>(copy->v).body), t);
  // ASSERT ends the test here if the list is empty, before entries[0] is read.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "f_LIFTED");
  // The argument type comes from the environment, and the result, a sized nat there, is replaced
  // by the lifted type.
  EXPECT_EQ(entries[0].second, (Typing::TypeScheme{{}, tt::arrow(tt::intTy(), t)}));

  const std::vector<Clause> clauses = {{{num(0)}, num(1)}, {{id("a")}, id("a")}, {{id("b")}, num(2)}};
  const auto [mcopy, mentries] = TrafosAux::markOnlyLiftedFcts(env, lifted, mkDecl(MFunD{"m", clauses}));
  const auto& marked = std::get<MFunD>(mcopy->v);
  EXPECT_EQ(marked.name, "m_LIFTED");
  EXPECT_EQ(marked.clauses, clauses);
  // The mark goes on the body of every clause, not just the first.
  for (const Clause& c : marked.clauses) EXPECT_EQ(AbsSyn::getAFunProp(c.second), t);
  // The type is followed to its last result, although each clause has one pattern: int to int to
  // int becomes int to int to T.
  EXPECT_EQ(mentries[0].second.type, tt::arrow(tt::intTy(), tt::arrow(tt::intTy(), t)));

  const auto [zcopy, zentries] = TrafosAux::markOnlyLiftedFcts(env, lifted, fun0("z", num(1)));
  EXPECT_EQ(zcopy, fun0("z_LIFTED", num(1)));
  // Without arguments the whole type is the result, so all of it is replaced.
  EXPECT_EQ(zentries[0].second.type, t);

  // There is no pair for g, and a box or wire called f is not a function, so these give an empty
  // declaration and no entries.
  for (const DeclP& other : {fun("g", {}, num(1)), box("f", unfair({})), wire("f")})
    EXPECT_EQ(TrafosAux::markOnlyLiftedFcts(env, lifted, other), std::make_pair(AbsSyn::noDecl(), decltype(entries){}));
  // A lifted function must be in the environment, since its argument types are taken from there.
  EXPECT_EQ(fatalText([&] { TrafosAux::markOnlyLiftedFcts(Typing::TEnv(), lifted, fun0("f", num(1))); }),
            "PANIC: markOnlyLiftedFcts: unknown type for function 'f'");
}

TEST(LiftedMarking, ManyDeclarationsAgainstManyPairs) {
  // Searching the pairs one by one would take about 50,000 comparisons per declaration, or five
  // thousand million in all; the lookup built by liftedTypes has to avoid that.
  const int n = 100000;
  std::vector<std::pair<std::string, TypeDefs::TypeP>> pairs;
  Decls decls;
  std::vector<std::pair<std::string, Typing::TypeScheme>> entries;
  for (int i = 0; i < n; ++i) {
    const std::string name = "f" + std::to_string(i);
    pairs.emplace_back(name, t);
    decls.push_back(fun0(name, num(i)));
    entries.emplace_back(name, Typing::TypeScheme{{}, tt::intTy()});
  }
  const Typing::TEnv env = orvo::envFromList(entries);
  // As the lifting pass does: the copies and their entries kept.
  Decls copies;
  std::vector<std::pair<std::string, Typing::TypeScheme>> newEntries;
  copies.reserve(n);
  newEntries.reserve(n);
  // Started after the inputs are built, so the time covers making the lookup and marking, not the
  // setup.
  const orvotest::CpuTimer timer;
  const TrafosAux::LiftedTypes lifted = TrafosAux::liftedTypes(pairs);
  for (const DeclP& d : decls) {
    auto [copy, made] = TrafosAux::markOnlyLiftedFcts(env, lifted, d);
    copies.push_back(std::move(copy));
    for (auto& entry : made) newEntries.push_back(std::move(entry));
  }
  EXPECT_LT(timer.seconds(), 100.0);  // seconds; the quadratic work takes hours
  EXPECT_EQ(newEntries.size(), static_cast<size_t>(n));
}

TEST(BuiltinTypeFix, VectorBuiltins) {
  using TypeDefs::TagKind;
  // The argument must carry its type as an annotation; the bare id("v") further down gives nullopt
  // for that reason.
  const auto typedArg = [](TypeDefs::TypeP ty) { return id("v", Annots({AType{std::move(ty)}})); };
  // A vector of ints whose size is still a fresh variable.
  const TypeDefs::TypeP freshVec = TypeDefs::mkTcon(TagKind::Tvector, {tt::fresh(1), tt::intTy()});
  const TypeDefs::TypeP index8 = tt::sized(TagKind::Tint, 8);
  const TypeDefs::TypeP at = tt::arrow(freshVec, tt::arrow(index8, tt::intTy()));
  const ExpP atE = ap("@", {typedArg(freshVec), id("i")});
  // The size annotation of the index supplies the missing vector size: an index of size 8 gives a
  // vector of 8, and the index itself becomes a plain int.
  EXPECT_EQ(fixTypeOfBuiltinFct(atE, at), tt::arrow(tt::vec(8, tt::intTy()), tt::arrow(tt::intTy(), tt::intTy())));
  EXPECT_EQ(fixTypeOfBuiltinFct(ap("nth", {typedArg(freshVec), id("i")}), at),
            tt::arrow(tt::vec(8, tt::intTy()), tt::arrow(tt::intTy(), tt::intTy())));
  EXPECT_EQ(fixTypeOfBuiltinFct(ap("@", {}), at), std::nullopt);
  EXPECT_EQ(fixTypeOfBuiltinFct(ap("@", {id("v"), id("i")}), at), std::nullopt);
  // A builtin without a rule of its own is not repaired, even if its argument is typed.
  EXPECT_EQ(fixTypeOfBuiltinFct(ap("length", {typedArg(freshVec)}), at), std::nullopt);
  EXPECT_EQ(fixTypeOfBuiltinFct(id("x"), at), std::nullopt);
  // A type with nothing open is returned as it is, whatever the expression.
  EXPECT_EQ(fixTypeOfBuiltinFct(id("x"), tt::intTy()), tt::intTy());
  // A fresh result with fixed arguments: the element type of the first.
  const TypeDefs::TypeP fixedVec = tt::vec(4, tt::boolTy());
  // With the vector already fixed at 4, the index keeps its size annotation of 8 and the vector
  // keeps its own size; the fresh result alone is filled in, with bool.
  EXPECT_EQ(
      fixTypeOfBuiltinFct(ap("@", {typedArg(fixedVec), id("i")}), tt::arrow(fixedVec, tt::arrow(index8, tt::fresh(2)))),
      tt::arrow(fixedVec, tt::arrow(index8, tt::boolTy())));
  // An open vector size and an open result together are not repaired, although the index has a
  // size.
  EXPECT_EQ(
      fixTypeOfBuiltinFct(ap("@", {typedArg(freshVec), id("i")}), tt::arrow(freshVec, tt::arrow(index8, tt::fresh(2)))),
      std::nullopt);
  // The vector needs a size and the index has none to give, which is a stop and not nullopt.
  const TypeDefs::TypeP unsizedIndex = tt::arrow(freshVec, tt::arrow(tt::intTy(), tt::intTy()));
  EXPECT_EQ(fatalText([&] { fixTypeOfBuiltinFct(atE, unsizedIndex); }),
            "PANIC: fixTypeOfBuiltinFct: no size annotation in index of '@' in expr '" + ShowAnnot::ashow(atE));
  // The type has one arrow where the rule needs two, for the vector and the index.
  EXPECT_EQ(fatalText([&] { fixTypeOfBuiltinFct(ap("@", {typedArg(freshVec)}), tt::arrow(freshVec, tt::intTy())); }),
            "PANIC: fixTypeOfBuiltinFct: too few argument types in '" +
                ShowAnnot::ashow(ap("@", {typedArg(freshVec)})) +
                "' :: " + TrafosAux::showTy(tt::arrow(freshVec, tt::intTy())));

  const TypeDefs::TypeP gen = tt::arrow(tt::intTy(), tt::boolTy());
  const ExpP vecdef = ap("vecdef", {num(4), id("g")});
  // The size is known and the element open; the element is filled in from the result of the
  // generating function, here bool.
  const TypeDefs::TypeP sizedResult = TypeDefs::mkTcon(TagKind::Tvector, {tt::sz(4), tt::fresh(3)});
  EXPECT_EQ(fixTypeOfBuiltinFct(vecdef, tt::arrow(tt::intTy(), tt::arrow(gen, sizedResult))),
            tt::arrow(tt::intTy(), tt::arrow(gen, tt::vec(4, tt::boolTy()))));
  const TypeDefs::TypeP freshGen = tt::arrow(tt::intTy(), tt::fresh(4));
  const TypeDefs::TypeP fixedResult = tt::arrow(tt::intTy(), tt::arrow(freshGen, tt::vec(4, tt::boolTy())));
  // The reverse case, where the vector is fixed and the generating function open, is a stop:
  // nothing is carried back from the result to the function.
  EXPECT_EQ(fatalText([&] { fixTypeOfBuiltinFct(vecdef, fixedResult); }),
            "PANIC: fixTypeOfBuiltinFct: vecdef: don't know how to fix polymorphic type " +
                TrafosAux::showTy(fixedResult) + " for expression " + ShowAnnot::ashow(vecdef));
  const TypeDefs::TypeP variableSize =
      tt::arrow(tt::intTy(), tt::arrow(gen, TypeDefs::mkTcon(TagKind::Tvector, {tt::fresh(5), tt::fresh(3)})));
  // A size left open: the literal count gives it; without one, or with a
  // negative one, nothing is fixed.
  const TypeDefs::TypeP counted = tt::arrow(tt::intTy(), tt::arrow(gen, tt::vec(4, tt::boolTy())));
  EXPECT_EQ(fixTypeOfBuiltinFct(vecdef, variableSize), std::nullopt);
  EXPECT_EQ(fixTypeOfBuiltinFct(vecdef, variableSize, 4), counted);
  EXPECT_EQ(fixTypeOfBuiltinFct(vecdef, variableSize, -1), std::nullopt);
  const TypeDefs::TypeP step = tt::arrow(tt::intTy(), tt::arrow(tt::intTy(), tt::boolTy()));
  const TypeDefs::TypeP vecmake = tt::arrow(
      tt::intTy(), tt::arrow(step, tt::arrow(tt::intTy(), TypeDefs::mkTcon(TagKind::Tvector, {tt::fresh(5), tt::boolTy()}))));
  const ExpP vecmakeE = ap("vecmake", {num(2), id("f"), num(0)});
  // In vecmake the element type is already given, so the literal count of 2 is all that is
  // missing.
  EXPECT_EQ(fixTypeOfBuiltinFct(vecmakeE, vecmake, 2),
            tt::arrow(tt::intTy(), tt::arrow(step, tt::arrow(tt::intTy(), tt::vec(2, tt::boolTy())))));
  EXPECT_EQ(fixTypeOfBuiltinFct(vecmakeE, vecmake), std::nullopt);
  // A generating function left open leaves the vector open.
  EXPECT_EQ(fixTypeOfBuiltinFct(vecdef, tt::arrow(tt::intTy(), tt::arrow(freshGen, TypeDefs::mkTcon(TagKind::Tvector, {tt::fresh(5), tt::fresh(3)}))), 4),
            std::nullopt);
  // The result is a bare variable and not a vector, so there is no place for a size or an element.
  EXPECT_EQ(fixTypeOfBuiltinFct(vecdef, tt::arrow(tt::intTy(), tt::arrow(gen, tt::fresh(6)))), std::nullopt);
}

TEST(RulePatterns, ComponentsAndBodyRules) {
  const ExpP a = id("a"), b = id("b");
  // A generated constructor, with a question mark and then a capital T, is split like a tuple.
  // "T3" lacks the mark and "?t3" the capital, so each stays whole as a single component.
  EXPECT_EQ(TrafosAux::patternComponents(tuple({a, b})), (Exps{a, b}));
  EXPECT_EQ(TrafosAux::patternComponents(constr("?T3", {a, b})), (Exps{a, b}));
  EXPECT_EQ(TrafosAux::patternComponents(constr("T3", {a})), (Exps{constr("T3", {a})}));
  EXPECT_EQ(TrafosAux::patternComponents(constr("?t3", {a})), (Exps{constr("?t3", {a})}));
  EXPECT_EQ(TrafosAux::patternComponents(a), (Exps{a}));
  const Body semiFair = RFairB{{{tuple({a, b}), a}}, {{b, b}}, std::nullopt, {}, {}};
  // The pairs of both rule groups are joined, the first group in front, and each pattern is split
  // into its components on the way.
  EXPECT_EQ(TrafosAux::bodyMatchPairs(semiFair), (std::vector<Clause>{{{a, b}, a}, {{b}, b}}));
  EXPECT_EQ(TrafosAux::bodyMatchPairs(fair({{a, b}})), (std::vector<Clause>{{{a}, b}}));
}

}  // namespace

}  // namespace lifted_marking_test
