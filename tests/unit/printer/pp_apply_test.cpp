/*
 * Checks how the printer renders function applications, both ordinary and tail calls, against a
 * typing environment. Each case builds a tree, renders it with shown or typedShown and compares
 * the whole string, blanks included. The marker behind the function name follows from comparing
 * the number of arguments with the arity of the function's type. Some expectations also depend on
 * process-wide switches, which the tests turn on and do not turn off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "pp_fixture.h"
#include "printer/global_flag.h"
#include "syntax/state.h"
#include "tree_builder.h"

namespace pp_apply_test {

namespace {

using namespace orvotest::tree;
using namespace pptest;
using orvotest::fatalText;
namespace tt = TypeDefs;

// The arity is 2 for f, Cons and +, 1 for the empty name and 0 for k. Names that are absent, such
// as g, Nil and -, take the path for an unknown type.
const Typing::TEnv env = envOf({{"f", tt::mkArrowTy({tt::intTy(), tt::intTy()}, tt::intTy())},
                                {"Cons", tt::mkArrowTy({tt::intTy(), tt::intTy()}, tt::intTy())},
                                {"k", tt::intTy()},
                                {"", tt::mkArrowTy({tt::intTy()}, tt::intTy())},
                                {"+", tt::mkArrowTy({tt::intTy(), tt::intTy()}, tt::intTy())}});

TEST(PrettyApply, MarksTheArity) {
  const ExpP x = id("x"), y = id("y"), z = id("z");
  // With f of arity 2, two arguments give $$, one gives $< and three give $>. A constructor with
  // all its arguments has no marker. A binary operator goes between its first two operands, and
  // the third operand of +.i is not shown.
  const std::vector<std::pair<ExpP, std::string>> cases = {
      {ap("+", {id("a"), id("b")}), "(a  + b ) "},
      {ap("+.i", {id("a"), id("b"), id("c")}), "(a  +.i b ) "},
      {ap("f", {x, y}), "(f $$ x   y ) "},
      {ap("Cons", {x, y}), "(Cons  x   y ) "},
      {ap("Cons", {x}), "(Cons $< x ) "},
      {ap("f", {x}), "(f $< x ) "},
      {ap("f", {x, y, z}), "(f $> x   y   z ) "},
      {ap("k", {x}), "(k $> x ) "},
      {ap("g", {x, y}), "g $$ x   y  {-potential h-o fct-}"},
      {ap("Nil", {x}), "Nil $$ x  {-potential h-o fct-}"},
      {ap("f", {}), "f $<"},
      {ap("+", {x}), "(+ $< x ) "},
      {ap("-", {x}), "- $$ x  {-potential h-o fct-}"},
      {ap("", {x}), "( $$ x ) "},
  };
  for (const auto& [e, text] : cases) EXPECT_EQ(shown(e, env), text) << ShowAnnot::ashow(e);
  // Without an environment f has no type, so even a full call gets the remark for unknown
  // functions.
  EXPECT_EQ(shown(ap("f", {x, y})), "f $$ x   y  {-potential h-o fct-}");
  const Annots i = intAnnot();
  EXPECT_EQ(typedShown(ap("f", {id("x", i), id("y", i)}, i), env),
            "(f $$ x <<Just int>>  y <<Just int>>) <<Just int>>");
}

TEST(PrettyApply, TailCallsShowTheFlag) {
  const Annots i = intAnnot();
  const ExpP call = apTC("f", 0, 0, {id("x"), id("y")}, i);
  // The flag may already be set when this test starts, so the marker of a full call is read from
  // it rather than fixed.
  const std::string full = TrafosAux::globalFlagRef() ? "$$" : "$!";
  EXPECT_EQ(shown(call, env), "(f " + full + " x   y  )");
  EXPECT_EQ(typedShown(apTC("f", 0, 0, {id("x", i), id("y", i)}, i), env),
            "(f " + full + " x <<Just int>>  y <<Just int>> <<Just int>>)");
  EXPECT_EQ(shown(apTC("k", 0, 0, {}, i), env), "(k " + full + " )");
  EXPECT_EQ(shown(apTC("Cons", 0, 0, {id("x"), id("y")}, i), env), "(Cons  x   y  )");
  // Too few or too many arguments keep their own markers whatever the state of the flag.
  EXPECT_EQ(shown(apTC("f", 0, 0, {id("x")}, i), env), "(f $< x  )");
  EXPECT_EQ(shown(apTC("f", 0, 0, {id("x"), id("y"), id("z")}, i), env), "(f $> x   y   z  )");
  // Has to come after the checks that use full, which was computed from the earlier state.
  TrafosAux::setGlobalFlag();
  EXPECT_EQ(shown(call, env), "(f $$ x   y  )");

  // A tail call needs a known type: where an ordinary application of g prints with a remark, this
  // one is fatal.
  EXPECT_EQ(fatalText([&] { shown(apTC("g", 0, 0, {}, i), env); }),
            "argTypesOptSafe: unknown type for g in pp' of an ApETC");
  EXPECT_EQ(fatalText([&] { shown(apTC("g", 0, 0, {id("x")}), env); }),
            "PANIC: unknown type of function g in fct app '" + ShowAnnot::ashow(apTC("g", 0, 0, {id("x")})) + "'");
}

TEST(PrettyApply, EmptyArgumentListIsReportedOnlyWithDebug) {
  const ExpP e = ap("f", {}, at(3, 4));
  // The quiet run has to precede setDebugSwitch, as nothing here switches debug off again.
  testing::internal::CaptureStderr();
  shown(e, env);
  const std::string quiet = testing::internal::GetCapturedStderr();
  orvo::setDebugSwitch();
  testing::internal::CaptureStderr();
  EXPECT_EQ(shown(e, env), "f $<");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC at \"3:4\": found ApE with empty argument list; this should be an IdE instead! '" +
                ShowAnnot::ashow(e) + "'\n");
  EXPECT_EQ(quiet, "");
}

// The empty list is the parser's application of "[]" without arguments: no
// fault to report, even with debug.
TEST(PrettyApply, EmptyListIsNoFault) {
  // With debug off the empty output below would prove nothing.
  orvo::setDebugSwitch();
  testing::internal::CaptureStderr();
  EXPECT_EQ(shown(ap("[]", {}, at(3, 4)), env), "[] $<");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

}  // namespace pp_apply_test
