/*
 * Checks how the argument types of a constructor are found for a given type, and how two case
 * expressions over the same variable are joined. The lookup goes in two steps through the type
 * environment: the entry of the type, after reduction to its generated name, lists the
 * constructors, and the entry of each constructor gives its function type. The environment
 * therefore mixes entries made from union declarations with entries written by hand, to reach
 * forms the declarations do not give. Failed lookups and merges are checked by their stop text.
 */
#include "translation/constructor_types.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "trafo_state/tenv_of_decl.h"
#include "tree_builder.h"

namespace constructor_types_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

// Adds the entries of one union declaration, type and constructors, to a copy of env, so calls can
// be chained to build up a larger environment.
TEnv unionEnv(const TEnv& env, std::string name, AbsSyn::Names params, std::vector<AbsSyn::Constr> cs) {
  TEnv out = env;
  TraMonad::mkTEnv(AbsSyn::mkDecl(AbsSyn::UnionD{std::move(name), std::move(params), std::move(cs)}))
      .forEach([&](const std::string& k, const TypeScheme& s) { out = out.insert(k, s); });
  return out;
}

// An empty text means that no argument types were found, which the table expects for constructors
// without arguments.
std::string texts(const std::vector<TypeP>& ts) {
  std::string out;
  for (const TypeP& t : ts) out += (out.empty() ? "" : " ") + tyText(t);
  return out;
}

TEST(GetConstructorTypes, Table) {
  TEnv env = unionEnv({}, "P", {}, {{"P", {tree::intT()}}});
  env = unionEnv(env, "T", {"a"}, {{"A", {tree::varT("a")}}, {"B", {}}});
  env = unionEnv(env, "Pair", {}, {{"Pair", {tree::intT(), tree::listT(tree::natT())}}});
  TypeP listInt = data("?list1int");
  // In the entry of a union type the scheme's names are its constructors, not type variables.
  // Twice lists K two times with a symbolic name between them: that name is passed over, and both
  // mentions of K add their bool, giving "bool bool". Some has a quantified a, so it can be taken
  // at the type it is applied to.
  env = env.insert("?list1int", {{mkIdName("?C1int"), mkIdName("?N1int")}, listInt})
            .insert("?C1int", {{}, arrow(intTy(), arrow(listInt, listInt))})
            .insert("?N1int", {{}, listInt})
            .insert("Twice", {{mkIdName("K"), mkSymName(1), mkIdName("K")}, data("Twice")})
            .insert("K", {{}, arrow(boolTy(), data("Twice"))})
            .insert("Opt", {{mkIdName("Some"), mkIdName("None")}, data("Opt", {var("a")})})
            .insert("Some", {{mkIdName("a")}, arrow(var("a"), data("Opt", {var("a")}))});
  struct Case {
    std::string c;
    TypeP t;
    std::string types;
  };
  // A of T keeps its variable a whatever T is applied to, while Some takes the argument and gives
  // int for Opt int. A constructor that T does not list, such as C, gives no types and does not
  // stop. The list types show the reduction: [int], with or without a size, leads to the entry
  // ?list1int.
  for (const Case& c : std::vector<Case>{
           {"P", data("P"), "int"},
           {"A", data("T", {intTy()}), "a"},
           {"A", data("T", {var("b")}), "a"},
           // The checker's entry of a parameterised union's constructor,
           // taken at the application's type.
           {"Some", data("Opt", {intTy()}), "int"},
           {"Some", data("Opt", {list(intTy())}), "[int]"},
           {"Some", data("Opt", {var("b")}), "b"},
           {"B", data("T", {intTy()}), ""},
           {"C", data("T", {intTy()}), ""},
           {"Pair", data("Pair"), "int (?list1nat nat)"},
           {"?C1int", list(intTy()), "int ?list1int"},
           {"?C1int", list(sized(TagKind::Tint, 8)), "int ?list1int"},
           {"?C1int", data("?list1int", {intTy()}), "int ?list1int"},
           {"?N1int", list(intTy()), ""},
           {"K", data("Twice"), "bool bool"},
       }) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(texts(Trafos::getConstructorTypes(env, c.c, c.t)), c.types);
  }
  // Here the type itself has no entry, which stops, unlike an unknown constructor of a known type.
  EXPECT_EQ(fatalText([&] { Trafos::getConstructorTypes(env, "A", data("U", {intTy()})); }),
            "PANIC: getConstructorTypes: no constructors found for type '(U int)' (unreduced type was '(U int)'); "
            "supposed to be type of constructor 'A'");
  // The message gives both forms of the type, so the reduction from [bool] to ?list1bool can be
  // seen.
  EXPECT_EQ(fatalText([&] { Trafos::getConstructorTypes(env, "?C1bool", list(boolTy())); }),
            "PANIC: getConstructorTypes: no constructors found for type '?list1bool' (unreduced type was '[bool]'); "
            "supposed to be type of constructor '?C1bool'");
  // M lists Gone as its constructor, but Gone has no entry of its own, so the second step of the
  // lookup fails.
  TEnv missing = env.insert("M", {{mkIdName("Gone")}, data("M")});
  EXPECT_EQ(fatalText([&] { Trafos::getConstructorTypes(missing, "Gone", data("M")); }),
            "PANIC: getConstructorTypes: unknown type for constructor Gone");
}

TEST(MergeCasesShallow, Table) {
  // Each alternative maps n to ten times n, so alt(3) is 3 to 30 and the origin of every
  // alternative can be seen in the merged case.
  auto alt = [](int n) { return AbsSyn::Match{tree::num(n), tree::num(10 * n)}; };
  // The same variable at two positions: the merge must compare the names and not the positions.
  ExpP x1 = tree::id("x", tree::at(1, 1)), x2 = tree::id("x", tree::at(2, 2));
  ExpP e1 = tree::caseE(x1, {alt(1), alt(2)}, tree::at(1, 0)), e2 = tree::caseE(x2, {alt(3), alt(4)}, tree::at(2, 0));
  std::optional<ExpP> merged = Trafos::mergeCasesShallow(e1, e2);
  ASSERT_TRUE(merged);
  // The alternatives of the first case come before those of the second. This order matters, as
  // earlier alternatives are tried first.
  EXPECT_EQ(*merged, tree::caseE(x1, {alt(1), alt(2), alt(3), alt(4)}));
  // Positions come from the first case, for the whole expression and for its scrutinee. The
  // comparison above does not see them.
  EXPECT_EQ((*merged)->annots, e1->annots);
  EXPECT_EQ(std::get<AbsSyn::CaseE>((*merged)->v).scrutinee->annots, x1->annots);
  ExpP overY = tree::caseE(tree::id("y"), {alt(5)});
  ExpP overCall = tree::caseE(tree::ap("f", {x1}), {alt(5)});
  // Two cases over different scrutinees stop with the same text as a case paired with a literal,
  // whichever side the odd one is on.
  for (const auto& [a, b] : std::vector<std::pair<ExpP, ExpP>>{{e1, overY}, {overCall, e1}, {e1, tree::num(1)},
                                                                {tree::num(1), e2}})
    EXPECT_EQ(fatalText([&] { Trafos::mergeCasesShallow(a, b); }),
              "mergeCasesShallow: trying to merge 2 non-Case Exps:\n " + ShowAnnot::ashow(a) + "\n " +
                  ShowAnnot::ashow(b));
}

}  // namespace

}  // namespace constructor_types_test
