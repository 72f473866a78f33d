/*
 * Links small symbolic programs and decodes the resulting file again, so that the checks read as
 * instructions and tables instead of raw bytes. Linking replaces names by code offsets, by
 * positions in the string and float tables, or by numbers given to functions, constructors and
 * exceptions. Programs that cannot be linked or encoded are checked by their fatal message.
 */
#include "backend/byte_linker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "backend/byte_decoder.h"
#include "byte_bytes.h"
#include "syntax/fatal.h"

namespace byte_linker_test {

using namespace orvo;
using I = AMInstr;
using L = LinkedInstr;
using Refs = std::vector<int64_t>;
using Texts = std::vector<std::string>;

namespace {

// The counts are written even when nothing follows them, so an empty program is not an empty file.
TEST(ByteLinker, EmptyProgram) { EXPECT_EQ(linkAMCode({}), std::string(22, '\0')); }

// Offsets count bytes of encoded code: Push takes 2, and Goto, If and Goto take 5 each, so "end"
// is 2 + 5 + 5 + 5 = 17. Box and Rule go to the declarations and do not move it, although they
// stand before the label.
TEST(ByteLinker, LabelOffsets) {
  const DecodedBytecode d = decodeBytecodeFile(linkAMCode({
      I::Label("a"), I::Label("b"), I::Push(1), I::Goto("a"), I::Label("a"), I::If("b"), I::Goto("end"),
      I::Box("r", "a", 0, 0, 0, 0, 0, "b", "no_handler"), I::Rule("r", Labels{{"b", "missing", "end"}}),
      I::Label("end"),
  }));
  // Labels take no room; a repeated one keeps its first offset; the last one
  // is the length of the code.
  EXPECT_EQ(d.code, (LinkedInstrs{L::Push(1), L::Goto(0), L::If(0), L::Goto(17)}));
  // A handler that is not defined is "none"; undefined rule labels drop out.
  EXPECT_EQ(d.declarations, (LinkedInstrs{L::Box(0, 0, 0, 0, 0, 0, 0, 0, 4294967295), L::Rule(0, Refs{0, 17})}));
  // The rule refers to the box's entry, and label names leave no string behind.
  EXPECT_EQ(d.strings, Texts{"r"});
  EXPECT_TRUE(d.floats.empty() && d.doubles.empty());
}

// Uses one name in several roles to show which numbering each reference goes through. The literals
// "s" and "b" reuse the strings of the declared stream and box, while the function names f and g
// get no string.
TEST(ByteLinker, TablesAndReferences) {
  const DecodedBytecode d = decodeBytecodeFile(linkAMCode({
      I::Label("f"),
      I::Label("g"),
      I::Stream("s", Direction::In, "f", "dev", 1, 2, 3),
      I::Box("b", "f", 0, 0, 0, 0, 0, "f", "f"),
      I::Function("g", Labels{{"g"}}),
      I::Function("f", Labels{{"f"}}),
      I::Function("f", Labels{}),
      I::Wire("b", 0, "s", 1, 2, 3, UnTyped()),
      I::Require("b", Requires{{true}}),
      I::MkString("lit"),
      I::MkString("s"),
      I::MatchString("b"),
      I::CallExtern("&puts"),
      I::MMap("m", Direction::Out, "f", "mm", 1, 2, 3),
      I::Call("f"),
      I::MkFun("g", 1, 2),
      I::MkCon("Cons", 2),
      I::MatchCon("Nil", 0),
      I::MatchCon("Cons", 2),
      I::Raise("E"),
      I::MatchExn("Div0"),
      I::WithinSpace(1, 2, "Heap"),
      I::DoneWithinSpace("Heap"),
      I::CallPrim("exp", UnTyped()),
      I::MkFloat(0.0f),
      I::MatchFloat(-0.0f),
      I::MkFloat(1.5f),
      I::MkInt(-5),
      I::Union("T", 2),
      I::UnionC("C", "T", UnTyped()),
  }));
  // Declared names first, then the literals, foreign names and union names.
  EXPECT_EQ(d.strings, (Texts{"s", "b", "m", "dev", "lit", "&puts", "mm", "T", "C"}));
  // Zero has one entry for both signs, since -0.0 compares equal to 0.0; MkFloat and MatchFloat
  // therefore both refer to 0.
  EXPECT_EQ(d.floats, (Texts{"0.0", "1.5"}));
  EXPECT_TRUE(d.doubles.empty());
  // Function holds the offset of its label, not a string position. Both f and g are 0 here because
  // their labels stand together at the start of the code.
  EXPECT_EQ(d.declarations, (LinkedInstrs{
                                L::Stream(0, Direction::In, 0, 3, 1, 2, 3),
                                L::Box(1, 0, 0, 0, 0, 0, 0, 0, 0),
                                L::Function(0, Refs{0}),
                                L::Function(0, Refs{0}),
                                L::Function(0, Refs{}),
                                L::Wire(1, 0, 0, 1, 2, 3, UnTyped()),
                                L::Require(1, Requires{{true}}),
                            }));
  // Call and MkFun count function declarations in order: g is 0 and the first f is 1. Making and
  // matching a constructor give the same number, as Cons shows. Heap is numbered on from the
  // exceptions E and Div0, which gives 2.
  EXPECT_EQ(d.code, (LinkedInstrs{
                        L::MkString(4),
                        L::MkString(0),
                        L::MatchString(1),
                        L::CallExtern(5),
                        L::MMap(2, Direction::Out, 0, 6, 1, 2, 3),
                        L::Call(1),  // the first of the two functions f
                        L::MkFun(0, 1, 2),
                        L::MkCon(0, 2),
                        L::MatchCon(1, 0),
                        L::MatchCon(0, 2),
                        L::Raise(0),
                        L::MatchExn(1),  // raised by the machine, never by a Raise
                        L::WithinSpace(1, 2, 2),
                        L::DoneWithinSpace(2),
                        L::CallPrim(35, UnTyped()),  // the first "exp" of the builtins
                        L::MkFloat(0),
                        L::MatchFloat(0),
                        L::MkFloat(1),
                        L::MkInt(-5),
                        L::Union(7, 2),
                        L::UnionC(8, 7, UnTyped()),
                    }));
}

// A label alone does not make a function callable, and a rule needs a declared name to belong to.
// NaN is not found because it never compares equal, even to itself. The Operation row fails only
// after its names are resolved, so its message shows 0 in place of "b"; Push and MatchInt likewise
// report the encoder's own limits.
TEST(ByteLinker, Failures) {
  const std::vector<std::pair<AMInstrs, std::string>> cases = {
      {{I::Goto("nowhere")}, "can't find '\"nowhere\"'"},
      {{I::Label("f"), I::Call("f")}, "can't find '\"f\"'"},
      {{I::CallPrim("no_such", UnTyped())}, "can't find '\"no_such\"'"},
      {{I::Label("a"), I::Function("a", Labels{}), I::Rule("r", Labels{})}, "can't find '\"r\"'"},
      {{I::MkFloat(std::nanf(""))}, "can't find 'NaN'"},
      {{I::MatchFloat64(1.5)}, "no translation for MatchFloat64 1.5"},
      {{I::Box("b", "a", 0, 0, 0, 0, 0, "a", "a"), I::Label("a"), I::Operation("b", "x", "y", "z")},
       "cannot encode byte code: Operation 0 \"x\" \"y\" \"z\""},
      {{I::Push(300)}, "chr 300"},
      {{I::MatchInt(int64_t{1} << 40)}, "cannot encode byte code: integer 1099511627776 outside the 32-bit range"},
  };
  for (const auto& [instrs, message] : cases) EXPECT_EQ(fatalText([&] { linkAMCode(instrs); }), message) << message;
}

}  // namespace

}  // namespace byte_linker_test
