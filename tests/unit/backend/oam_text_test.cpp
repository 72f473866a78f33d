/*
 * Fixes the exact text of abstract machine instructions, from single arguments up to a whole
 * program. showAMInstr prints one instruction, showAMInstrs a bracketed list, and instrText a
 * program with one instruction per line. Type arguments go through typeString and floating point
 * arguments through floatArgText or doubleArgText, which have tables of their own at the end.
 * Spaces, quotes and parentheses are all part of the expected output.
 */
#include "backend/oam_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "backend/type_string.h"
#include "syntax/type_ops.h"

namespace oam_text_test {

using namespace orvo;
using namespace TypeDefs;
using I = AMInstr;

namespace {

TypeP i32() { return mkTcon(TagKind::Tint, {mkTcon(mkTsize(32))}); }

}  // namespace

// Arguments below zero are put in parentheses, but -0.0 is not below zero and stays bare, as does
// NaN. Strings are escaped by code point: the bytes C3 88 are UTF-8 for U+00C8, printed in decimal
// as \200, and \& keeps the following 7 from being read as part of that number. The source literal
// is split before the 7 for a similar reason, since the hex escape would swallow it. An empty
// Labels or Requires still leaves the space after the name, and UnTyped prints as NullT without
// quotes.
TEST(OamText, InstructionLines) {
  struct Case {
    AMInstr instr;
    std::string line;
  } cases[] = {
      {I::Push(3), "Push 3"},
      {I::MkInt(-5), "MkInt (-5)"},
      {I::MkInt(0), "MkInt 0"},
      {I::MkInt(-1), "MkInt (-1)"},
      {I::MkNone(-1), "MkNone (-1)"},
      {I::MkFloat(2.5f), "MkFloat 2.5"},
      {I::MkFloat(-0.5f), "MkFloat (-0.5)"},
      {I::MkFloat(-0.0f), "MkFloat -0.0"},
      {I::MkFloat(-std::numeric_limits<float>::infinity()), "MkFloat (-Infinity)"},
      {I::MkFloat(std::numeric_limits<float>::quiet_NaN()), "MkFloat NaN"},
      {I::MatchFloat64(0.1), "MatchFloat64 0.1"},
      {I::MatchFloat64(-1e100), "MatchFloat64 (-1.0e100)"},
      {I::MkChar(U'a'), "MkChar 'a'"},
      {I::MkChar(U'\''), "MkChar '\\''"},
      {I::MkChar(U'"'), "MkChar '\"'"},
      {I::MkString("std_out"), "MkString \"std_out\""},
      {I::MkString(std::string("\"\\\n") + "\xc3\x88" "7"), "MkString \"\\\"\\\\\\n\\200\\&7\""},
      {I::MkString(""), "MkString \"\""},
      {I::MkBool(true), "MkBool True"},
      {I::DoneWithin(), "DoneWithin"},
      {I::Raise("Timeout"), "Raise \"Timeout\""},
      {I::Label("s_read"), "Label \"s_read\""},
      {I::Require("_main", Requires{{true, false}}), "Require \"_main\" True False"},
      {I::Require("b", Requires{}), "Require \"b\" "},
      {I::Rule("b", Labels{}), "Rule \"b\" "},
      {I::Rule("b", Labels{{"b_0", "b_1"}}), "Rule \"b\" \"b_0\" \"b_1\""},
      {I::Function("f_g", Labels{}), "Function \"f_g\" "},
      {I::MkTuple(0), "MkTuple 0"},
      {I::CallPrim("+", Typed(mkTarrow(intTy(), intTy()))), "CallPrim \"+\" \"mii\""},
      {I::Wire("_main", 0, "std_in", 0, 16, 0, Typed(i32())), "Wire \"_main\" 0 \"std_in\" 0 16 0 \"i32\""},
      {I::Wire("x", 0, "y", 1, 2, 3, UnTyped()), "Wire \"x\" 0 \"y\" 1 2 3 NullT"},
      {I::UnionC("#exception", "Timeout", Typed(mkTcon(TagKind::Ttuple, {nullT()}))),
       "UnionC \"#exception\" \"Timeout\" \"t1t0\""},
      {I::Stream("s", Direction::InOut, "s_read", "std_in", 16, 1, 0), "Stream \"s\" InOut \"s_read\" \"std_in\" 16 1 0"},
      {I::Box("b", "b", 100, 50, 2, 1, 3, "b_init", "b_handler"),
       "Box \"b\" \"b\" 100 50 2 1 3 \"b_init\" \"b_handler\""},
      {I::TailCall("f_g", 2, 0, -3), "TailCall \"f_g\" 2 0 (-3)"},
      {I::Unpack(2, "#tuple"), "Unpack 2 \"#tuple\""},
      {I::Operation("op", "a", "b", "c"), "Operation \"op\" \"a\" \"b\" \"c\""},
  };
  for (const auto& c : cases) EXPECT_EQ(showAMInstr(c.instr), c.line);
}

// Precedence 11 asks for the form used as an argument: an instruction with arguments gets outer
// parentheses, while Return has none and stays bare. List elements are separated by a comma
// without a space.
TEST(OamText, PrecedenceAndLists) {
  EXPECT_EQ(showAMInstr(I::Push(3), 11), "(Push 3)");
  EXPECT_EQ(showAMInstr(I::MkInt(-5), 11), "(MkInt (-5))");
  EXPECT_EQ(showAMInstr(I::Return(), 11), "Return");
  EXPECT_EQ(showAMInstrs(amInstrTexts(), AMInstrs{}), "[]");
  EXPECT_EQ(showAMInstrs(amInstrTexts(), AMInstrs{I::Push(1), I::Return(), I::MkInt(-2)}),
            "[Push 1,Return,MkInt (-2)]");
}

// Label and Box are preceded by an empty line, even at the very start, so the text of this program
// begins with a newline. The other instructions follow directly, and the Rule without labels keeps
// its trailing space.
TEST(OamText, WholeFile) {
  EXPECT_EQ(instrText({}), "");
  AMInstrs prog{I::Label("a"), I::Label("b"), I::Push(1), I::Return(),
                I::Box("m", "m", 1, 2, 0, 0, 0, "m_init", "m_handler"), I::Rule("m", Labels{}), I::Schedule()};
  EXPECT_EQ(instrText(prog),
            "\nLabel \"a\"\n"
            "\nLabel \"b\"\n"
            "Push 1\n"
            "Return\n"
            "\nBox \"m\" \"m\" 1 2 0 0 0 \"m_init\" \"m_handler\"\n"
            "Rule \"m\" \n"
            "Schedule\n");
}

// A type is written as a letter followed by its size or parts, without separators: a tuple is t,
// the number of components, then the components, so (bool, int) becomes t2bi. A function is m, the
// argument, then the result. Time and space types both become p and drop their size argument.
TEST(OamText, TypeStrings) {
  // Size -1 is the one printed as a question mark; another negative size such as -7 keeps its
  // digits.
  TypeP intU = mkTcon(TagKind::Tint, {mkTcon(mkTsize(-1))});
  struct Case {
    TypeP type;
    std::string text;
  } cases[] = {
      {i32(), "i32"},
      {intU, "i?"},
      {mkTcon(TagKind::Tnat, {mkTcon(mkTsize(8))}), "n8"},
      {mkTcon(TagKind::Tint, {mkTcon(mkTsize(-7))}), "i-7"},
      {mkTcon(TagKind::Ttuple, {boolTy(), mkTcon(TagKind::Tint)}), "t2bi"},
      {nullT(), "t0"},
      {mkListTy(mkTvar(mkSymName(4))), "l?"},
      {mkTvar(mkIdName("x")), "ax"},
      {mkTcon(mkTdata("Tree"), {mkTcon(TagKind::Tint)}), "(Tree:i)"},
      {mkTarrow(charTy(), mkTcon(TagKind::Tstring)), "mcs"},
      {mkTcon(TagKind::Ttime, {i32()}), "p"},
      {mkTcon(TagKind::Ttuple, {mkTcon(TagKind::Tspace, {i32()}), floatTy()}), "t2pf"},
      {mkSizedVectorTy(4, mkTcon(TagKind::Tword, {mkTcon(mkTsize(16))})), "v4w16"},
  };
  for (const auto& c : cases) EXPECT_EQ(typeString(c.type), c.text);
}

// Numbers from 0.1 up to at least 1000000 are written plainly, while 0.05 and 12345678 switch to
// an exponent with one digit before the point. At least one digit follows the point, hence 1.0 and
// 5.0e-2.
TEST(OamText, FloatTexts) {
  struct Case {
    double value;
    std::string asFloat, asDouble;
  } cases[] = {
      {1, "1.0", "1.0"},
      {12.5, "12.5", "12.5"},
      {0.5, "0.5", "0.5"},
      {1000000, "1000000.0", "1000000.0"},
      {0.05, "5.0e-2", "5.0e-2"},
      {12345678, "1.2345678e7", "1.2345678e7"},
      {0.0125, "1.25e-2", "1.25e-2"},
      {0.1, "0.1", "0.1"},
      {1.0 / 3, "0.33333334", "0.3333333333333333"},
      {0, "0.0", "0.0"},
  };
  for (const auto& c : cases) {
    // Narrowing first matters: the digits are just enough to identify the single precision value,
    // so a third ends in 0.33333334 here and needs sixteen digits as a double.
    EXPECT_EQ(floatArgText(static_cast<float>(c.value)), c.asFloat);
    EXPECT_EQ(doubleArgText(c.value), c.asDouble);
  }
  EXPECT_EQ(doubleArgText(-0.0), "-0.0");
  EXPECT_EQ(doubleArgText(-2.0), "(-2.0)");
  EXPECT_EQ(doubleArgText(std::nan("")), "NaN");
}

}  // namespace oam_text_test
