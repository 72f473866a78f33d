/*
 * Checks the text showToken gives for a token: the name of its kind, then its value if it has one,
 * with strings and characters quoted and escaped.
 */
#include "frontend/token.h"

#include <gtest/gtest.h>

namespace token_test {

using namespace Tokens;

TEST(ShowToken, Displays) {
  struct Case {
    Token token;
    std::string display;
  } cases[] = {
      {{TokenKind::Where, {}, {}}, "Where"},
      {{TokenKind::Semi, {}, {}}, "Semi"},
      {{TokenKind::Err, {}, {}}, "Err"},
      {{TokenKind::Sym, {}, std::string(";")}, R"(Sym ";")"},
      {{TokenKind::Op, {}, std::string("+.i")}, R"(Op "+.i")"},
      {{TokenKind::CString, {}, std::string("x (y)")}, R"-(CString "x (y)")-"},
      {{TokenKind::CChar, {}, char32_t('\'')}, R"(CChar '\'')"},
      {{TokenKind::CInt, {}, int64_t(-5)}, "CInt (-5)"},
      {{TokenKind::CWord, {}, int64_t(31)}, "CWord 31"},
      {{TokenKind::CFloat, {}, 0.05f}, "CFloat 5.0e-2"},
      {{TokenKind::CFloat, {}, -1.5f}, "CFloat (-1.5)"},
      {{TokenKind::CTime, {}, TokAmount{5, "ms"}}, R"(CTime (5,"ms"))"},
      {{TokenKind::CSpace, {}, TokAmount{-1, "KB"}}, R"(CSpace (-1,"KB"))"},
  };
  // A negative number standing alone is put in parentheses, as in CInt (-5), but inside a pair it
  // is not, as in (-1,"KB"). The float 0.05 comes out in scientific form, 5.0e-2.
  for (const Case& c : cases) EXPECT_EQ(showToken(c.token), c.display);
}

TEST(ShowToken, PositionIsNotShown) {
  Token t{TokenKind::Ide, {12, 3, 4}, std::string("x")};
  EXPECT_EQ(showToken(t), R"(Ide "x")");
}

}  // namespace token_test
