// Parse errors, the order of effects, the actions' diagnostics and deep input.
#include <gtest/gtest.h>

#include "fatal_text.h"
#include "parser_test_support.h"
#include "parser_trees.h"
#include "syntax/fatal.h"

namespace parsertest::parser_errors_test {

std::string errorOf(const std::vector<Token>& tokens) {
  return orvotest::fatalText([&] { Parser::parseTokens(tokens); });
}
std::string errorOf(const std::string& text) { return errorOf(toks(text)); }

TEST(ParserErrors, Messages) {
  EXPECT_EQ(errorOf(""), "Parse error at end of file\n");
  EXPECT_EQ(errorOf("x = 1"), "Parse error at end of file\n");
  EXPECT_EQ(errorOf("x = 1 ; )"), "Parse error at line 1, column 9 (token Sym \")\")\n");
  EXPECT_EQ(errorOf("x = 1 ;\n  y = = 2 ;"), "Parse error at line 2, column 7 (token Sym \"=\")\n");
  EXPECT_EQ(errorOf("let"), "Parse error at line 1, column 1 (token Let)\n");
}

TEST(ParserErrors, TokensWithoutTerminalAreErrorsWhereverTheyStand) {
  for (TokenKind k : {TokenKind::Time, TokenKind::Bandwidth, TokenKind::TExact, TokenKind::TUnicode, TokenKind::TFixed,
                      TokenKind::View, TokenKind::Semi, TokenKind::Err}) {
    std::vector<Token> tokens = toks("x = f");
    tokens.push_back(Token{k, {6, 1, 7}, {}});
    EXPECT_EQ(errorOf(tokens), std::string("Parse error at line 1, column 7 (token ") + Tokens::kindName(k) + ")\n");
  }
  // Symbol tokens whose text is no symbol's: near ones too.
  for (const std::string& text : {std::string("!"), std::string(), std::string("(\0", 2), std::string("<<<")}) {
    std::vector<Token> tokens = toks("x =");
    tokens.push_back(Token{TokenKind::Sym, {4, 1, 5}, text});
    EXPECT_EQ(errorOf(tokens), "Parse error at line 1, column 5 (token " + Tokens::showToken(tokens.back()) + ")\n");
  }
}

TEST(ParserErrors, TokensArePulledOnlyAsNeeded) {
  // A source that fails after its fourth token: the syntax error at the
  // third token is reported, and the failing token is never asked for.
  std::vector<Token> tokens = toks("x = ) y");
  size_t pulled = 0;
  auto next = [&]() -> std::optional<Token> {
    if (pulled == 3) orvo::fatal("lexical error");
    return tokens[pulled++];
  };
  EXPECT_EQ(orvotest::fatalText([&] { Parser::parseModule(next); }),
            "Parse error at line 1, column 5 (token Sym \")\")\n");
  EXPECT_EQ(pulled, 3u);
  // The source's own error passes through unchanged.
  pulled = 0;
  tokens = toks("x = 1 ;");
  EXPECT_EQ(orvotest::fatalText([&] { Parser::parseModule(next); }), "lexical error");
}

TEST(ParserErrors, DiagnosticsComeAfterAcceptanceInSourceOrder) {
  // A syntax error wins over the actions' diagnostics.
  testing::internal::CaptureStderr();
  EXPECT_EQ(errorOf("program type T = vector 0 .. 3 of bool ; x"), "Parse error at end of file\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // The program warning comes first although its rule is reduced last;
  // warnings before the first error are written, nothing after it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(errorOf("program type T = vector 1 .. 3 of bool ;\ntype U = vector 2 .. 3 of bool ;\n"
                    "type V = vector 1 .. 3 of bool ;"),
            "Vectors must start at 1 - give a size rather than a range");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- WARNING: Parser: keyword \"program\" is deprecated\n\n"
            "-- WARNING: Parser: vector range is deprecated\n\n");
}

TEST(ParserErrors, DeepInputParses) {
  std::string program;
  for (int i = 0; i < 5000; ++i) program += "f" + std::to_string(i) + " x = x ;\n";
  EXPECT_EQ(decls(program).size(), 5000u);

  std::string elements = "0";
  for (int i = 1; i < 3000; ++i) elements += " , " + std::to_string(i);
  ExpP l = as<ExprD>(decls("expression [ " + elements + " ] ;").at(0))->exp;
  size_t n = 0;
  for (const ApE* cell = as<ApE>(l); cell->name == ":"; cell = as<ApE>(cell->args[1])) ++n;
  EXPECT_EQ(n, 3000u);
}

}  // namespace parsertest::parser_errors_test

namespace parsertest::parser_errors_test {

TEST(ParserErrors, SourceTextIsScannedAsTheParseGoes) {
  // The syntax error comes before the text that no token matches.
  EXPECT_EQ(orvotest::fatalText([] { Parser::parseSource("x = ) `"); }),
            "Parse error at line 1, column 5 (token Sym \")\")\n");
  EXPECT_EQ(orvotest::fatalText([] { Parser::parseSource("x = 1 ; `"); }), "lexical error");
  EXPECT_EQ(Parser::parseSource("f x = x + 1 ;").decls,
            Decls{mkDecl(FunD{"f", {id("x")}, ap("+", {id("x"), num(1)})})});
}

}  // namespace parsertest::parser_errors_test
