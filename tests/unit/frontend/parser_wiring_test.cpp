// Boxes, templates and the raw wiring forms.
#include <gtest/gtest.h>

#include "parser_test_support.h"
#include "parser_trees.h"

namespace parsertest::parser_wiring_test {

// Adds the closing semicolon and returns the first declaration, so a test text holds one
// declaration without its terminator.
DeclP decl(const std::string& text) { return decls(text + " ;").at(0); }

TEST(ParserBoxes, PortsBodiesAndHandlers) {
  // With no ports, bounds, handlers or inner declarations, each of those parts is empty, and a
  // body without "fair" is an UnfairB.
  DeclP bare = decl("box b match x -> x");
  EXPECT_EQ(bare, mkDecl(BoxD{"b", {}, {}, {}, UnfairB{{Match{id("x"), id("x")}}, std::nullopt, {}, {}}, {}}));
  EXPECT_EQ(lexPos(as<BoxD>(bare)->annots), LineCol(1, 1));
  // An empty port list may be the single token "()" or the two tokens "(" and ")". Both equal
  // leaving the list out, and the closing "end" is optional here. The trees compare equal although
  // their positions differ.
  EXPECT_EQ(decl("box b in () out ( ) match x -> x end"), bare);
  EXPECT_EQ(as<BoxD>(decl("box b in x :: int 32 match x -> x"))->inputs,
            (std::vector<PortGroup>{PortGroup{{"x"}, int32()}}));
  // Names separated by commas share the type that follows them, so a and b form one group and c
  // starts another.
  EXPECT_EQ(as<BoxD>(decl("box b in ( a , b :: bool , c :: char ) match x -> x"))->inputs,
            (std::vector<PortGroup>{PortGroup{{"a", "b"}, boolT()}, PortGroup{{"c"}, charT()}}));

  // Every optional part appears once, in the order the grammar is exercised: ports, handled
  // exceptions, bounds, fair rules, handlers, then inner declarations up to "end".
  DeclP full = decl(
      "template t in a :: bool out b :: bool handles E , F within 5ms , 64KB ( 1KB ) fair a -> a |"
      " _ -> * handle E x -> x | F y -> y boxes f = 1 ; g = 2 ; end");
  // The amounts are stored as time, space, and the space given in parentheses.
  Bounds bound = orvo::Rc<BoundAmounts>(BoundAmounts(Amount{5, "ms"}, Amount{64, "KB"}, Amount{1, "KB"}));
  EXPECT_EQ(full, mkDecl(TemplateD{"t",
                                   {PortGroup{{"a"}, boolT()}},
                                   {PortGroup{{"b"}, boolT()}},
                                   {"E", "F"},
                                   FairB{{Match{id("a"), id("a")}, Match{mkExp(WildE{}), mkExp(NoMatchE{})}},
                                         bound,
                                         {Handler{"E", id("x"), id("x")}, Handler{"F", id("y"), id("y")}},
                                         {mkDecl(FunD{"f", {}, num(1)}), mkDecl(FunD{"g", {}, num(2)})}},
                                   {}}));
}

TEST(ParserBoxes, BoundsFillTheirComponents) {
  // std::get throws if the body is not an UnfairB, so these texts must not say "fair".
  auto bounds = [](const std::string& w) {
    return std::get<UnfairB>(*as<BoxD>(decl("box b within " + w + " match x -> x"))->body).bounds;
  };
  EXPECT_EQ(bounds("5ms"), (Bounds{orvo::Rc<BoundAmounts>(BoundAmounts(Amount{5, "ms"}, std::nullopt, std::nullopt))}));
  EXPECT_EQ(bounds("5ms , 2KB"), (Bounds{orvo::Rc<BoundAmounts>(BoundAmounts(Amount{5, "ms"}, Amount{2, "KB"}, std::nullopt))}));
  // The unit decides which component is filled: a lone space amount goes to the second place and
  // leaves the time empty.
  EXPECT_EQ(bounds("2KB"), (Bounds{orvo::Rc<BoundAmounts>(BoundAmounts(std::nullopt, Amount{2, "KB"}, std::nullopt))}));
  EXPECT_EQ(bounds("2KB ( 1KB )"), (Bounds{orvo::Rc<BoundAmounts>(BoundAmounts(std::nullopt, Amount{2, "KB"}, Amount{1, "KB"}))}));
}

TEST(ParserWiring, RawWiringForms) {
  // Two link lists make a wire, while a single list, as in the next case, makes a macro
  // application.
  EXPECT_EQ(decl("wire w ( a , b ) ( c )"), mkDecl(RawWireD{wn("w"), {plain("a"), plain("b")}, {plain("c")}}));
  EXPECT_EQ(decl("wire w ( a )"), mkDecl(RawWireMacAppD{wn("w"), {plain("a")}}));
  // A bare name serves as a list of one link, and the empty first list still counts as a list.
  EXPECT_EQ(decl("wire w () a"), mkDecl(RawWireD{wn("w"), {}, {plain("a")}}));
  EXPECT_EQ(decl("wire p . x to q . y"), mkDecl(RawSingleWireD{dotted("p", "x"), dotted("q", "y")}));
  EXPECT_EQ(decl("replicate a as b"), mkDecl(RawReplD{wn("a"), wn("b"), std::nullopt}));
  EXPECT_EQ(decl("replicate a as b * 4"), mkDecl(RawReplD{wn("a"), wn("b"), num(4)}));
  EXPECT_EQ(decl("macro m x y = x + y"), mkDecl(MacroD{"m", {"x", "y"}, ap("+", {id("x"), id("y")})}));
  // An index in braces belongs to the name before it, so the first 2 is the index of b and the
  // second its initial value.
  EXPECT_EQ(decl("initial w ( a = 1 , b { 2 } = 2 )"),
            mkDecl(RawInitialD{wn("w"), {{wn("a"), num(1)}, {IndexedName{"b", num(2)}, num(2)}}}));
  // The expected macro holds parameter names only: "initial 0" and "trace" do not appear in its
  // tree.
  EXPECT_EQ(decl("wire m ( x initial 0 , y trace ) = wire w ( x ) ( y )"),
            mkDecl(RawWireMacD{"m", {"x", "y"}, mkDecl(RawWireD{wn("w"), {plain("x")}, {plain("y")}})}));
}

TEST(ParserWiring, NamesLoopsAndLinkProperties) {
  // An index may stand without a name, which leaves the name empty. The index of the link is a
  // full expression.
  EXPECT_EQ(
      decl("wire { i } ( w { i + 1 } )"),
      mkDecl(RawWireMacAppD{IndexedName{"", id("i")}, {MStreamL{IndexedName{"w", ap("+", {id("i"), num(1)})}, {}}}}));
  DeclP body = mkDecl(RawWireMacAppD{wn("w"), {plain("a")}});
  // Returns just the exception list of a loop whose bounds and body stay the same.
  auto loop = [&](const std::string& except) {
    return as<ForWireD>(decl("for i = 1 to 4 " + except + " wire w ( a )"))->extra;
  };
  EXPECT_EQ(decl("for i = 1 to 4 wire w ( a )"), mkDecl(ForWireD{"i", num(1), num(4), std::nullopt, body}));
  // A single exception gives the same one-element list with or without parentheses; leaving out
  // "except" gives nullopt, not an empty list.
  EXPECT_EQ(loop("except e"), (std::optional<Exps>{Exps{id("e")}}));
  EXPECT_EQ(loop("except ( e )"), (std::optional<Exps>{Exps{id("e")}}));
  EXPECT_EQ(loop("except ( e1 , e2 )"), (std::optional<Exps>{Exps{id("e1"), id("e2")}}));
  // Properties keep their written order. Here "within" follows a timeout amount and so is a
  // property of the link, unlike in the next case.
  EXPECT_EQ(decl("wire w ( a trace initial 0 timeout 5ms within 2ms )"),
            mkDecl(RawWireMacAppD{
                wn("w"), {plain("a", {LPTrace{}, LPInitial{num(0)}, LPTimeout{{5, "ms"}}, LPWithin{{2, "ms"}}})}}));
  // After "initial", within continues the expression.
  EXPECT_EQ(decl("wire w ( a initial 0 within 5ms )"),
            mkDecl(RawWireMacAppD{
                wn("w"), {plain("a", {LPInitial{mkExp(WithinE{num(0), mkExp(TimeE{{5, "ms"}}), std::nullopt})}})}}));
}

TEST(ParserWiring, DottedWireMacroParameterIsAnError) {
  // The dotted parameter is accepted as a link and then reported by name. Recording the parse
  // makes that error available as a diagnostic, and exactly one is expected.
  Parser::Parsed p = recorded("wire m ( p . x , y ) = wire w ( y ) ;");
  ASSERT_EQ(p.diagnostics.size(), 1u);
  EXPECT_TRUE(p.diagnostics[0].isError);
  EXPECT_EQ(p.diagnostics[0].text, "wiring macro m: parameter p.x is not a plain name");
}

}  // namespace parsertest::parser_wiring_test
