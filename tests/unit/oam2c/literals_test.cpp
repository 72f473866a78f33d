/*
 * Decodes the escapes of OAM string literals into UTF-8 bytes or code points and writes bytes as C
 * literals. Decoding is also checked against the text produced by showString, so the two sides
 * must agree on every escape used there.
 */
#include "oam2c/literals.h"

#include <gtest/gtest.h>

#include "syntax/show_value.h"

namespace literals_test {

using namespace oam2c;

TEST(Literals, DecodesEveryEscape) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  // The longest name wins, so \SOH is one character, and \& separates \SO from a following H or
  // ends a number before a digit. Strings holding a zero byte need an explicit length.
  const Case cases[] = {
      {"plain", "plain"},
      {"\\a\\b\\t\\n\\v\\f\\r", "\a\b\t\n\v\f\r"},
      {"\\SO\\&H", std::string("\x0e") + "H"},
      {"\\SOH", "\x01"},
      {"a\\NULb", std::string("a\0b", 3)},
      {"\\0", std::string(1, '\0')},
      {"\\ESC\\DC1\\US\\DEL", "\x1b\x11\x1f\x7f"},
      {"\\200\\&1", "\xc3\x88" "1"},
      {"\\233", "\xc3\xa9"},
      {"\\128512", "\xf0\x9f\x98\x80"},
      {"\\\\\\\"\\'", "\\\"'"},
      {"\\&", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeOamLiteral(c.text), c.bytes) << c.text;
  // These are a lone backslash, an unknown letter, an unknown name and a number beyond the last
  // Unicode code point, 1114111.
  for (std::string bad : {"\\", "\\q", "\\XYZ", "\\99999999"}) EXPECT_EQ(decodeOamLiteral(bad), std::nullopt) << bad;
  EXPECT_EQ(decodeOamChars("\\200"), std::vector<char32_t>{200});
}

TEST(Literals, ReadsWhatTheWriterWrites) {
  std::string all;
  for (int c = 1; c < 300; ++c) all += orvo::encodeUtf8(c);
  all += std::string(1, '\0') + "H1";
  std::string shown = orvo::showString(all);
  // The decoder takes the text between the quotes, so the first and last characters are cut off.
  EXPECT_EQ(decodeOamLiteral(shown.substr(1, shown.size() - 2)), all);
}

TEST(Literals, CLiteral) {
  EXPECT_EQ(writeCLiteral("a\"b\\c"), "\"a\\\"b\\\\c\"");
  // Octal escapes have three digits, so a digit after one stays separate: byte 0 followed by "1"
  // becomes \0001. Byte 0xc8 is 310 in octal.
  EXPECT_EQ(writeCLiteral(std::string("\0" "1\n\x7f\xc8", 5)), "\"\\0001\\012\\177\\310\"");
  EXPECT_EQ(writeCLiteral(""), "\"\"");
}

}  // namespace literals_test
