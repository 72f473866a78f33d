/*
 * Feeds OAM text to the reader and checks the instruction list that comes back: operand kinds and
 * values, line numbers, rewritten labels and the messages for malformed input. The tests walk the
 * list in the order of the input lines, so adding a line to a text shifts the iterator steps after
 * it. Input that must be refused runs inside `fatalText`, whose result is compared with the
 * expected message. Where the reader or the dump prints, gtest's stdout capture is started before
 * the call.
 */
#include "oam2c/parse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fatal_text.h"
#include "oam_text.h"

namespace parse_test {

using namespace oam2c;
using oam2ctest::read;
using oam2ctest::show;
using orvotest::fatalText;

TEST(Reader, OperandsKeepTheirTextAndKind) {
  InstrList list = read(
      "MkInt (-5)\n"
      "MkInt 4294967295\n"
      "MkFloat (-2.5)\n"
      "MkFloat 3.0e-2\n"
      "MkBool True\n"
      "MkString \"a\\\"b\" \n"
      "MkChar '\\''\n"
      "MkChar '\\NUL'\n"
      "MkChar '\\n' ignored\n"
      "Stream \"s\" In \"s_read\" \"std_in\" 16 1 0\n"
      "Wire \"b\" 0 \"s\" 0 16 0 NullT\n"
      "\n   \n"
      "Return   \t\n");
  ASSERT_EQ(list.size(), 12u);
  auto it = list.begin();
  EXPECT_EQ(it->args[0].type, ARG_INT);
  EXPECT_EQ(it->args[0].i, -5);
  EXPECT_EQ(it->line, 1);
  EXPECT_EQ((++it)->args[0].i, 4294967295);  // read into 64 bits
  EXPECT_EQ((++it)->args[0].type, ARG_FLOAT);
  EXPECT_EQ(it->args[0].f, -2.5f);
  EXPECT_FLOAT_EQ((++it)->args[0].f, 0.03f);
  EXPECT_EQ((++it)->args[0].type, ARG_BOOL);
  EXPECT_TRUE(it->args[0].b);
  // The backslash of an escape stays in the stored text: four characters, a, backslash, quote, b.
  EXPECT_EQ(*(++it)->args[0].str, "a\\\"b");
  EXPECT_EQ((++it)->args[0].type, ARG_CHAR);
  EXPECT_EQ(*it->args[0].str, "\\'");
  // A named control character is stored as a C escape: NUL becomes a backslash and 0.
  EXPECT_EQ(*(++it)->args[0].str, "\\0");
  EXPECT_EQ(*(++it)->args[0].str, "\\n");
  EXPECT_EQ(it->args.size(), 1u);  // a character ends the operands
  ++it;
  EXPECT_FALSE(it->args[1].b);  // In
  EXPECT_EQ(*(++it)->args[6].str, "NullT");
  EXPECT_EQ((++it)->type, OP_RETURN);
  EXPECT_TRUE(it->args.empty());
  EXPECT_EQ(it->line, 14);
  EXPECT_TRUE(read("").empty());
  EXPECT_TRUE(read("\n \n\t\n").empty());
}

TEST(Reader, FloatsAsThePoamcWritesThem) {
  InstrList list = read("MkFloat NaN\nMkFloat Infinity\nMkFloat (-Infinity)\nMkFloat -0.0\n");
  auto it = list.begin();
  // NaN compares unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(it->args[0].f));
  EXPECT_EQ((++it)->args[0].f, INFINITY);
  EXPECT_EQ((++it)->args[0].type, ARG_FLOAT);
  EXPECT_EQ(it->args[0].f, -INFINITY);
  // -0.0 equals 0.0, so the sign bit has to be looked at directly.
  EXPECT_TRUE(std::signbit((++it)->args[0].f));
}

TEST(Reader, PooledTexts) {
  InstrList list = read("MkString \"x\"\nRaise \"x\"\n");
  // Compares the pointers, not the characters: equal texts in different instructions share one
  // stored string.
  EXPECT_EQ(list.front().args[0].str, list.back().args[0].str);
}

TEST(Reader, LongLines) {
  // `MkString` with its space and two quotes takes 11 characters, so 1990 letters make a line of
  // 2001 and the 1987 below one of 1998, or 1999 with the newline.
  std::string body(1990, 'a');
  EXPECT_EQ(read("MkString \"" + body + "\"\n").size(), 1u);  // 2000 characters and more are read
  EXPECT_EQ(read("MkString \"" + std::string(1987, 'a') + "\"\n").size(), 1u);
  EXPECT_EQ(fatalText([] { read("Return\nReturn"); }), "Input text cut short: last line has no newline");
}

TEST(Reader, Errors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A leading space ends the opcode before it starts, hence the empty name, while a leading tab
  // becomes part of the name. The integer of twenty nines exceeds 64 bits and is refused rather
  // than wrapped.
  const Case cases[] = {
      {" Return\n", "unknown opcode <>"},
      {"\tReturn\n", "unknown opcode <\tReturn>"},
      {"UNKNOWN\n", "unknown opcode <UNKNOWN>"},
      {"Port \"p\" In \"s_read\" \"x\" 1 1 0\n", "unknown opcode <Port>"},
      {"MatchFloat64 1.0\n", "unknown opcode <MatchFloat64>"},
      {"Stream \"s\" InOut\n", "invalid operand <InOut>"},
      {"MkString \"open\n", "invalid operand <\"open>"},
      {"MkChar 'a\n", "invalid operand <'a>"},
      {"MkChar ''\n", "invalid operand <''>"},
      {"MkInt -x\n", "invalid operand <-x>"},
      {"MkInt (\n", "invalid operand <(>"},
      {"MkInt 99999999999999999999\n", "invalid operand <99999999999999999999>"},
      {"MkBool yes\n", "invalid operand <yes>"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { read(c.text); }), c.error) << c.text;
}

TEST(Reader, LabelsBecomeCLabels) {
  struct Case {
    const char* label;
    const char* fixed;
  };
  // A character that C does not allow becomes its two hex digits behind a leading M: the dot is
  // 2E, so a.b gives Ma2Eb, and each byte of a UTF-8 letter is written separately. l_do_1 and
  // f_double are legal C names containing a keyword and get just the M.
  const Case cases[] = {{"loop", "loop"},         {"l_do_1", "Ml_do_1"},   {"f_double", "Mf_double"},
                        {"a.b", "Ma2Eb"},         {"1st", "M31st"},        {"x'", "Mx27"},
                        {"\xc3\xa9", "MC3A9"}, {"main_box", "main_box"}};
  for (const Case& c : cases) EXPECT_EQ(fixLabels(c.label), c.fixed) << c.label;
}

TEST(Reader, LabelPositionsAreRewrittenOnce) {
  testing::internal::CaptureStdout();
  InstrList list = read(
      "Goto \"l_do_1\"\n"
      "Goto \"loop\"\n"
      "Wire \"do\" 0 \"b\" 0 1 0 \"(int:i32)\"\n"
      "Within \"h_do\" 5\n"
      "CallF \"f_do\" 1\n"
      "MkString \"do\"\n");
  std::string out = testing::internal::GetCapturedStdout();
  // Labels that stay as they are, such as loop and b, print nothing.
  EXPECT_EQ(out,
            "Munged label name: \"l_do_1\" -> \"Ml_do_1\"\n"
            "Munged label name: \"do\" -> \"Mdo\"\n"
            "Munged label name: \"h_do\" -> \"Mh_do\"\n"
            "Munged label name: \"f_do\" -> \"Mf_do\"\n");
  // The type operand of Wire and the text of MkString are no label positions, so the string "do"
  // survives although the label "do" is changed.
  EXPECT_EQ(show(list),
            "\tGoto \"Ml_do_1\"\n"
            "\tGoto \"loop\"\n"
            "Wire \"Mdo\" 0 \"b\" 0 1 0 \"(int:i32)\"\n"
            "\tWithin \"Mh_do\" 5\n"
            "\tCallF \"Mf_do\" 1\n"
            "\tMkString \"do\"\n");
}

TEST(Reader, OperandChecks) {
  // 2147483648 is one more than INT32_MAX. The reader takes it into 64 bits, and a Push without
  // operands passes too; both fail when the operand is fetched.
  InstrList list = read("Push 2147483648\nPush\n");
  EXPECT_EQ(fatalText([&] { intAt(list.front(), 0, 0, INT32_MAX, "stack size"); }),
            "stack size 2147483648 out of range at OAM line 1");
  EXPECT_EQ(fatalText([&] { intAt(list.back(), 0); }), "malformed Push at OAM line 2");
  // An operand of the wrong kind gives the same message as a missing one.
  EXPECT_EQ(fatalText([&] { textAt(list.front(), 0); }), "malformed Push at OAM line 1");
}

TEST(Reader, Dump) {
  testing::internal::CaptureStdout();
  // The line number is appended as one more quoted operand. Labels stay at the margin, other
  // instructions here get a tab.
  dumpOpcodes(read("Label \"l\"\nMkFloat 2.5\nMkChar 'x'\nMkBool False\n"), true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Label \"l\" \"lineno:1\"\n"
            "\tMkFloat 2.500000 \"lineno:2\"\n"
            "\tMkChar 'x' \"lineno:3\"\n"
            "\tMkBool False \"lineno:4\"\n");
}

}  // namespace parse_test
