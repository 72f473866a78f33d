/*
 * Checks the exact text the pretty printer gives for functions, boxes and match lists when a type
 * environment supplies the types. A constant environment holds f, inc and the argument name made
 * for inc, and the successful cases print mainly against it. The failure cases build a smaller
 * environment in which a name is absent or has a type of the wrong shape. Expected strings spell
 * out trailing spaces and newlines too, so a change of layout alone makes a comparison fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "pp_fixture.h"
#include "tree_builder.h"
#include "type_terms.h"

namespace pp_typed_test {

namespace {

using namespace orvotest::tree;
using namespace pptest;
using orvotest::fatalText;
namespace tt = typeterms;

// Curried as int -> (bool -> int), which the printer flattens to (int, bool -> int). Patterns take
// their types from left to right, so the first gets int and the second bool.
const TypeDefs::TypeP fty = tt::arrow(tt::intTy(), tt::arrow(tt::boolTy(), tt::intTy()));
const TypeDefs::TypeP bundle = tt::tuple({tt::intTy()});
// The box argument has its own entry beside the arrow type of inc: the val line of a box text
// comes from it, and without it the UNKNOWN comment is printed.
const Typing::TEnv env = envOf({{"f", fty}, {"inc", tt::arrow(bundle, bundle)}, {"?_inc_arg_00", tt::intTy()}});

TEST(PrettyTyped, FunctionsWithTheirTypes) {
  // The signature keeps the full type even when a clause has fewer patterns than the arrow has
  // arguments. With three patterns against two arguments, a gets int, b gets bool and c does not
  // appear in the text.
  const std::vector<std::pair<std::vector<Clause>, std::string>> cases = {
      {{{{id("x"), boolE(true)}, id("x")}, {{id("x"), boolE(false)}, num(0)}},
       "f :: (int, bool -> int) (x  :: int)  (true  :: bool) =\nx \n"
       "f :: (int, bool -> int) (x  :: int)  (false  :: bool) =\n0 "},
      {{{{}, num(1)}, {{id("x")}, num(2)}}, "f :: (int, bool -> int) =\n1 \nf :: (int, bool -> int) (x  :: int) =\n2 "},
      {{{{id("a"), id("b"), id("c")}, num(1)}}, "f :: (int, bool -> int) (a  :: int)  (b  :: bool) =\n1 "},
      {{}, ""},
  };
  for (const auto& [clauses, text] : cases)
    EXPECT_EQ(Pretty::renderDoc(Pretty::ppPrimemfundWithType(env, "f", clauses)), text);
  // A value binding, as the front end leaves a let's bindings, needs no type.
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppPrimemfundWithType(Typing::TEnv(), "v", {{{}, num(1)}})), "v = 1 ");
  // The clause list is empty, yet the missing type is still fatal, so an empty list does not
  // excuse a function from having an entry. The message ends with the environment that was
  // searched.
  EXPECT_EQ(fatalText([] {
              Pretty::ppPrimemfundWithType(envOf({{"g", tt::intTy()}}), "f", {});
            }),
            "PANIC: pp'mfundWithType: unknown type of function 'f'\ng :: ([],int)");
  // An entry alone is not enough: int is no arrow, so there are no argument types to hand to
  // patterns.
  EXPECT_EQ(fatalText([] {
              Pretty::ppPrimemfundWithType(envOf({{"f", tt::intTy()}}), "f", {});
            }),
            "PANIC: pp'mfundWithType: illegal type of function 'f' :: int");
  EXPECT_EQ(shown(mkDecl(MFunD{"f", {{{id("y")}, num(3)}}}), env), "f :: (int, bool -> int) (y  :: int) =\n3 ");
}

TEST(PrettyTyped, BoxesWithTheirTypes) {
  const auto boxText = [](const DeclP& b, const Typing::TEnv& e) { return shown(b, e); };
  const std::string head =
      "-- box inc: 1 matches with first match against x<<Nothing>>\n{- inc ::  (int) ->(int)-}  \n"
      "val ?_inc_arg_00 ::  int\nbox inc\n";
  EXPECT_EQ(boxText(box("inc", unfair({{id("x"), id("e")}}), ports({{"i"}}), ports({{"o"}})), env),
            head + "in (i :: ?wire1int)\nout (o :: ?wire1int)\nmatch\nx  ->\n  e \n ");
  // typedShown adds a type suffix after the pattern, the result and the box itself, where shown
  // leaves bare names.
  EXPECT_EQ(typedShown(box("inc", unfair({{id("x"), id("e")}}), ports({{"i"}}), ports({{"o"}})), env),
            "-- box inc: 1 matches with first match against x<<Nothing>>\n{- inc ::  (int) ->(int)-}  \n"
            "val ?_inc_arg_00 ::  int\nbox inc\nin (i :: ?wire1int)\nout (o :: ?wire1int)\nmatch\n"
            "x <<Nothing>> ->\n  e <<Nothing>>\n <<Nothing>>");
  // Names not matching the wires in number give numbered names.
  EXPECT_EQ(boxText(box("inc", unfair({{tuple({id("x"), id("y")}), id("e")}}), ports({{"i", "j"}}), {}), env),
            "-- box inc: 1 matches with first match against x<<Nothing>>\n"
            "{- inc ::  (int) ->(int)-}  \nval ?_inc_arg_00 ::  int\nbox inc\nin (?arg_11 :: ?wire1int)\n"
            "out (?res_11 :: ?wire1int)\nmatch\nx   y  ->\n  e \n ");
  // An undefined first pattern leaves the pattern lines out; no rules, and
  // no argument type.
  const Typing::TEnv noArg = envOf({{"inc", tt::arrow(bundle, tt::tuple({}))}});
  // The first rule decides for all: z in the second rule is defined, yet its pattern is left out
  // too.
  EXPECT_EQ(boxText(box("inc", fair({{mkExp(UndefE{}), id("e")}, {id("z"), id("g")}}), ports({{"i"}})), noArg),
            "-- box inc: 2 matches with first match against ?<<Nothing>>\n{- inc ::  (int) ->()-}  \n"
            "{-UNKNOWN type for box argument ?_inc_arg_00-}\nbox inc\nin (i :: ?wire1int)\nout\nmatch\n  e \n  g \n ");
  EXPECT_EQ(boxText(box("inc", unfair({}), ports({{"i"}})), noArg),
            "-- box inc: 0 matches with first match against \n{- inc ::  (int) ->()-}  \n"
            "{-UNKNOWN type for box argument ?_inc_arg_00-}\nbox inc\nin (i :: ?wire1int)\nout\nmatch\n ");
  // With no environment and with a non-arrow entry the printer stops in two different functions,
  // as the prefixes show. An int entry counts as unknown here, while the function printer calls it
  // illegal.
  EXPECT_EQ(fatalText([] { Pretty::pp(box("b", unfair({}))); }), "PANIC: showBoxWithType: unknown type for box b");
  EXPECT_EQ(fatalText([] {
              shown(box("b", unfair({})), envOf({{"b", tt::intTy()}}));
            }),
            "PANIC: pp'BoxWithType: unknown type for box b");
}

TEST(PrettyTyped, Matches) {
  // The bar stands between two rules, so a single rule has none. Patterns get parentheses here,
  // unlike the bare x in the box texts.
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppMatches(Typing::TEnv(), {{{id("p")}, id("e1")}, {{id("q")}, id("e2")}})),
            "(p ) ->\n  e1  \n     |\n(q ) ->\n  e2 ");
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppMatches(Typing::TEnv(), {{{}, id("e")}})), "->\n  e ");
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppMatches(Typing::TEnv(), {})), "");
  EXPECT_EQ(shown(Clause{{id("a"), id("b"), id("c")}, id("e")}), "(a )  (b )  (c ) ->\n  e ");
  EXPECT_EQ(shown(Match{id("a"), id("e")}), "(a ) ->\n  e ");
  EXPECT_EQ(Pretty::renderDoc(Pretty::ppTypedPairs({})), "");
}

}  // namespace

}  // namespace pp_typed_test
