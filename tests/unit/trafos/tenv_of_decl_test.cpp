/*
 * Checks the type environment mkTEnv builds from a single declaration, and the trace lines it
 * writes while doing so. Signatures, type declarations and unions give entries, while expressions
 * and boxes give none. A union yields one entry for itself and one for each distinct constructor
 * name, which may clash with each other, and the table pins how such clashes come out.
 */
#include "trafo_state/tenv_of_decl.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "tree_builder.h"

namespace tenv_of_decl_test {

using namespace typeterms;
using namespace TraMonad;
namespace tree = orvotest::tree;

namespace {

// The entries as "key: names :: type".
std::vector<std::string> entries(const Typing::TEnv& env) {
  // Flattens the environment into strings in its own iteration order, so the rows list their
  // entries by key and not by declaration order.
  std::vector<std::string> out;
  env.forEach([&](const std::string& k, const Typing::TypeScheme& s) {
    std::string names;
    for (const TName& n : s.vars) names += (names.empty() ? "" : ",") + showTName(n);
    out.push_back(k + ": [" + names + "] :: " + tyText(s.type));
  });
  return out;
}

AbsSyn::DeclP unionD(std::string name, std::vector<AbsSyn::Constr> cs) {
  return AbsSyn::mkDecl(AbsSyn::UnionD{std::move(name), {"a"}, std::move(cs)});
}

TEST(MkTEnv, Table) {
  struct Case {
    AbsSyn::DeclP decl;
    std::vector<std::string> entries;
  };
  // The names in a scheme are not plain type variables here: a constructor lists its argument
  // types as text, and a union lists its constructors. Where a constructor shares the union's
  // name, the single entry joins the two, so P keeps the names of the union but has the
  // constructor's type int->P.
  for (const Case& c : std::vector<Case>{
           {tree::funType("f", tree::funT(tree::intT(), tree::listT(tree::natT()))), {"f: [] :: int->(?list1nat nat)"}},
           {tree::typeD("T", tree::tupleT({tree::intT(), tree::intT()})), {"T: [] :: (int,int)"}},
           {tree::exprD(tree::num(1)), {}},
           {tree::box("b", tree::unfair({})), {}},
           {unionD("U", {{"A", {}}, {"B", {tree::intT(), tree::varT("a")}}}),
            {"A: [] :: U", "B: [Id \"Tcon Tint []\",Id \"Tvar Id \\\"a\\\"\"] :: int->a->U",
             "U: [Id \"A\",Id \"B\"] :: U"}},
           // A constructor named like its union keeps the union's names.
           {unionD("P", {{"P", {tree::intT()}}}), {"P: [Id \"P\"] :: int->P"}},
           {unionD("Q", {{"A", {}}, {"Q", {tree::con("bool")}}}), {"A: [] :: Q", "Q: [Id \"A\",Id \"Q\"] :: bool->Q"}},
           // Of two constructors of one name the later one counts.
           {unionD("R", {{"C", {}}, {"C", {tree::intT()}}}),
            {"C: [Id \"Tcon Tint []\"] :: int->R", "R: [Id \"C\",Id \"C\"] :: R"}},
       })
    EXPECT_EQ(entries(mkTEnv(c.decl)), c.entries) << ShowAnnot::ashow(c.decl);
}

TEST(MkTEnv, Trace) {
  tcterms::expectTrace(
      [] {
        mkTEnv(tree::funType("f", tree::intT()));
        mkTEnv(tree::typeD("T", tree::intT()));
        // The union's own line comes first, then its constructors in declaration order, so P is
        // traced twice with different names. The type declaration T before it writes no line.
        mkTEnv(unionD("P", {{"P", {tree::intT()}}, {"N", {}}}));
      },
      "+++++ mkTEnv: f |-> int\n"
      "+++++ mkTEnv: P |-> [Id \"P\",Id \"N\"]\n"
      "+++++ mkTEnv: P |-> [Id \"Tcon Tint []\"]\n"
      "+++++ mkTEnv: N |-> []\n");
}

}  // namespace

}  // namespace tenv_of_decl_test
