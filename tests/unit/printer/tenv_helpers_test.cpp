/*
 * Checks helpers that work on declarations, type environments and names. Several of them read
 * special environment entries, where a fixed key such as LIFTED_FCTS holds a list of names in the
 * variable list of a type scheme. The tests build such entries with withNames and then query them
 * through the predicates. An absent entry stops the program for lifted functions and constants but
 * answers false for globals.
 */
#include <gtest/gtest.h>

#include "fatal_text.h"
#include "printer/builtin_names.h"
#include "printer/gen_let.h"
#include "printer/global_flag.h"
#include "printer/mfun_info.h"
#include "printer/special_entries.h"
#include "printer/tenv_text.h"
#include "syntax/annotations.h"
#include "syntax/prim_env.h"
#include "type_terms.h"

namespace tenv_helpers_test {

using namespace typeterms;
using namespace TrafosAux;
using orvotest::fatalText;
using Typing::TEnv;
using Typing::TypeScheme;
namespace A = AbsSyn;

namespace {

A::ExpP id(const std::string& n) { return A::mkExp(A::IdE{n}); }
A::ExpP num(int64_t n) { return A::mkExp(A::IntE{n}); }
// One FunD is a single clause, so a function of several clauses appears as several declarations
// with the same name.
A::DeclP clause(const std::string& f, A::Exps params, A::ExpP body) {
  return A::mkDecl(A::FunD{f, std::move(params), std::move(body)});
}

TEST(AuxMFunInfo, GroupsClausesAfterOtherDeclarations) {
  A::DeclP f1 = clause("f", {num(0)}, num(1));
  A::DeclP c = A::mkDecl(A::ConstantD{"c", num(2)});
  A::DeclP g = clause("g", {}, num(3));
  A::DeclP f2 = clause("f", {id("n")}, id("n"));
  A::DeclP t = A::mkDecl(A::FunTypeD{"f", A::boolT()});
  // The constant and the type declaration come first in their old order, then one MFunD per
  // function. The clauses of f keep their order, 0 before n, although c and g stood between them.
  // The FunTypeD for f is no clause and is not merged.
  A::Decls expected{c, t, A::mkDecl(A::MFunD{"f", {{{num(0)}, num(1)}, {{id("n")}, id("n")}}}),
                    A::mkDecl(A::MFunD{"g", {{{}, num(3)}}})};
  EXPECT_EQ(auxMFunInfo({f1, c, g, f2, t}), expected);
  EXPECT_TRUE(auxMFunInfo({}).empty());
  EXPECT_EQ(auxMFunInfo({c, t}), (A::Decls{c, t}));
}

// The names go where a scheme keeps its quantified variables, and the type is only a filler.
TEnv withNames(const std::string& key, std::vector<TName> names) {
  return TEnv().insert(key, TypeScheme{std::move(names), nullT()});
}

TEST(SpecialEntries, LiftedFunctions) {
  TEnv env = withNames("LIFTED_FCTS", {mkIdName("f"), mkIdName("g")});
  EXPECT_TRUE(liftedFctsInTE(env, "g"));
  EXPECT_FALSE(liftedFctsInTE(env, "h"));
  // An entry with an empty list is a valid answer of false, while an absent entry stops the
  // program, as the next check shows.
  EXPECT_FALSE(liftedFctsInTE(withNames("LIFTED_FCTS", {}), "f"));
  EXPECT_EQ(fatalText([] { liftedFctsInTE(withNames("CONSTANTS", {mkIdName("f")}), "f"); }),
            "PANIC: boxify: LIFTED_FCTS not set in type env");
  // The search runs from the front and ends at a match. Looking for f never reaches Sym 2, but
  // looking for g passes f, meets the generated name and stops.
  TEnv generated = withNames("LIFTED_FCTS", {mkIdName("f"), mkSymName(2)});
  EXPECT_TRUE(liftedFctsInTE(generated, "f"));
  EXPECT_EQ(fatalText([&] { liftedFctsInTE(generated, "g"); }),
            "PANIC: liftedFctsInTE: generated name Sym 2 in LIFTED_FCTS");
}

TEST(SpecialEntries, Constants) {
  // Generated names are passed over here, so k is found behind Sym 1. The text "t1", the way a
  // generated type variable 1 prints, does not match Sym 1.
  TEnv env = withNames("CONSTANTS", {mkSymName(1), mkIdName("k")});
  EXPECT_TRUE(isConstInTE("k", env));
  EXPECT_FALSE(isConstInTE("t1", env));
  EXPECT_EQ(fatalText([] { isConstInTE("k", withNames("HASCONSTANTS", {mkIdName("k")})); }),
            "PANIC: isConstInTE: no special binding for CONSTANTS in TEnv");
}

// Each environment answers from its own entries, asked in any order.
TEST(SpecialEntries, ConstantsAndGlobalsOfSeveralEnvironments) {
  std::vector<TEnv> envs;
  for (const char* k : {"a", "b", "c"})
    envs.push_back(
        withNames("CONSTANTS", {mkIdName(k)}).insert("GLOBALS", TypeScheme{{mkIdName(k + std::string("f"))}, intTy()}));
  // The second round asks each environment again after the others have answered, so a result kept
  // from the wrong environment would show up. Environment 1, for example, must accept only "b" and
  // "bf".
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < envs.size(); ++i)
      for (size_t j = 0; j < envs.size(); ++j) {
        std::string k(1, static_cast<char>('a' + j));
        EXPECT_EQ(isConstInTE(k, envs[i]), i == j) << i << " " << k;
        EXPECT_EQ(isGlobalInTE(k + "f", envs[i]), i == j) << i << " " << k;
      }
  // Without a GLOBALS entry the answer is false and nothing stops, unlike isConstInTE without
  // CONSTANTS.
  EXPECT_FALSE(isGlobalInTE("af", TEnv()));
}

TEST(AuxListCaf, UserEntriesInKeyOrder) {
  const auto& prims = orvo::primEnvB(false);
  TEnv builtinsOnly = orvo::envFromList(prims);
  EXPECT_EQ(auxListCaf(builtinsOnly), "");
  EXPECT_EQ(auxListCaf(TEnv()), "");
  // The entries are inserted as zeta, id, q" and come out as id, q", zeta. The built-in entries
  // beneath them are left out, and the quote inside the key is escaped in the output.
  TEnv env = builtinsOnly.insert("zeta", TypeScheme{{}, intTy()})
                 .insert("id", TypeScheme{{mkIdName("a"), mkSymName(3)}, arrow(var("a"), var("a"))})
                 .insert("q\"", TypeScheme{{}, list(boolTy())});
  EXPECT_EQ(auxListCaf(env), "(\"id\",([Id \"a\",Sym 3],a->a))\n(\"q\\\"\",([],[bool]))\n(\"zeta\",([],int))\n");
}

TEST(MkGLetE, WrapsBindings) {
  A::ExpP body = A::setALex(id("x"), {2, 7});
  // Without bindings the body itself comes back, not a let with an empty list.
  EXPECT_TRUE(mkGLetE({}, body).same(body));
  A::ExpP let = mkGLetE({{"a", num(1)}, {"b", id("a")}}, body);
  const A::GLetE* g = A::as<A::GLetE>(let);
  ASSERT_NE(g, nullptr);
  // Each binding becomes a FunD0, in the order given. The let also takes over the source position
  // of its body, 2:7.
  EXPECT_EQ(g->decls, (A::Decls{A::mkDecl(A::FunD0{"a", num(1)}), A::mkDecl(A::FunD0{"b", id("a")})}));
  EXPECT_TRUE(g->body.same(body));
  EXPECT_EQ(A::getALex(let), "2:7");
}

TEST(BuiltinNames, Table) {
  struct Case {
    std::string name;
    bool vector, list;
  };
  // Names must match exactly, including case, so "Update" and the suffixed "vecdef.i" belong to
  // neither group. Only "update" is in both. The empty list "[]" is not a list builtin and is
  // recognised by isNilName alone.
  for (const Case& c : std::vector<Case>{{"vecdef", true, false},
                                         {"vecmake", true, false},
                                         {"vecmap", true, false},
                                         {"vecfoldr", true, false},
                                         {"unsafeUpdate", true, false},
                                         {"update", true, true},
                                         {":", false, true},
                                         {"@", false, true},
                                         {"length", false, true},
                                         {"append", false, true},
                                         {"++", false, true},
                                         {"Update", false, false},
                                         {"vecdef.i", false, false},
                                         {"[]", false, false}}) {
    EXPECT_EQ(isVectorBuiltin(c.name), c.vector) << c.name;
    EXPECT_EQ(isListBuiltin(c.name), c.list) << c.name;
  }
  EXPECT_TRUE(isNilName("[]"));
  EXPECT_FALSE(isNilName("[ ]"));
}

TEST(GlobalFlag, OnceSetStaysSet) {
  // Nothing here clears the flag again, so this check holds only if no earlier code in the same
  // process has set it.
  EXPECT_FALSE(globalFlagRef());
  setGlobalFlag();
  EXPECT_TRUE(globalFlagRef());
  setGlobalFlag();
  EXPECT_TRUE(globalFlagRef());
}

}  // namespace

}  // namespace tenv_helpers_test
