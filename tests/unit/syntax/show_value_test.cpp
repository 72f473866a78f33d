/*
 * Checks that values are printed the way Haskell's show prints them, and that the UTF-8 helpers
 * underneath turn bytes into code points and back. Strings are decoded first, so escapes stand for
 * code points, not bytes. The container functions take elements that are already text and only add
 * the punctuation.
 */
#include "syntax/show_value.h"

#include <gtest/gtest.h>

#include <string>

namespace show_value_test {

using namespace orvo;

TEST(ShowValue, StringEscapes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abc", "\"abc\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"it's", "\"it's\""},
      {"\n\t\r\a\b\f\v", "\"\\n\\t\\r\\a\\b\\f\\v\""},
      {std::string("\0", 1), "\"\\NUL\""},
      {"\x01\x1f\x7f", "\"\\SOH\\US\\DEL\""},
      {"\x0eH", "\"\\SO\\&H\""},
      {"\x0e" "a", "\"\\SOa\""},
      {"\xc3\xa9", "\"\\233\""},
      {"\xc3\xa9" "1", "\"\\233\\&1\""},
      {"\xc3\xa9x", "\"\\233x\""},
      {"\xe2\x82\xac", "\"\\8364\""},
      {"", "\"\""},
  };
  // The empty escape \& separates an escape from a character that would extend it: \SO before H
  // would read as \SOH, and \233 before 1 as \2331. No separator is needed before "a" or "x".
  for (const auto& c : cases) EXPECT_EQ(showString(c.in), c.out) << c.in;
}

TEST(ShowValue, CharEscapes) {
  EXPECT_EQ(showChar('a'), "'a'");
  EXPECT_EQ(showChar('\''), "'\\''");
  EXPECT_EQ(showChar('"'), "'\"'");
  EXPECT_EQ(showChar(14), "'\\SO'");
  EXPECT_EQ(showChar(233), "'\\233'");
  EXPECT_EQ(showChar('\n'), "'\\n'");
}

TEST(ShowValue, Floats) {
  struct Case {
    float in;
    const char* out;
  } cases[] = {
      {0.05f, "5.0e-2"}, {1.0e7f, "1.0e7"},   {100.0f, "100.0"},      {1.5f, "1.5"},     {0.1f, "0.1"},
      {0.0f, "0.0"},     {-0.0f, "-0.0"},     {1.25e8f, "1.25e8"},   {-2.5f, "-2.5"},   {9999999.0f, "9999999.0"},
      {3.14159f, "3.14159"}, {1.0f, "1.0"},   {123.456f, "123.456"}, {0.099f, "9.9e-2"},
  };
  // Plain notation covers magnitudes from 0.1 up to but not including ten million, plus zero. So
  // 9999999 prints in full, 1.0e7 does not, and 0.099 becomes 9.9e-2.
  for (const auto& c : cases) EXPECT_EQ(showFloat(c.in), c.out) << c.in;
  EXPECT_EQ(showFloatArg(-2.5f), "(-2.5)");
  EXPECT_EQ(showFloatArg(2.5f), "2.5");
}

TEST(ShowValue, NumbersAndContainers) {
  EXPECT_EQ(showIntArg(-3), "(-3)");
  EXPECT_EQ(showIntArg(3), "3");
  EXPECT_EQ(showList({}), "[]");
  EXPECT_EQ(showList({"1", "2"}), "[1,2]");
  EXPECT_EQ(showMaybe(std::nullopt), "Nothing");
  // The parentheses come from showIntArg; showMaybe puts "Just " before whatever text it is given.
  EXPECT_EQ(showMaybe(showIntArg(-3)), "Just (-3)");
  EXPECT_EQ(showPair("5", "\"ms\""), "(5,\"ms\")");
}

TEST(ShowValue, Utf8Decoding) {
  EXPECT_EQ(decodeUtf8("a\xc3\xa9"), (std::vector<char32_t>{'a', 233}));
  // A stray byte counts as one character.
  EXPECT_EQ(decodeUtf8("\xff" "a"), (std::vector<char32_t>{0xff, 'a'}));
  EXPECT_EQ(encodeUtf8(8364), "\xe2\x82\xac");
  // Every code point reads back as written, surrogates included (a string
  // literal's escape can give one).
  for (char32_t c : {0x7Fu, 0x80u, 0x7FFu, 0xD7FFu, 0xD800u, 0xDFFFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu})
    EXPECT_EQ(decodeUtf8(encodeUtf8(c)), std::vector<char32_t>{c}) << uint32_t(c);
  EXPECT_EQ(showString(encodeUtf8(0xD800)), "\"\\55296\"");
}

}  // namespace show_value_test
