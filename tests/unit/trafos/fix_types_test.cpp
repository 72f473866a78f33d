// Type fixing: parameters typed by position, the body's type pushed through
// conditionals, cases over a variable and local definitions, and the
// marker of lifted functions checked.
#include "trafo_state/fix_types.h"

#include <gtest/gtest.h>

#include "../printer/type_terms.h"
#include "fatal_text.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "tree_builder.h"

namespace fix_types_test {

using namespace typeterms;
using namespace orvotest::tree;
using TraMonad::fixASTPrime;
using Typing::TEnv;
using Typing::TypeScheme;
using Ty = TypeDefs::TypeP;

namespace {

const Ty I = intTy(), B = boolTy();

// The lifted names travel in the variable list of the LIFTED_FCTS type scheme, and the scheme's
// type is only a filler. The entry goes in even when no name is given, because fixASTPrime panics
// on an environment without it.
TEnv envOf(std::vector<std::pair<std::string, Ty>> entries, std::vector<std::string> lifted = {}) {
  std::vector<TypeDefs::TName> names;
  for (const std::string& n : lifted) names.push_back(mkIdName(n));
  TEnv env = TEnv().insert("LIFTED_FCTS", TypeScheme{names, I});
  for (auto& [k, t] : entries) env = env.insert(k, TypeScheme{{}, t});
  return env;
}

// An expression without a type annotation gives "-", so a missing type can be compared as text
// like any other.
std::string typeOf(const ExpP& e) {
  std::optional<Ty> t = getAType(e);
  return t ? tyText(*t) : "-";
}

// For a function by clauses this is the body of the first clause, so the cases here use a single
// clause. A declaration of another kind would make std::get throw.
ExpP body(const DeclP& d) {
  if (const auto* f = as<FunD>(d)) return f->body;
  return std::get<MFunD>(d->v).clauses[0].second;
}

}  // namespace

TEST(FixTypes, BodiesTypedByTheTypeAfterTheParameters) {
  ExpP cond = ifE(id("x"), caseE(id("y"), {}), id("z"));
  struct Case {
    const char* what;
    DeclP d;
    Ty t;
    std::string params, bodyType;
  };
  auto paramTypes = [](const Exps& ps) {
    std::string out;
    for (const ExpP& p : ps) out += (out.empty() ? "" : " ") + typeOf(p);
    return out;
  };
  // Each parameter position uses up one argument of the function type, and what is left types the
  // body. With int->bool->int, x gets int, y gets bool and the body int. With bool->int->int and x
  // alone, the body gets int->int. The pattern K also uses up its position, though it stays
  // untyped itself, so the body after it still gets int.
  for (const Case& c : std::vector<Case>{
           {"all parameters", fun("f", {id("x"), id("y")}, cond), arrow(I, arrow(B, I)), "int bool", "int"},
           {"a function returning a function", fun("f", {id("x")}, cond), arrow(B, arrow(I, I)), "bool", "int->int"},
           {"an extra parameter kept, untyped", fun("f", {id("x"), id("y")}, cond), arrow(B, I), "bool -", "int"},
           {"no parameters, no function type", fun("f", {}, let({}, num(1))), I, "", "int"},
           {"a constructor pattern left", mfun("f", {{{id("x"), constr("K", {})}, cond}}), arrow(I, arrow(B, I)),
            "int -", "int"},
           {"a clause with fewer patterns", mfun("f", {{{id("x")}, glet({}, id("g"))}}), arrow(I, arrow(B, I)),
            "int", "bool->int"},
       }) {
    DeclP fixed = fixASTPrime(envOf({{"f", c.t}}), c.d);
    // Both arms are members of nodes held by fixed, so the reference stays valid as long as fixed
    // does.
    const Exps& ps = is<FunD>(fixed) ? as<FunD>(fixed)->params : as<MFunD>(fixed)->clauses[0].first;
    EXPECT_EQ(paramTypes(ps), c.params) << c.what;
    EXPECT_EQ(typeOf(body(fixed)), c.bodyType) << c.what;
  }
}

TEST(FixTypes, WhereTheTypeIsPushed) {
  // One parameter uses up the int, so bool is the type pushed into each body below.
  TEnv env = envOf({{"f", arrow(I, B)}});
  auto fixedBody = [&](ExpP b) { return body(fixASTPrime(env, fun("f", {id("x")}, b))); };
  // The branches are typed, a case inside them is not descended into.
  ExpP inner = caseE(id("s"), {{id("m"), ifE(id("c"), num(1), num(2))}});
  // The result is kept in a variable because the pointers taken from it below point into its tree.
  ExpP fixedIf = fixedBody(ifE(id("c"), inner, id("v")));
  const auto* i = as<IfE>(fixedIf);
  // The type goes to both branches, while the condition is left without one.
  EXPECT_EQ(typeOf(i->then_) + " " + typeOf(i->else_) + " " + typeOf(i->cond), "bool bool -");
  const auto* innerFixed = as<CaseE>(i->then_);
  // The inner case got bool as a branch, but its rules are untouched: neither the pattern m nor
  // the branches of the conditional in the rule carry a type.
  EXPECT_EQ(typeOf(innerFixed->rules[0].first) + " " + typeOf(as<IfE>(innerFixed->rules[0].second)->then_), "- -");
  // A case over a non-variable scrutinee stays as it is.
  ExpP overCall = caseE(ap("g", {}), {{id("m"), ifE(id("c"), num(1), num(2))}});
  EXPECT_EQ(ShowAnnot::ashow(fixedBody(overCall)), ShowAnnot::ashow(overCall));
  // Not even the case itself is typed here, unlike a case over a variable, which gets the body's
  // type.
  EXPECT_EQ(typeOf(fixedBody(overCall)), "-");
  // Local definitions are fixed with the same environment.
  ExpP local = let({fun("f", {id("y")}, id("y"))}, ifE(id("c"), num(1), num(2)));
  ExpP fixedLet = fixedBody(local);
  const auto* l = as<LetE>(fixedLet);
  // The local function is also called f, so its parameter y gets int from the entry for f. The
  // body of the let gets the bool left over from the outer f.
  EXPECT_EQ(typeOf(as<FunD>(l->decls[0])->params[0]) + " " + typeOf(as<IfE>(l->body)->then_), "int bool");
}

TEST(FixTypes, CaseVariableTypedWithTheScrutinee) {
  TEnv env = envOf({{"f", arrow(I, B)}});
  // The annotation is set by hand, as the type for the variable pattern m is read from the
  // scrutinee and not from the parameter n.
  ExpP scrutinee = setAType(id("n"), I);
  ExpP c = caseE(scrutinee, {{num(0), boolE(false)}, {id("m"), ap(">", {id("m"), num(3)})}});
  ExpP fixedCase = body(fixASTPrime(env, fun("f", {id("n")}, c)));
  const auto* fixed = as<CaseE>(fixedCase);
  EXPECT_EQ(typeOf(fixed->rules[1].first), "int");
  EXPECT_EQ(typeOf(body(fixASTPrime(env, fun("f", {id("n")}, c)))), "bool");
  // Without the scrutinee's type the pattern stays.
  ExpP untyped = caseE(id("n"), {{id("m"), id("m")}});
  EXPECT_EQ(typeOf(as<CaseE>(body(fixASTPrime(env, fun("f", {id("n")}, untyped))))->rules[0].first), "-");
}

TEST(FixTypes, UnchangedDeclarations) {
  // The entries for c and v show that a constant and a fun0 stay as they are even when their type
  // is known. The function g stays because the environment has no entry for it.
  TEnv env = envOf({{"f", arrow(I, B)}, {"c", I}, {"v", I}});
  for (const DeclP& d : {constant("c", ifE(id("a"), num(1), num(2))), fun0("v", ifE(id("a"), num(1), num(2))),
                         fun("g", {id("x")}, ifE(id("a"), num(1), num(2)))})
    EXPECT_EQ(fixASTPrime(env, d).get(), d.get()) << ShowAnnot::ashow(d);
}

TEST(FixTypes, LiftedFunctionsCarryTheirMarker) {
  // f is listed as lifted, but its body num(1) has no marker, which is fatal.
  EXPECT_EQ(orvotest::fatalText([] { fixASTPrime(envOf({}, {"f"}), fun("f", {}, num(1))); }),
            "PANIC: fixAST': FunD: lifted function \"f\" has no is-lifter marker attached to body");
  // With the marker set, the lifted f is treated like other functions: x uses up the int of
  // int->int and the body gets the remaining int.
  ExpP markedIf = setAFunProp(ifE(id("c"), num(1), num(2)), I);
  EXPECT_EQ(typeOf(body(fixASTPrime(envOf({{"f", arrow(I, I)}}, {"f"}), fun("f", {id("x")}, markedIf)))), "int");
  EXPECT_EQ(orvotest::fatalText([] { fixASTPrime(TEnv(), fun("f", {}, num(1))); }),
            "PANIC: boxify: LIFTED_FCTS not set in type env");
}

}  // namespace fix_types_test
