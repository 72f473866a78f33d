/*
 * Folds constant-building instructions out of short OAM programs and compares three results: the
 * rewritten code, the list of constants and the C arrays written from that list. The text goes
 * through fold, which reads it, numbers its unions and, for boxed code, its strings and
 * constructors, then extracts the constants and prints them. These steps share the global settings
 * and numbering tables, so their order matters. Expected strings are compared to the last space,
 * since the C text is output of the translator.
 */
#include "oam2c/cconsts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fatal_text.h"
#include "oam2c/functions.h"
#include "oam2c/log.h"
#include "oam2c/typing.h"
#include "oam_text.h"

namespace cconsts_test {

using namespace oam2c;
using oam2ctest::show;
using orvotest::fatalText;

namespace {

// The views of one run: code is the program after its constants were replaced, consts the
// instructions that build them, and c the generated C source.
struct Folded {
  std::string code, consts, c;
};

// Folds text in boxed or unboxed code and writes the arrays.
Folded fold(const std::string& text, bool unboxed, bool unsafe = false) {
  // Settings are global, so starting from defaults keeps a run independent of whatever an earlier
  // test left behind, including a run that ended in a fatal error.
  settings = Settings();
  settings.unboxed = unboxed;
  settings.unsafe = unsafe;
  settings.quiet = true;
  InstrList list = oam2ctest::read(text);
  initUnions(list);
  // Boxed constants carry constructor numbers such as TCON+32, which come from this numbering.
  // Unboxed ones carry the union tags set up by the step before.
  if (!unboxed) initStrings(list);
  // This changes list in place and hands back the values taken out of it, so list may be shown
  // only afterwards.
  InstrList consts = initConstants(list);
  std::ostringstream c;
  makeConstants(c, consts);
  settings = Settings();
  return {show(list), show(consts), c.str()};
}

// The percent sign stands for the number of constants and is the only one in the text; headOf
// relies on that when it splits there.
const std::string head =
    "/*\n * Constants (%)\n *\n */\n#define CONST_GET(x) ((HEAP*)_cc##x)\n#define CVAR(x) . x = \n"
    "/* #define CVAR(x) x :  */\n";

std::string headOf(int n) { return head.substr(0, head.find('%')) + std::to_string(n) + head.substr(head.find('%') + 1); }

}  // namespace

TEST(Constants, BoxedTuple) {
  // The same tuple is built twice but stored once, so both places fetch constant 0. Its two
  // integers get the later numbers 1 and 2 and are written first, because the tuple's initialiser
  // points at them. Fields are in reverse order of pushing: the 2, pushed last, comes first.
  Folded f = fold("MkInt 1\nMkInt 2\nMkTuple 2\nReturn\nMkInt 1\nMkInt 2\nMkTuple 2\nReturn\n", false);
  EXPECT_EQ(f.code, "\tExtension.GetConstant 0\n\tReturn\n\tExtension.GetConstant 0\n\tReturn\n");
  EXPECT_EQ(f.consts, "\tMkInt 1\n\tMkInt 2\n\tMkTuple 2\n\tExtension.MkConstant 0\n");
  EXPECT_EQ(f.c, headOf(1) +
                     "static const HEAP _cc1[] = {{CVAR(tag) TINT}, {CVAR(lv) 1}};\n"
                     "static const HEAP _cc2[] = {{CVAR(tag) TINT}, {CVAR(lv) 2}};\n"
                     "static const  HEAP _cc0[] = /*tuple*/ {{CVAR(tag) TTUP}, {CVAR(lv) 2},\n"
                     "\t{CVAR(hp) (HEAP*)_cc2},\n\t{CVAR(hp) (HEAP*)_cc1}};\n\n\n");
  // Unsafe mode drops const from the array, and a program without constants writes nothing at all,
  // not even the header.
  EXPECT_EQ(fold("MkInt 1\nReturn\n", false, true).c,
            headOf(1) + "static HEAP _cc0[] = {{CVAR(tag) TINT}, {CVAR(lv) 1}};\n\n\n");
  EXPECT_EQ(fold("Return\n", false).c, "");
}

TEST(Constants, Unboxed) {
  // The first MkInt feeds a primitive and stays inline, while the string, the tuple and the
  // matched string become constants 0, 1 and 2. Both matches of "x" share constant 2.
  Folded f = fold(
      "MkInt 1\nCallPrim \"+\" \"i\"\n"
      "MkString \"abcdefghi\"\nReturn\n"
      "MkFloat 1.0e-7\nMkChar '\\200'\nMkBool True\nMkTuple 3\nReturn\n"
      "MatchString \"x\"\nMatchString \"x\"\n",
      true);
  EXPECT_EQ(f.code,
            "\tMkInt 1\n\tCallPrim \"+\" \"i\"\n\tExtension.GetConstant 0\n\tReturn\n"
            "\tExtension.GetConstant 1\n\tReturn\n"
            "\tExtension.MatchConstantString 2\n\tExtension.MatchConstantString 2\n");
  // Arrays come out from the highest number down. A string is its byte length followed by
  // eight-byte blocks padded with zeros, so nine letters need two blocks. The unboxed tuple has no
  // header, just its fields with the last pushed first: True as 1, character 200 as 0xc8, then the
  // float with nine significant digits.
  EXPECT_EQ(f.c, headOf(3) +
                     "static const HEAP _cc2[] = /*string*/ {{CVAR(lv) 1},\n"
                     "\t{CVAR(str) {0x78,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}};\n\n"
                     "static const  HEAP _cc1[] = /*tuple*/ {{CVAR(lv) 1},\n"
                     "\t{CVAR(lv) 0xc8},\n\t{CVAR(fv) 1.00000001e-07}};\n\n"
                     "static const HEAP _cc0[] = /*string*/ {{CVAR(lv) 9},\n"
                     "\t{CVAR(str) {0x61,0x62,0x63,0x64,0x65,0x66,0x67,0x68}},\n"
                     "\t{CVAR(str) {0x69,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}};\n\n\n");
}

TEST(Constants, MatchedStringAfterPendingValues) {
  // Only the matched string's own run matches; the values before it are pushed.
  Folded f = fold("MkString \"a\"\nMkString \"b\"\nMatchString \"c\"\nReturn\n", true);
  EXPECT_EQ(f.code,
            "\tExtension.GetConstant 0\n\tExtension.GetConstant 1\n\tExtension.MatchConstantString 2\n\tReturn\n");
  // A lone value that stays inline does not keep the match from its string.
  f = fold("MkInt 1\nMatchString \"c\"\nReturn\n", true);
  EXPECT_EQ(f.code, "\tMkInt 1\n\tExtension.MatchConstantString 0\n\tReturn\n");
}

TEST(Constants, ConstructorsAndLongStrings) {
  const std::string unions =
      "Union \"T\" 0\nUnionC \"T\" \"A\" \"t1i\"\nUnionC \"T\" \"B\" \"t2ii\"\nUnionC \"T\" \"N\" \"t0\"\n";
  // Unboxed tags go up by four in declaration order: A is 1, B is 5 and N is 9. N has no fields,
  // so it sits in its parent as the plain value 9, while B, which has fields, gets an array of its
  // own that A points at.
  Folded f = fold(unions + "MkCon \"N\" 0\nMkInt 7\nMkCon \"B\" 2\nMkCon \"A\" 1\nReturn\n", true);
  EXPECT_EQ(f.c, headOf(1) +
                     "static const  HEAP _cc1[] = /*con*/ {{CVAR(lv) 5}/*B*/,\n\t{CVAR(lv) 7},\n\t{CVAR(lv) 9}/*N*/};\n"
                     "static const  HEAP _cc0[] = /*con*/ {{CVAR(lv) 1}/*A*/,\n\t{CVAR(hp) (HEAP*)_cc1}};\n\n\n");
  f = fold(unions + "MkCon \"N\" 0\nMkCon \"A\" 1\nReturn\n", false);
  // Only the start of the array is checked, so the number given to the field's own constant is
  // left open.
  EXPECT_NE(f.c.find("/*con*/ {{CVAR(tag) TCON+32}, {CVAR(lv) 1},\n\t{CVAR(hp) (HEAP*)_cc"), std::string::npos) << f.c;
  std::string text(300, 'x');
  f = fold("MkString \"" + text + "\"\nReturn\n", true);
  EXPECT_NE(f.c.find("{CVAR(lv) 300}"), std::string::npos);
  EXPECT_EQ(fatalText([&] { fold(unions + "MkInt 1\nMkInt 2\nMkCon \"A\" 2\nReturn\n", true); }),
            "constructor 'A' takes 1 fields, not 2 at OAM line 7");
  EXPECT_EQ(fatalText([&] { fold("MkString \"\\q\"\nReturn\n", true); }), "invalid string <\\q> at OAM line 1");
  // The limit is tested from both sides: 500 pending values fail, and cutting the first eight
  // characters, exactly one "MkInt 1" line, leaves 499, which pass.
  std::string many;
  for (int i = 0; i < 500; ++i) many += "MkInt 1\n";
  EXPECT_EQ(fatalText([&] { fold(many + "Return\n", true); }), "exceeded contant size!");
  EXPECT_EQ(fatalText([&] { fold(many.substr(8) + "Return\n", true); }), "no error");
}

}  // namespace cconsts_test
