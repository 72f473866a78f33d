/*
 * Checks the helpers that split function types into arguments and result, and the texts made from
 * types for messages and scheme comments. A chain of arrows to the right counts as one function
 * with several arguments. The variants for optional schemes look at the type inside. Without a
 * scheme they stop, or give a placeholder or an empty text, depending on the helper.
 */
#include "printer/type_texts.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "printer/fun_types.h"
#include "syntax/type_text.h"
#include "type_terms.h"

namespace type_texts_test {

using namespace typeterms;
using namespace TrafosAux;
using orvotest::fatalText;
using Typing::TypeScheme;

namespace {

TEST(FunTypes, ArgumentAndResultTypes) {
  TypeP three = arrow(intTy(), arrow(boolTy(), arrow(charTy(), natTy())));
  EXPECT_EQ(argTypes(three), (std::vector{intTy(), boolTy(), charTy()}));
  EXPECT_TRUE(argTypes(intTy()).empty());
  EXPECT_TRUE(argTypes(var("a")).empty());
  // A function-typed argument is one argument.
  EXPECT_EQ(argTypes(arrow(arrow(intTy(), intTy()), intTy())), std::vector{arrow(intTy(), intTy())});
  EXPECT_EQ(resType(three), natTy());
  EXPECT_EQ(finalResultTy(three), natTy());
  // A type that is no function is its own final result, whereas resType stops on it.
  EXPECT_EQ(finalResultTy(intTy()), intTy());

  OptScheme m = TypeScheme{{mkIdName("a")}, three};
  EXPECT_EQ(argTypesOpt(m), argTypes(three));
  EXPECT_EQ(argTypesOptSafe("f", m), argTypes(three));
  EXPECT_EQ(resTypeOpts(m), natTy());
  EXPECT_EQ(resTypeOptPrime(m), natTy());
}

TEST(FunTypes, Stops) {
  EXPECT_EQ(fatalText([] { resType(list(intTy())); }), "PANIC: resType: not a function type: [int]");
  EXPECT_EQ(fatalText([] { argTypesOpt(std::nullopt); }), "PANIC: argTypesOpt: unknown type");
  // Unlike its neighbours, this message has no PANIC prefix, and it names the function whose type
  // is unknown.
  EXPECT_EQ(fatalText([] { argTypesOptSafe("g", std::nullopt); }), "argTypesOptSafe: unknown type for g");
  EXPECT_EQ(fatalText([] { resTypeOpts(std::nullopt); }), "PANIC: resTypeOpts: unknown type");
  EXPECT_EQ(fatalText([] { resTypeOptPrime(std::nullopt); }), "PANIC: resTypeOpt': unknown type");
  // The scheme is present here, so the stop comes from resType and carries its name.
  EXPECT_EQ(fatalText([] { resTypeOpts(TypeScheme{{}, intTy()}); }), "PANIC: resType: not a function type: int");
}

TEST(TypeTexts, MessageTexts) {
  TypeP f = arrow(intTy(), arrow(arrow(intTy(), boolTy()), natTy()));
  struct Case {
    TypeP t;
    std::string showTy, showTyOpt;
  };
  // showTy joins the arguments with commas and puts " ->" before the result, while showTyOpt also
  // writes a comma after the last argument. Neither puts parentheses around a function argument,
  // which showTyParen does.
  for (const Case& c : std::vector<Case>{
           {f, "int,int->bool ->nat", "int,int->bool, ->nat"},
           {arrow(var("a"), var("b")), "a ->b", "a, ->b"},
           {sized(TagKind::Tint, 16), "(int {size 16})", "(int {size 16})"},
           {list(fresh(2)), "[t2]", "[t2]"},
       }) {
    EXPECT_EQ(showTy(c.t), c.showTy);
    EXPECT_EQ(showTyOpt(TypeScheme{{}, c.t}), c.showTyOpt);
    // Compares two truth values, so it also demands that the text of a function type differs from
    // tyText.
    EXPECT_EQ(showTy(c.t) == TypeDefs::tyText(c.t), !asTarrow(c.t));
  }
  EXPECT_EQ(showTyOpt(std::nullopt), "{- no type -}");
  EXPECT_EQ(showTyParen(f), "int,(int ->bool), ->nat");
  EXPECT_EQ(fatalText([] { showTyParen(intTy()); }), "PANIC: resType: not a function type: int");
}

TEST(TypeTexts, Comments) {
  TypeP t = arrow(data("?list1int", {intTy()}), intTy());
  // The plain form prints the list type with its argument, the flat form only its name, which
  // already spells out the element.
  EXPECT_EQ(schemeComment("f", {{}, t}), "{- f :: (?list1int int)->int-}");
  EXPECT_EQ(flatSchemeCommentOpt("f", TypeScheme{{}, t}), "{- f :: ?list1int->int-}");
  EXPECT_EQ(flatSchemeCommentOpt("f", std::nullopt), "");
  // The angle brackets show that the type text comes from the function passed in.
  auto upper = [](const TypeP& ty) { return "<" + TypeDefs::tyText(ty) + ">"; };
  EXPECT_EQ(ppSchemeComment(upper, "g", TypeScheme{{}, intTy()}), "{- g :: <int>-}");
  EXPECT_EQ(ppSchemeComment(upper, "g", std::nullopt), "");
}

}  // namespace

}  // namespace type_texts_test
