/*
 * Pins down the instruction table, the typed access to operands and the equality of AMInstr
 * values. The three tests are independent and share no state. The opcode numbers and operand
 * orders are written out by hand, so a change to the table that shifts an instruction shows up
 * here.
 */
#include "backend/am_instr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "syntax/type_ops.h"

namespace am_instr_test {

using namespace orvo;
using I = AMInstr;

TEST(AMInstr, TableOrderAndOpcodes) {
  EXPECT_EQ(instrInfo(Op::Push).name, "Push");
  EXPECT_EQ(static_cast<int>(Op::Label), 21);
  EXPECT_EQ(static_cast<int>(Op::CallPrim), 41);
  EXPECT_EQ(static_cast<int>(Op::Box), 72);
  EXPECT_EQ(static_cast<int>(Op::UnionC), 83);
  EXPECT_EQ(I::Box("b", "b", 0, 0, 0, 0, 0, "i", "h").name(), "Box");
  // Every opcode number is used once; MkBool and MatchBool take two each.
  std::set<int> opcodes;
  int withoutBinary = 0;
  for (const InstrInfo& in : instr_table::table) {
    // A negative opcode marks an instruction without a binary form.
    if (in.opcode < 0) {
      ++withoutBinary;
      continue;
    }
    EXPECT_TRUE(opcodes.insert(in.opcode).second) << in.name;
    if (in.name == "MkBool" || in.name == "MatchBool") {
      EXPECT_TRUE(opcodes.insert(in.opcode + 1).second);
    }
    EXPECT_LT(in.opcode, 99);
    // binOrder holds operand indices, so each stored entry must lie below the arity.
    for (size_t i = 0; i < in.stored; ++i) EXPECT_LT(in.binOrder[i], in.arity) << in.name;
  }
  EXPECT_EQ(withoutBinary, 4);
  // The 83 numbers include the second ones of MkBool and MatchBool, so 81 table rows have an
  // opcode, and the four without bring the table to 85.
  EXPECT_EQ(opcodes.size(), 83u);
  const InstrInfo& cvf = instrInfo(Op::CallVarF);
  EXPECT_EQ(cvf.opcode, 69);
  // The third operand is written first, then the first and the second.
  EXPECT_EQ(std::vector<int>(cvf.binOrder.begin(), cvf.binOrder.begin() + cvf.stored), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(instrInfo(Op::Wire).stored, 6);
  EXPECT_EQ(instrInfo(Op::CallPrim).stored, 1);
  EXPECT_EQ(instrInfo(Op::Unpack).stored, 0);
}

TEST(AMInstr, OperandAccess) {
  I box = I::Box("b", "b", 100, 50, 2, 1, 3, "b_init", "b_handler");
  EXPECT_EQ(box.get<OperandKind::NodeName>(0), "b");
  EXPECT_EQ(box.get<OperandKind::Int>(2), 100);
  EXPECT_EQ(box.get<OperandKind::CodeName>(8), "b_handler");
  // Operand 0 is a NodeName; asking for another kind throws and does not convert.
  EXPECT_THROW(box.get<OperandKind::Int>(0), std::bad_variant_access);
}

TEST(AMInstr, Equality) {
  using namespace TypeDefs;
  // Floats compare by value, not by bits: NaN differs from itself, while 0.0 equals -0.0.
  float nan = std::nanf("");
  struct Case {
    // Labels compare in order and by length, and the null type counts as equal to an empty tuple
    // type.
    I a, b;
    bool equal;
  } cases[] = {
      {I::Return(), I::Return(), true},
      {I::Return(), I::Schedule(), false},
      {I::Push(1), I::Pop(1), false},
      {I::Push(1), I::Push(2), false},
      {I::MkFloat(nan), I::MkFloat(nan), false},
      {I::MkFloat(0.0f), I::MkFloat(-0.0f), true},
      {I::Rule("b", Labels{{"a", "b"}}), I::Rule("b", Labels{{"b", "a"}}), false},
      {I::Rule("b", Labels{{"a", "b"}}), I::Rule("b", Labels{{"a"}}), false},
      {I::Rule("b", Labels{{"a", "b"}}), I::Rule("b", Labels{{"a", "b"}}), true},
      {I::Wire("x", 0, "y", 0, 1, 0, Typed(nullT())), I::Wire("x", 0, "y", 0, 1, 0, UnTyped()), false},
      {I::Wire("x", 0, "y", 0, 1, 0, Typed(nullT())), I::Wire("x", 0, "y", 0, 1, 0, Typed(mkTupleTy({}))), true},
      {I::Stream("s", Direction::In, "l", "d", 1, 1, 0), I::Stream("s", Direction::InOut, "l", "d", 1, 1, 0), false},
      {I::Stream("s", Direction::In, "l", "d", 1, 1, 0), I::Port("s", Direction::In, "l", "d", 1, 1, 0), false},
      {I::UnionC("u", "c", Typed(boolTy())), I::UnionC("u", "c", Typed(boolTy())), true},
      // Every operand counts, the last one too.
      {I::Box("b", "b", 1, 2, 3, 4, 5, "i", "h"), I::Box("b", "b", 1, 2, 3, 4, 5, "i", "h2"), false},
      {I::Require("b", Requires{{true}}), I::Require("b", Requires{{true, false}}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << static_cast<int>(c.a.op());
    // Checks != separately, so that it stays the exact opposite of ==.
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

}  // namespace am_instr_test
