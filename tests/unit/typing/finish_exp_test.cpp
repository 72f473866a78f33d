/*
 * Checks finishExpTypes, which rewrites the types recorded in an expression under the current
 * substitution and, with the debug switch on, reports applications whose operand types are still
 * open. finish runs it with t0 := int and returns the new tree with the text written to standard
 * error. Tests of the result read types back with typeAt; those of the application check go
 * through expectVerdicts, which keeps just the verdict lines. typeDefectLevel, which grades how
 * open a type is, has a table of its own.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "syntax/annotations.h"
#include "checking.h"
#include "tree_builder.h"
#include "typing/finish_types.h"

namespace finish_exp_test {

using namespace tcterms;
namespace tr = orvotest::tree;
using AbsSyn::ExpP;

namespace {

const TypeP intT = sized(TagKind::Tint, 32);

ExpP withType(const ExpP& e, const TypeP& t) { return AbsSyn::setAType(e, t); }
// The expression must have a recorded type, as the optional is dereferenced without a test.
TypeP typeAt(const ExpP& e) { return *AbsSyn::getAType(e); }

// The expression finished under the substitution t0 := int (t0 the first
// fresh variable), with what it wrote on standard error.
struct Finished {
  ExpP exp;
  std::string err;
};
// saved becomes the state's saved substitution, apart from the current one with t0. Since out
// starts as e, a run that fails before the assignment returns the input unchanged.
Finished finish(const ExpP& e, TSubst saved = {}) {
  ExpP out = e;
  std::string err = cerrOf([&] {
    runTc({}, {}, [&](TcM& m) {
      tcSetSubst(m, TSubst().insert(mkSymName(0), intT));
      tcSetField3(m, saved);
      out = finishExpTypes(m, e);
    });
  });
  return {out, err};
}

// With the debug switch on, the verdict lines of the application check
// are exactly the expected ones.
void expectVerdicts(const ExpP& e, const std::string& expected, TSubst saved = {}) {
  // finish has to run inside this call, where the debug switch is on. Its captured text is
  // filtered for "poorly", which matches both "poorly typed" and "poorly sized", and written out
  // again for the comparison.
  expectTrace(
      [&] {
        std::istringstream in(finish(e, saved).err);
        for (std::string line; std::getline(in, line);)
          if (line.find("poorly") != std::string::npos) std::cerr << line << "\n";
      },
      expected);
}

TEST(FinishExpTypes, TypesUnderTheCurrentSubstitution) {
  Finished f = finish(withType(tr::num(1), fresh(0)));
  EXPECT_EQ(typeAt(f.exp), intT);
  Finished bare = finish(tr::num(1));
  EXPECT_EQ(typeAt(bare.exp), nullT());
  EXPECT_EQ(bare.err, "-- WARNING: no HM type inferred; using nullT as type\n");
}

// A verdict needs an operator with exactly two operands, or length with an argument; the same open
// t5 passes unreported with one or three operands, or under f or vecmap. The substitution is
// applied first, so an operand of type t0 counts as int. An unknown vector size is a warning,
// other open operand types are errors.
TEST(FinishExpTypes, ApplicationCheckReportsOpenOperandTypes) {
  const TypeP openVec = mkTcon(TagKind::Tvector, {fresh(7), intT});
  auto ap = [](std::string f, AbsSyn::Exps args, TypeP t) {
    return withType(tr::ap(std::move(f), std::move(args), tr::at(3, 4)), t);
  };
  auto x = [](TypeP t) { return withType(tr::id("x"), t); };
  struct Case {
    const char* what;
    ExpP e;
    std::string verdict;
  } cases[] = {
      {"known operands", ap("+", {x(intT), x(intT)}, intT), ""},
      {"operand bound by the substitution", ap("+", {x(fresh(0)), x(intT)}, intT), ""},
      {"open operand", ap("+", {x(fresh(5)), x(intT)}, intT),
       "3:4-- ERROR: poorly typed,  ApE  +::(t5,(int {size 32}))->(int {size 32})\n"},
      {"min counts as an operator", ap("min", {x(fresh(5)), x(intT)}, intT),
       "3:4-- ERROR: poorly typed,  ApE  min::(t5,(int {size 32}))->(int {size 32})\n"},
      {"open vector size", ap("length", {x(openVec)}, intT),
       "3:4-- WARNING: poorly sized,  ApE  length::(vector t7 of (int {size 32}))->(int {size 32})\n"},
      {"known vector size", ap("length", {x(vec(4, intT))}, intT), ""},
      {"length without arguments", ap("length", {}, fresh(5)), ""},
      {"one operand", ap("-", {x(fresh(5))}, intT), ""},
      {"three operands", ap("+", {x(fresh(5)), x(intT), x(intT)}, intT), ""},
      {"never checked", ap("vecmap", {x(fresh(5)), x(openVec)}, fresh(6)), ""},
      {"not an operator", ap("f", {x(fresh(5)), x(intT)}, intT), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectVerdicts(c.e, c.verdict);
  }
}

// t6 is bound in the saved substitution and not in the current one, so the nat in the message
// shows where the result type is read from. The application has no position, which prints as
// "?:?".
TEST(FinishExpTypes, CheckedResultUsesTheSavedSubstitution) {
  ExpP e = withType(tr::ap("*", {withType(tr::id("x"), fresh(5)), withType(tr::id("y"), intT)}), fresh(6));
  expectVerdicts(e, "?:?-- ERROR: poorly typed,  ApE  *::(t5,(int {size 32}))->nat\n",
                 TSubst().insert(mkSymName(6), natTy()));
}

// Level 0 is a type without variables, 1 a vector whose size alone is open, and 2 any other open
// type. The milder level needs both vector arguments: a vector with the single argument t1 is at
// 2, as is an open element type.
TEST(TypeDefectLevel, Table) {
  struct Case {
    TypeP t;
    int level;
  } cases[] = {
      {intT, 0},
      {fresh(1), 2},
      {arrow(intT, fresh(1)), 2},
      {mkTcon(TagKind::Tvector, {fresh(1), intT}), 1},
      {mkTcon(TagKind::Tvector, {fresh(1), fresh(2)}), 2},
      {vec(3, intT), 0},
      {mkTcon(TagKind::Tvector, {fresh(1)}), 2},
      {mkTcon(TagKind::Tint, {fresh(1)}), 2},
      {tuple({}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(typeDefectLevel(c.t), c.level) << tyText(c.t);
}

// The scrutinee and the rule's result become int, but the pattern is kept as the same node, with
// t0 still in it.
TEST(FinishExpTypes, WhatIsVisited) {
  ExpP pat = withType(tr::id("p"), fresh(0));
  ExpP inner = withType(tr::id("y"), fresh(0));
  ExpP e = tr::caseE(withType(tr::id("s"), fresh(0)), {{pat, withType(tr::id("b"), fresh(0))}});
  ExpP done = finish(withType(e, fresh(0))).exp;
  const auto& c = std::get<AbsSyn::CaseE>(done->v);
  EXPECT_EQ(typeAt(c.scrutinee), intT);
  EXPECT_TRUE(c.rules[0].first.same(pat));
  EXPECT_EQ(typeAt(c.rules[0].second), intT);

  // The arguments of an ApETC are not visited: the same node comes back although its t0 could be
  // resolved.
  ExpP call = finish(withType(tr::apTC("f", 0, 0, {inner}), fresh(0))).exp;
  const auto& tail = std::get<AbsSyn::ApETC>(call->v);
  EXPECT_TRUE(tail.args[0].same(inner));
}

// The trace fixes the visit as the whole let, then its body b, then the declared value a. Types
// are printed before substitution, so the second, untraced run is what shows that the
// declaration's body really became int.
TEST(FinishExpTypes, LetBodyBeforeItsDeclarations) {
  ExpP e =
      withType(tr::let({tr::fun0("v", withType(tr::id("a"), fresh(0)))}, withType(tr::id("b"), fresh(0))), fresh(0));
  expectTrace([&] { std::cerr << finish(e).err; },
              "WARNING: applying 'typeof' to expression 'let v = a<<Just t0>> in b<<Just t0>><<Just t0>>': t0\n"
              "WARNING: applying 'typeof' to expression 'b<<Just t0>>': t0\n"
              "WARNING: applying 'typeof' to expression 'a<<Just t0>>': t0\n");
  ExpP done = finish(e).exp;
  const auto& let = std::get<AbsSyn::LetE>(done->v);
  EXPECT_EQ(typeAt(std::get<AbsSyn::FunD0>(let.decls[0]->v).body), intT);
}

}  // namespace

}  // namespace finish_exp_test
