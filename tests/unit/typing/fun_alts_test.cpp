/*
 * Checks tcFunAlts, which types the clauses of a function together and returns one function type
 * plus the clauses with types recorded. funType runs it in an environment where yes is a bool and
 * letter a char, and gives back the type as text or the error. Names outside that environment must
 * be bound by a clause's own patterns.
 */
#include "typing/fun_alts.h"

#include <gtest/gtest.h>

#include "checking.h"
#include "tree_builder.h"
#include "typing/tc.h"

namespace fun_alts_test {

using namespace tcterms;
namespace tr = orvotest::tree;
using AbsSyn::Clause;
using AbsSyn::ExpP;

namespace {

const TypeP boolT = base(TagKind::Tbool), charT = base(TagKind::Tchar);
const TEnv env = TEnv().insert("yes", scheme(boolT)).insert("letter", scheme(charT));

// The function type of the clauses, or the error.
std::string funType(const std::vector<Clause>& clauses, std::vector<Clause>* typed = nullptr) {
  // On an error or a fatal stop the lambda ends early, so type stays empty and typed keeps its old
  // content; the returned text is then the failure.
  std::string type;
  std::string r = outcome(env, {}, [&](TcM& m) {
    auto [t, cs] = tcFunAlts(m, clauses);
    type = tyText(t);
    if (typed) *typed = cs;
  });
  return r == "ok" ? type : r;
}

class FunAlts : public TcTest {};

// The first clause sets the number of arguments, and a shorter or longer clause is accepted.
// Surplus patterns add no argument and bind nothing, yet their names are looked up: yes passes, z
// is unknown. In "clauses agree" the first clause gives the result bool, and the second, returning
// its argument, makes the argument bool too.
TEST_F(FunAlts, Table) {
  ExpP x = tr::id("x"), y = tr::id("y");
  struct Case {
    const char* what;
    std::vector<Clause> clauses;
    std::string result;
  } cases[] = {
      {"one clause", {{{x}, x}}, "t0->t0"},
      {"no patterns", {{{}, tr::id("yes")}}, "bool"},
      {"clauses agree", {{{x}, tr::id("yes")}, {{y}, y}}, "bool->bool"},
      {"bodies differ",
       {{{x}, tr::id("yes", tr::at(2, 5))}, {{y}, tr::id("letter")}},
       "tc (roundabout 2:5 mismatching constructor names or arg-list lengths): can't unify: bool with char"},
      {"fewer patterns", {{{x, y}, x}, {{tr::id("z")}, tr::id("z")}}, "t0->t1->t0"},
      {"more patterns, extra one bound outside", {{{x}, x}, {{y, tr::id("yes")}, y}}, "t0->t0"},
      {"more patterns, extra one unbound",
       {{{x}, x}, {{y, tr::id("z")}, y}},
       "tc (roundabout ?:?): unknown identifier: z"},
      {"one clause's variables are not the next's", {{{x}, x}, {{y}, x}}, "tc (roundabout ?:?): unknown identifier: x"},
      {"no clauses", {}, "PANIC: tcFunAlts: a function without clauses"},
  };
  for (const Case& c : cases) {
    // The position in error texts outlasts a run, so it is reset to keep one case's 2:5 out of the
    // next.
    tcLocated("?:?");
    EXPECT_EQ(funType(c.clauses), c.result) << c.what;
  }
}

// The traced position 4:7 is that of the clause's body; the pattern has none.
TEST_F(FunAlts, TypedClausesAndTrace) {
  std::vector<Clause> typed;
  const std::vector<Clause> clauses{{{tr::id("x")}, tr::id("x", tr::at(4, 7))}};
  expectTrace([&] { funType(clauses); },
              ".. tc_lookup for hm_pat on x\n"
              "..  adding binding for var \"x\" -> t0\n"
              "............................ tc in FUN_ALTS at \"4:7\"\n");
  EXPECT_EQ(funType(clauses, &typed), "t0->t0");
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(recordedText(typed[0].first[0]), "t0");
  EXPECT_EQ(recordedText(typed[0].second), "t0");
}

// As-patterns bind their name at the type of their pattern, at any depth.
TEST_F(FunAlts, AsPatterns) {
  std::vector<Clause> typed;
  ExpP whole = tr::asE("p", tr::tuple({tr::id("x"), tr::id("y")}));
  // p takes the tuple's type, so returning p repeats (t1,t2) and adds no variable of its own.
  EXPECT_EQ(funType({{{whole}, tr::id("p")}}, &typed), "(t1,t2)->(t1,t2)");
  // This points into typed, which the next funType call overwrites, so it must not be used after
  // that.
  const auto* as = AbsSyn::as<AbsSyn::AsE>(typed[0].first[0]);
  ASSERT_TRUE(as);
  EXPECT_EQ(recordedText(typed[0].first[0]), "(t1,t2)");

  // q and x name the same component and share t1, which is why the result is (t1,t1) while y keeps
  // t2.
  ExpP nested = tr::tuple({tr::asE("q", tr::id("x")), tr::id("y")});
  EXPECT_EQ(funType({{{nested}, tr::tuple({tr::id("q"), tr::id("x")})}}, &typed), "(t1,t2)->(t1,t1)");
  const auto& parts = std::get<AbsSyn::TupleE>(typed[0].first[0]->v).components;
  ASSERT_TRUE(AbsSyn::as<AbsSyn::AsE>(parts[0]));
  EXPECT_EQ(recordedText(parts[0]), "t1");
}

}  // namespace

}  // namespace fun_alts_test
