/*
 * Checks the scanner by comparing whole token lists, with kinds, values and positions, against
 * expected ones. Most tests hand a table of texts to expectScans, which runs each through scan and
 * compares the displayed tokens. The rest drive a Scanner token by token, where the order of calls
 * matters, or look at fatal errors, running time and position arithmetic. Many expected lists
 * record how a text that is nearly one token falls apart into several, so a change to one scanning
 * rule can show up in several tables.
 */
#include "frontend/scanner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "fatal_text.h"

namespace scanner_test {

using namespace Tokens;

namespace {

// A token reduced to its showToken text and its position. Offsets count from 0, lines and columns
// from 1.
struct Scanned {
  std::string display;
  int64_t offset, line, column;
  // Comparing two vectors of these needs an equality operator, and the default one takes in all
  // four fields.
  bool operator==(const Scanned&) const = default;
};

// Lets a failed comparison print readable tokens. It must stay in the namespace of Scanned, where
// the test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Scanned& s) {
  return os << s.display << " @" << s.offset << "," << s.line << "," << s.column;
}

std::vector<Scanned> scan(const std::string& text) {
  std::vector<Scanned> out;
  for (const Token& t : scanTokens(text)) out.push_back({showToken(t), t.pos.offset, t.pos.line, t.pos.column});
  return out;
}

struct Case {
  std::string text;
  std::vector<Scanned> tokens;
};

// A failed case does not stop the ones after it, and the appended text tells which case failed.
void expectScans(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(scan(c.text), c.tokens) << "text: " << c.text;
}

}  // namespace

// A word is read to its full length before it is compared with the keywords, so "iffy" and "types"
// are identifiers. Several spellings can share a kind: "initially" and "initial" both give
// Initial, "data" gives Union and "memory" gives MMap, whereas "mmap" is an ordinary name. An
// underscore alone or before "*" is a symbol, but it starts an identifier when a letter,
// underscore or quote follows.
TEST(Scanner, KeywordsAndIdentifiers) {
  expectScans({
      {"if iffy types intx Box",
       {{"If", 0, 1, 1},
        {R"(Ide "iffy")", 3, 1, 4},
        {R"(Ide "types")", 8, 1, 9},
        {R"(Ide "intx")", 14, 1, 15},
        {R"(Ide "Box")", 19, 1, 20}}},
      {"initially raising instantiate data memory initial",
       {{"Initial", 0, 1, 1},
        {"Raise", 10, 1, 11},
        {"Replicate", 18, 1, 19},
        {"Union", 30, 1, 31},
        {"MMap", 35, 1, 36},
        {"Initial", 42, 1, 43}}},
      {"mmap view typedef time exact bandwidth true false word",
       {{R"(Ide "mmap")", 0, 1, 1},
        {R"(Ide "view")", 5, 1, 6},
        {R"(Ide "typedef")", 10, 1, 11},
        {"Time", 18, 1, 19},
        {"TExact", 23, 1, 24},
        {"Bandwidth", 29, 1, 30},
        {"CTrue", 39, 1, 40},
        {"CFalse", 44, 1, 45},
        {"TWord", 50, 1, 51}}},
      {"initials int5 x' a_1",
       {{R"(Ide "initials")", 0, 1, 1},
        {R"(Ide "int5")", 9, 1, 10},
        {R"(Ide "x'")", 14, 1, 15},
        {R"(Ide "a_1")", 17, 1, 18}}},
      {"_ _* _x __ _'",
       {{R"(Sym "_")", 0, 1, 1},
        {R"(Sym "_*")", 2, 1, 3},
        {R"(Ide "_x")", 5, 1, 6},
        {R"(Ide "__")", 8, 1, 9},
        {R"(Ide "_'")", 11, 1, 12}}},
  });
}

// A type suffix on div or mod is a single i or n after the dot. Thus "div.int" yields div.i and
// then the name nt, while "div.x" has no valid suffix and splits into div, a dot and x. A longer
// word such as "divide" or "div'" stays a name.
TEST(Scanner, OperatorWords) {
  expectScans({
      {"div mod.i divide", {{R"(Op "div")", 0, 1, 1}, {R"(Op "mod.i")", 4, 1, 5}, {R"(Ide "divide")", 10, 1, 11}}},
      {"div.x div.int mod.n2",
       {{R"(Op "div")", 0, 1, 1},
        {R"(Sym ".")", 3, 1, 4},
        {R"(Ide "x")", 4, 1, 5},
        {R"(Op "div.i")", 6, 1, 7},
        {R"(Ide "nt")", 11, 1, 12},
        {R"(Op "mod.n")", 14, 1, 15},
        {"CInt 2", 19, 1, 20}}},
      // A keyword that begins like an operator word, and names that do.
      {"module modules mod.n.i divx div'",
       {{"Module", 0, 1, 1},
        {R"(Ide "modules")", 7, 1, 8},
        {R"(Op "mod.n")", 15, 1, 16},
        {R"(Sym ".")", 20, 1, 21},
        {R"(Ide "i")", 21, 1, 22},
        {R"(Ide "divx")", 23, 1, 24},
        {R"(Ide "div'")", 28, 1, 29}}},
  });
}

// A run of operator characters is taken as a whole and then checked against the reserved symbols:
// "->" is a symbol but "->>" is an operator, and likewise "**" and "***". Brackets, commas and
// semicolons do not join runs. A typed operator takes the letters after its final dot, so "+.ab.c"
// gives +.ab, a dot and c, while "-.5" ends the operator at the dot because a digit follows.
TEST(Scanner, SymbolsAndOperators) {
  expectScans({
      {"() ( )", {{R"-(Sym "()")-", 0, 1, 1}, {R"(Sym "(")", 3, 1, 4}, {R"-(Sym ")")-", 5, 1, 6}}},
      {"= == -> ->> :: := <<= ** ***",
       {{R"(Sym "=")", 0, 1, 1},
        {R"(Op "==")", 2, 1, 3},
        {R"(Sym "->")", 5, 1, 6},
        {R"(Op "->>")", 8, 1, 9},
        {R"(Sym "::")", 12, 1, 13},
        {R"(Op ":=")", 15, 1, 16},
        {R"(Op "<<=")", 18, 1, 19},
        {R"(Sym "**")", 22, 1, 23},
        {R"(Op "***")", 25, 1, 26}}},
      {"< > : - || # \\ ^ ? @ | ~ <> >>",
       {{R"(Op "<")", 0, 1, 1},
        {R"(Op ">")", 2, 1, 3},
        {R"(Op ":")", 4, 1, 5},
        {R"(Op "-")", 6, 1, 7},
        {R"(Op "||")", 8, 1, 9},
        {R"(Op "#")", 11, 1, 12},
        {R"(Op "\\")", 13, 1, 14},
        {R"(Op "^")", 15, 1, 16},
        {R"(Sym "?")", 17, 1, 18},
        {R"(Sym "@")", 19, 1, 20},
        {R"(Sym "|")", 21, 1, 22},
        {R"(Sym "~")", 23, 1, 24},
        {R"(Sym "<>")", 25, 1, 26},
        {R"(Sym ">>")", 28, 1, 29}}},
      {"[a,b];{}",
       {{R"(Sym "[")", 0, 1, 1},
        {R"(Ide "a")", 1, 1, 2},
        {R"(Sym ",")", 2, 1, 3},
        {R"(Ide "b")", 3, 1, 4},
        {R"(Sym "]")", 4, 1, 5},
        {R"(Sym ";")", 5, 1, 6},
        {R"(Sym "{")", 6, 1, 7},
        {R"(Sym "}")", 7, 1, 8}}},
      // Dots: typed operators need a run of two or more ending in a dot.
      {"+.i ==.f ..x .x ... +.ab.c",
       {{R"(Op "+.i")", 0, 1, 1},
        {R"(Op "==.f")", 4, 1, 5},
        {R"(Op "..x")", 9, 1, 10},
        {R"(Sym ".")", 13, 1, 14},
        {R"(Ide "x")", 14, 1, 15},
        {R"(Op "...")", 16, 1, 17},
        {R"(Op "+.ab")", 20, 1, 21},
        {R"(Sym ".")", 24, 1, 25},
        {R"(Ide "c")", 25, 1, 26}}},
      {"-.5", {{R"(Op "-.")", 0, 1, 1}, {"CInt 5", 2, 1, 3}}},
  });
}

// Two dashes at the start of a run open a comment whatever follows them, so "-->" and "--|" are
// comments and not operators. A comment may also end with the text instead of a newline.
TEST(Scanner, LineComments) {
  expectScans({
      {"--> x\ny", {{R"(Ide "y")", 6, 2, 1}}},
      {"a --| b\n--- c\n-- end", {{R"(Ide "a")", 0, 1, 1}}},
      // Inside an operator run the dashes are operator characters.
      {"+-- x", {{R"(Op "+--")", 0, 1, 1}, {R"(Ide "x")", 4, 1, 5}}},
  });
}

// Comments do not nest: the first "-}" closes, leaving c and the final characters as tokens. A
// dash that does not close is consumed together with the character after it. So after the opening,
// "--}" is a pair and a plain brace and does not close, while "---}" is a pair and then a closing.
// In the same way "{-}" only opens, as its one dash belongs to the opening.
TEST(Scanner, BlockComments) {
  expectScans({
      {"{--} x", {{R"(Ide "x")", 5, 1, 6}}},
      {"{-} x -} y", {{R"(Ide "y")", 9, 1, 10}}},
      {"{- x --} y -} z", {{R"(Ide "z")", 14, 1, 15}}},
      {"{- x ---} y", {{R"(Ide "y")", 10, 1, 11}}},
      {"{- a {- b -} c -}", {{R"(Ide "c")", 13, 1, 14}, {R"(Op "-")", 15, 1, 16}, {R"(Sym "}")", 16, 1, 17}}},
      {"{-# OPTIONS #-}\nx", {{R"(Ide "x")", 16, 2, 1}}},
      {"{- one\n\ttwo\n-}  x", {{R"(Ide "x")", 16, 3, 5}}},
      // Never closed: the brace alone, then the text after it.
      {"{- open", {{R"(Sym "{")", 0, 1, 1}, {R"(Op "-")", 1, 1, 2}, {R"(Ide "open")", 3, 1, 4}}},
      {"{-{- -",
       {{R"(Sym "{")", 0, 1, 1},
        {R"(Op "-")", 1, 1, 2},
        {R"(Sym "{")", 2, 1, 3},
        {R"(Op "-")", 3, 1, 4},
        {R"(Op "-")", 5, 1, 6}}},
      // The first comment never closes; the later one does.
      {"{-a{--}", {{R"(Sym "{")", 0, 1, 1}, {R"(Op "-")", 1, 1, 2}, {R"(Ide "a")", 2, 1, 3}}},
      {"{-a{--}{--} b{-",
       {{R"(Sym "{")", 0, 1, 1},
        {R"(Op "-")", 1, 1, 2},
        {R"(Ide "a")", 2, 1, 3},
        {R"(Ide "b")", 12, 1, 13},
        {R"(Sym "{")", 13, 1, 14},
        {R"(Op "-")", 14, 1, 15}}},
  });
}

// The processor time of reading n unclosed comment openings.
double unclosedSeconds(int64_t n) {
  // The text is built before the timer starts, so only scanning is measured. Searching the rest of
  // the text anew from every opening would make the time grow with the square of n.
  const std::string text = [n] {
    std::string t;
    for (int64_t i = 0; i < n; ++i) t += "{-";
    return t;
  }();
  orvotest::CpuTimer timer;
  std::vector<Token> tokens = scanTokens(text);
  const double seconds = timer.seconds();
  // Each opening falls back to two tokens, a brace and a dash, so n openings give 2n tokens.
  EXPECT_EQ(tokens.size(), static_cast<size_t>(2 * n));
  EXPECT_EQ(showToken(tokens.back()), R"(Op "-")");
  return seconds;
}

// A text of unclosed comment openings is read in time linear in its length.
TEST(Scanner, UnclosedCommentsStayLinear) { EXPECT_TRUE(orvotest::linearFromAQuarter(unclosedSeconds, 50000)); }

// A negative integer or word needs parentheses with no blank inside, and the whole form is one
// token. A float takes a directly preceding minus by itself, so "x-1.5" is a name and a negative
// number, not a subtraction. The hexadecimal prefix is exactly "0x": "0X1F" and "00x1F" stop after
// their decimal digits. Wrapping is modulo 2 to the 64th, so 18446744073709551615 reads as -1 and
// the next number as 0, also when a unit follows.
TEST(Scanner, IntegersWordsAndNegatives) {
  expectScans({
      {"(-5) (-0x10) (-2.5e1) (-0)",
       {{"CInt (-5)", 0, 1, 1}, {"CWord (-16)", 5, 1, 6}, {"CFloat (-25.0)", 13, 1, 14}, {"CInt 0", 22, 1, 23}}},
      {"(- 5)", {{R"(Sym "(")", 0, 1, 1}, {R"(Op "-")", 1, 1, 2}, {"CInt 5", 3, 1, 4}, {R"-(Sym ")")-", 4, 1, 5}}},
      {"-2 -2.25 x-1.5",
       {{R"(Op "-")", 0, 1, 1},
        {"CInt 2", 1, 1, 2},
        {"CFloat (-2.25)", 3, 1, 4},
        {R"(Ide "x")", 9, 1, 10},
        {"CFloat (-1.5)", 10, 1, 11}}},
      {"0x1F 0X1F 00x1F 0x",
       {{"CWord 31", 0, 1, 1},
        {"CInt 0", 5, 1, 6},
        {R"(Ide "X1F")", 6, 1, 7},
        {"CInt 0", 10, 1, 11},
        {R"(Ide "x1F")", 12, 1, 13},
        {"CInt 0", 16, 1, 17},
        {R"(Ide "x")", 17, 1, 18}}},
      // A parenthesised form that does not close falls back to "(".
      {"(-0x) (-1.5x)",
       {{R"(Sym "(")", 0, 1, 1},
        {R"(Op "-")", 1, 1, 2},
        {"CInt 0", 2, 1, 3},
        {R"(Ide "x")", 3, 1, 4},
        {R"-(Sym ")")-", 4, 1, 5},
        {R"(Sym "(")", 6, 1, 7},
        {"CFloat (-1.5)", 7, 1, 8},
        {R"(Ide "x")", 11, 1, 12},
        {R"-(Sym ")")-", 12, 1, 13}}},
      // Beyond 64 bits the value wraps around.
      {"18446744073709551615 18446744073709551616 9223372036854775808 (-9223372036854775808)",
       {{"CInt (-1)", 0, 1, 1},
        {"CInt 0", 21, 1, 22},
        {"CInt (-9223372036854775808)", 42, 1, 43},
        {"CInt (-9223372036854775808)", 62, 1, 63}}},
      {"0xFFFFFFFFFFFFFFFF 0x10000000000000001 (-0x8000000000000000) 18446744073709551617s",
       {{"CWord (-1)", 0, 1, 1},
        {"CWord 1", 19, 1, 20},
        {"CWord (-9223372036854775808)", 39, 1, 40},
        {R"(CTime (1,"s"))", 61, 1, 62}}},
  });
}

// A float needs digits on both sides of the point, and an exponent counts only after a fraction:
// "1e5" is 1 and the name e5. An "e" without digits is left for the next token. 16777217 is 2 to
// the 24th plus 1, which single precision cannot hold, so it becomes 16777216. Values too large
// become infinity and values too small become zero.
TEST(Scanner, Floats) {
  expectScans({
      {"1. .5 1e5",
       {{"CInt 1", 0, 1, 1},
        {R"(Sym ".")", 1, 1, 2},
        {R"(Sym ".")", 3, 1, 4},
        {"CInt 5", 4, 1, 5},
        {"CInt 1", 6, 1, 7},
        {R"(Ide "e5")", 7, 1, 8}}},
      {"1..5", {{"CInt 1", 0, 1, 1}, {R"(Sym "..")", 1, 1, 2}, {"CInt 5", 3, 1, 4}}},
      {"1.5e 1.5E+3 2.5e-1 0.05",
       {{"CFloat 1.5", 0, 1, 1},
        {R"(Ide "e")", 3, 1, 4},
        {"CFloat 1500.0", 5, 1, 6},
        {"CFloat 0.25", 12, 1, 13},
        {"CFloat 5.0e-2", 19, 1, 20}}},
      // The nearest single-precision value.
      {"0.1 16777217.0 3.40282356e38 1.0e39 1.0e-50",
       {{"CFloat 0.1", 0, 1, 1},
        {"CFloat 1.6777216e7", 4, 1, 5},
        {"CFloat 3.4028235e38", 15, 1, 16},
        {"CFloat Infinity", 29, 1, 30},
        {"CFloat 0.0", 36, 1, 37}}},
  });
}

// Units are matched without asking what follows, so "12sec" is 12 seconds and the name ec, and
// "5minutes" takes "min" and leaves utes. A letter that is no unit, as in "5m" or "4kB", stays a
// separate name. Only decimal integers take units; after a float or a hexadecimal word the s is a
// name.
TEST(Scanner, TimeAndSpace) {
  expectScans({
      {"10ms 3min 7us 5s 2ns 1ps",
       {{R"(CTime (10,"ms"))", 0, 1, 1},
        {R"(CTime (3,"min"))", 5, 1, 6},
        {R"(CTime (7,"us"))", 10, 1, 11},
        {R"(CTime (5,"s"))", 14, 1, 15},
        {R"(CTime (2,"ns"))", 17, 1, 18},
        {R"(CTime (1,"ps"))", 21, 1, 22}}},
      {"4KB 2MB 8B 0B 4kB",
       {{R"(CSpace (4,"KB"))", 0, 1, 1},
        {R"(CSpace (2,"MB"))", 4, 1, 5},
        {R"(CSpace (8,"B"))", 8, 1, 9},
        {R"(CSpace (0,"B"))", 11, 1, 12},
        {"CInt 4", 14, 1, 15},
        {R"(Ide "kB")", 15, 1, 16}}},
      {"5m 12sec 5minutes 1.5s 0x1s",
       {{"CInt 5", 0, 1, 1},
        {R"(Ide "m")", 1, 1, 2},
        {R"(CTime (12,"s"))", 3, 1, 4},
        {R"(Ide "ec")", 6, 1, 7},
        {R"(CTime (5,"min"))", 9, 1, 10},
        {R"(Ide "utes")", 13, 1, 14},
        {"CFloat 1.5", 18, 1, 19},
        {R"(Ide "s")", 21, 1, 22},
        {"CWord 1", 23, 1, 24},
        {R"(Ide "s")", 26, 1, 27}}},
  });
}

// Numeric escapes are character codes, decimal or with 0x, so 65 and 0x41 both give A. The largest
// code accepted is 1114111, the last Unicode code point. A tab may stand unescaped between the
// quotes.
TEST(Scanner, CharacterLiterals) {
  expectScans({
      {R"('a' '\65' '\0x41' '\'' '"')",
       {{"CChar 'a'", 0, 1, 1},
        {"CChar 'A'", 4, 1, 5},
        {"CChar 'A'", 10, 1, 11},
        {R"(CChar '\'')", 18, 1, 19},
        {R"(CChar '"')", 23, 1, 24}}},
      {R"('\\' '\n' '\t' '\0' ' ' '\1114111')",
       {{R"(CChar '\\')", 0, 1, 1},
        {R"(CChar '\n')", 5, 1, 6},
        {R"(CChar '\t')", 10, 1, 11},
        {R"(CChar '\NUL')", 15, 1, 16},
        {"CChar ' '", 20, 1, 21},
        {R"(CChar '\1114111')", 24, 1, 25}}},
      {"'\t'", {{R"(CChar '\t')", 0, 1, 1}}},
  });
}

// Numeric escapes are decimal even with leading zeros: "\0012" is code 12, a form feed, and "\651"
// is one character. Tabs and other layout characters except the newline may appear unescaped. The
// last case shows that surrogate codes are accepted and stay two separate characters.
TEST(Scanner, StringLiterals) {
  expectScans({
      {R"-("a\tb" "" "it's" "x (y)")-",
       {{R"(CString "a\tb")", 0, 1, 1},
        {R"(CString "")", 7, 1, 8},
        {R"(CString "it's")", 10, 1, 11},
        {R"-(CString "x (y)")-", 17, 1, 18}}},
      // Escapes take every digit; "\0x" without a hexadecimal digit is code 0.
      {R"("\0xg" "\0x41" "\651" "\0012" "\"\\\'")",
       {{R"(CString "\NULxg")", 0, 1, 1},
        {R"(CString "A")", 7, 1, 8},
        {R"(CString "\651")", 15, 1, 16},
        {R"(CString "\f")", 22, 1, 23},
        {R"(CString "\"\\'")", 30, 1, 31}}},
      {"\"a\tb\x0b\x0c\r\"", {{R"(CString "a\tb\v\f\r")", 0, 1, 1}}},
      {R"("\55296\0xDC00")", {{R"(CString "\55296\56320")", 0, 1, 1}}},
  });
}

// A tab moves to the next column that is one more than a multiple of 8: from column 1 or 8 to 9,
// and from 9 to 17. It still adds just one to the offset. A carriage return, vertical tab or form
// feed takes one column and does not start a line. In the first comment case two characters fill
// five bytes, yet x has offset 6.
TEST(Scanner, Positions) {
  expectScans({
      {"ab\ncd", {{R"(Ide "ab")", 0, 1, 1}, {R"(Ide "cd")", 3, 2, 1}}},
      {"\tx", {{R"(Ide "x")", 1, 1, 9}}},
      {"1234567\tx", {{"CInt 1234567", 0, 1, 1}, {R"(Ide "x")", 8, 1, 9}}},
      {"12345678\tx", {{"CInt 12345678", 0, 1, 1}, {R"(Ide "x")", 9, 1, 17}}},
      {"a\t\tb", {{R"(Ide "a")", 0, 1, 1}, {R"(Ide "b")", 3, 1, 17}}},
      {"a\r\nb", {{R"(Ide "a")", 0, 1, 1}, {R"(Ide "b")", 3, 2, 1}}},
      {"a\r\x0b\x0c b", {{R"(Ide "a")", 0, 1, 1}, {R"(Ide "b")", 5, 1, 6}}},
      // Characters count as code points; a stray byte counts as one.
      {"-- \xc3\xa9\xe2\x82\xac\nx", {{R"(Ide "x")", 6, 2, 1}}},
      {"{- \xff\xfe -} x", {{R"(Ide "x")", 9, 1, 10}}},
  });
}

TEST(Scanner, NothingButLayout) {
  EXPECT_TRUE(scanTokens("").empty());
  EXPECT_TRUE(scanTokens(" \t\n\r\x0b\x0c -- c\n{- c -}").empty());
}

// Each text must be refused as a whole. Characters outside ASCII fail in code and in quotes,
// although comments may contain them. A character literal holds exactly one character, and a
// newline ends neither kind of literal properly. Codes above 1114111 are errors even with very
// many digits: unlike integers, they must not wrap into the valid range.
TEST(Scanner, LexicalErrors) {
  const char* const texts[] = {
      "`",
      "\"abc",
      "'",
      "''",
      "'ab'",
      "\"a\nb\"",
      "\"a`b\"",
      "\"\\q\"",
      "'\\0x'",
      "'\\q'",
      "\xc3\xa9",
      "\x01",
      "\x7f",
      "\"\xc3\xa9\"",
      "'\xc3\xa9'",
      "\"\\1114112\"",
      "'\\0x110000'",
      "\"\\99999999999999999999999\"",
      "'\n'",
      "'''",
  };
  for (const char* text : texts) EXPECT_EQ(orvotest::fatalText([&] { scanTokens(text); }), "lexical error") << text;
}

// Tokens are produced on demand, so the name before the bad text is still delivered. The second
// failing call checks that an error does not move the scanner past the text that caused it.
TEST(Scanner, TokensBeforeAnErrorComeFirst) {
  for (const char* text : {"x `y", "x \"abc"}) {
    Scanner scanner(text);
    std::optional<Token> x = scanner.next();
    ASSERT_TRUE(x) << text;
    EXPECT_EQ(showToken(*x), R"(Ide "x")");
    EXPECT_EQ(orvotest::fatalText([&] { scanner.next(); }), "lexical error") << text;
    EXPECT_EQ(orvotest::fatalText([&] { scanner.next(); }), "lexical error") << text;
  }
}

// The trailing comment yields no token, so the second call already reports the end. Asking again
// must give the same answer, as a caller may look past the end more than once.
TEST(Scanner, NextStopsAtTheEnd) {
  Scanner scanner("box -- c");
  std::optional<Token> box = scanner.next();
  ASSERT_TRUE(box);
  EXPECT_EQ(*box, (Token{TokenKind::Box, {0, 1, 1}, {}}));
  EXPECT_FALSE(scanner.next());
  EXPECT_FALSE(scanner.next());
}

// Tests the position rule on its own, one character at a time. The tab steps start at columns 1, 8
// and 9 to cover both sides of a tab stop, and the last step shows that a character above ASCII
// moves one column.
TEST(Scanner, AdvancePosition) {
  struct Step {
    TokenPosition from;
    char32_t c;
    TokenPosition to;
  } steps[] = {
      {{0, 1, 1}, 'a', {1, 1, 2}},    {{2, 1, 3}, '\n', {3, 2, 1}},  {{0, 1, 1}, '\t', {1, 1, 9}},
      {{7, 1, 8}, '\t', {8, 1, 9}},   {{8, 1, 9}, '\t', {9, 1, 17}}, {{4, 2, 3}, '\r', {5, 2, 4}},
      {{4, 2, 3}, 0x20AC, {5, 2, 4}},
  };
  for (const Step& s : steps) EXPECT_EQ(advancePosition(s.from, s.c), s.to) << s.from.column;
}

}  // namespace scanner_test
