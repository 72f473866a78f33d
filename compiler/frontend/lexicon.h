// The vocabulary of source text: character classes, keyword spellings and
// the punctuation symbols.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/token.h"

namespace Tokens {

// The classes the scanner tests on every character are defined here, so
// that they are inlined.
inline bool isWhiteSpace(char32_t c) { return c == ' ' || (c >= 9 && c <= 13); }
inline bool isLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char32_t c);
// Letters, digits, underscore and apostrophe.
inline bool isIdentChar(char32_t c) { return isLetter(c) || isDigit(c) || c == '_' || c == '\''; }
// ! # $ % & * + - / : < = > ? @ \ ^ | ~ (not the dot).
bool isOperatorChar(char32_t c);
// Printable ASCII, tab, vertical tab, form feed and carriage return, less the
// backslash, the grave accent and the literal's own quote.
bool isStringChar(char32_t c);
bool isCharLiteralChar(char32_t c);

// The kind of a keyword spelling, or nothing for any other word.
std::optional<TokenKind> keywordKind(std::string_view word);
// One of the 25 punctuation symbols.
bool isSymbol(std::string_view text);

}  // namespace Tokens
