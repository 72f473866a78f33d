// Numeric, character and string literals and their values.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "frontend/lexical_rules.h"
#include "frontend/lexicon.h"
#include "syntax/show_value.h"

namespace Tokens {

namespace {

constexpr char32_t maxCode = 1114111;

bool at(Chars s, size_t i, char c) { return i < s.size() && s[i] == c; }

size_t digitsFrom(Chars s, size_t i, bool (*inClass)(char32_t)) {
  size_t j = i;
  while (j < s.size() && inClass(byteAt(s, j))) ++j;
  return j - i;
}

int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The digits s[i, i+n) in the base, modulo 2^64.
uint64_t digitsValue(Chars s, size_t i, size_t n, unsigned base) {
  uint64_t v = 0;
  for (size_t k = i; k < i + n; ++k) v = v * base + digitValue(s[k]);
  return v;
}

int64_t signedValue(uint64_t v, bool negate) { return static_cast<int64_t>(negate ? 0 - v : v); }

// "0x" and hexadecimal digits at i: the number of digits, 0 if none.
size_t hexDigitsAfterPrefix(Chars s, size_t i) {
  return at(s, i, '0') && at(s, i + 1, 'x') ? digitsFrom(s, i + 2, isHexDigit) : 0;
}

// Digits, a point and digits, an optional exponent, at i: its length or 0.
size_t floatLength(Chars s, size_t i) {
  size_t whole = digitsFrom(s, i, isDigit);
  if (whole == 0 || !at(s, i + whole, '.')) return 0;
  size_t frac = digitsFrom(s, i + whole + 1, isDigit);
  if (frac == 0) return 0;
  size_t n = whole + 1 + frac;
  if (at(s, i + n, 'e') || at(s, i + n, 'E')) {
    size_t sign = at(s, i + n + 1, '+') || at(s, i + n + 1, '-') ? 1 : 0;
    size_t exp = digitsFrom(s, i + n + 1 + sign, isDigit);
    if (exp > 0) n += 1 + sign + exp;
  }
  return n;
}

RuleMatch floatToken(Chars s, size_t i, size_t n, size_t length, bool negate) {
  float f = std::strtof(asciiText(s.substr(i), n).c_str(), nullptr);
  return {length, false, TokenKind::CFloat, negate ? -f : f};
}

RuleMatch wordToken(Chars s, size_t i, size_t digits, size_t length, bool negate) {
  return {length, false, TokenKind::CWord, signedValue(digitsValue(s, i + 2, digits, 16), negate)};
}

// The unit after digits, longest first: its length and the literal's kind.
std::pair<size_t, TokenKind> unitAt(Chars s, size_t i) {
  static constexpr std::array<std::pair<std::string_view, TokenKind>, 9> units = {{
      {"min", TokenKind::CTime},
      {"ms", TokenKind::CTime},
      {"us", TokenKind::CTime},
      {"ns", TokenKind::CTime},
      {"ps", TokenKind::CTime},
      {"KB", TokenKind::CSpace},
      {"MB", TokenKind::CSpace},
      {"s", TokenKind::CTime},
      {"B", TokenKind::CSpace},
  }};
  for (const auto& [unit, kind] : units)
    if (s.substr(i, unit.size()) == unit) return {unit.size(), kind};
  return {0, TokenKind::Err};
}

// Literals that start with a digit: word, float, time or space, integer.
RuleMatch unsignedNumber(Chars s) {
  if (size_t h = hexDigitsAfterPrefix(s, 0)) return wordToken(s, 0, h, 2 + h, false);
  if (size_t f = floatLength(s, 0)) return floatToken(s, 0, f, f, false);
  size_t d = digitsFrom(s, 0, isDigit);
  int64_t v = signedValue(digitsValue(s, 0, d, 10), false);
  auto [unitLength, kind] = unitAt(s, d);
  if (unitLength) return {d + unitLength, false, kind, TokAmount{v, asciiText(s.substr(d), unitLength)}};
  return {d, false, TokenKind::CInt, v};
}

// "(-" and a word, float or integer, then ")".
RuleMatch negativeInParens(Chars s) {
  if (size_t h = hexDigitsAfterPrefix(s, 2); h && at(s, 4 + h, ')')) return wordToken(s, 2, h, 5 + h, true);
  if (size_t f = floatLength(s, 2); f && at(s, 2 + f, ')')) return floatToken(s, 2, f, 3 + f, true);
  size_t d = digitsFrom(s, 2, isDigit);
  if (d && at(s, 2 + d, ')')) return {3 + d, false, TokenKind::CInt, signedValue(digitsValue(s, 2, d, 10), true)};
  return {};
}

// The escape whose backslash is at s[i]: its code, i moved past it; nothing
// if no escape stands there or its code is beyond the character range.
std::optional<char32_t> readEscape(Chars s, size_t& i) {
  if (i + 1 >= s.size()) return std::nullopt;
  char c = s[i + 1];
  static constexpr std::string_view named = "\"'\\nt", meaning = "\"'\\\n\t";
  if (size_t k = named.find(c); k != named.npos) {
    i += 2;
    return byteAt(meaning, k);
  }
  size_t start = i + 1, base = 10;
  if (hexDigitsAfterPrefix(s, start)) {
    start += 2;
    base = 16;
  }
  size_t n = digitsFrom(s, start, base == 16 ? isHexDigit : isDigit);
  if (n == 0) return std::nullopt;
  uint64_t code = 0;
  for (size_t k = start; k < start + n; ++k) {
    code = code * base + digitValue(s[k]);
    if (code > maxCode) return std::nullopt;
  }
  i = start + n;
  return static_cast<char32_t>(code);
}

}  // namespace

RuleMatch matchNumber(Chars s) {
  if (isDigit(byteAt(s, 0))) return unsignedNumber(s);
  if (s[0] == '-') {
    size_t f = floatLength(s, 1);
    return f ? floatToken(s, 1, f, 1 + f, true) : RuleMatch{};
  }
  return s.substr(0, 2) == "(-" ? negativeInParens(s) : RuleMatch{};
}

RuleMatch matchCharLiteral(Chars s) {
  if (s[0] != '\'' || s.size() < 3) return {};
  size_t i = 1;
  std::optional<char32_t> c;
  if (s[1] == '\\')
    c = readEscape(s, i);
  else if (isCharLiteralChar(byteAt(s, 1)))
    c = byteAt(s, i++);
  if (!c || !at(s, i, '\'')) return {};
  return {i + 1, false, TokenKind::CChar, *c};
}

RuleMatch matchStringLiteral(Chars s) {
  if (s[0] != '"') return {};
  std::string value;
  for (size_t i = 1; i < s.size();) {
    if (s[i] == '"') return {i + 1, false, TokenKind::CString, value};
    std::optional<char32_t> c;
    if (s[i] == '\\')
      c = readEscape(s, i);
    else if (isStringChar(byteAt(s, i)))
      c = byteAt(s, i++);
    if (!c) return {};
    value += orvo::encodeUtf8(*c);
  }
  return {};
}

}  // namespace Tokens
