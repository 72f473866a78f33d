#include "frontend/token_cell.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace token_cell_test {

namespace {

using Parser::TokenCell;
using Tokens::Token;
using Tokens::TokenKind;

// Every token comes back as it went in, kept in place or on the heap, and
// through copies, moves and assignments.
TEST(TokenCell, KeepsEveryToken) {
  const int64_t big = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  const Token tokens[] = {
      {TokenKind::Sym, {5, 2, 3}, std::string("(")},
      {TokenKind::Sym, {0, 1, 1}, std::string("<<")},
      {TokenKind::Ide, {7, 1, 8}, std::string("x")},
      {TokenKind::Ide, {7, 1, 8}, std::string("long_name")},
      {TokenKind::CString, {1, 1, 2}, std::string("")},
      {TokenKind::Case, {9, 3, 1}, {}},
      {TokenKind::CInt, {9, 3, 1}, int64_t{-5}},
      {TokenKind::CTime, {9, 3, 1}, Tokens::TokAmount{3, "ms"}},
      {TokenKind::CChar, {4, 1, 5}, char32_t{0x1F600}},
      {TokenKind::Ide, {7, 1, 8}, std::string("six_ch")},
      {TokenKind::Ide, {7, 1, 8}, std::string("seven_c")},
      {TokenKind::CString, {1, 1, 2}, std::string("a\0b", 3)},
      // At and beyond the limits of the packed position.
      {TokenKind::Sym, {big, 1, 1}, std::string("(")},
      {TokenKind::Sym, {1, big, 1}, std::string(")")},
      {TokenKind::Ide, {4294967295, 16777215, 4095}, std::string("x")},
      {TokenKind::Ide, {4294967296, 1, 1}, std::string("x")},
      {TokenKind::Ide, {1, 16777216, 1}, std::string("x")},
      {TokenKind::Ide, {1, 1, 4096}, std::string("xyz")},
      {TokenKind::Sym, {1, 1, 10'000'000}, std::string("(")},
      {TokenKind::Case, {65536, 65536, 4095}, {}},
      // Past the wide layout's offset but within the narrow one's line and column.
      {TokenKind::Case, {big, 1, 4095}, {}},
      {TokenKind::CString, {big, 1, 2}, std::string()},
  };
  for (const Token& t : tokens) {
    TokenCell cell(t);
    EXPECT_EQ(static_cast<Token>(cell), t) << Tokens::showToken(t);
    TokenCell copy(cell);
    TokenCell moved(std::move(cell));
    EXPECT_EQ(static_cast<Token>(copy), t) << Tokens::showToken(t);
    EXPECT_EQ(static_cast<Token>(moved), t) << Tokens::showToken(t);
    TokenCell assigned(tokens[4]);
    assigned = copy;
    EXPECT_EQ(static_cast<Token>(assigned), t) << Tokens::showToken(t);
  }
}

}  // namespace

}  // namespace token_cell_test
