// The OAM text that the compiler writes, read back by the translator's
// reader: every instruction the translator knows, with the operand forms
// that need care (negative numbers, special floats, escapes, label lists).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "backend/oam_text.h"
#include "oam2c/parse.h"
#include "syntax/type_ops.h"

namespace oam_contract_test {

using namespace orvo;
using I = AMInstr;

namespace {

// The program is a list of samples and is not meant to run. Both tests pair it by position with
// what the reader returns, so an instruction added here is checked without further changes,
// provided it is written as a single instruction.
AMInstrs everyInstruction() {
  TypeAnnot t = Typed(TypeDefs::mkTupleTy({TypeDefs::intTy(), TypeDefs::mkListTy(TypeDefs::charTy())}));
  float inf = std::numeric_limits<float>::infinity();
  // The literal in MkString is split before the 7 because a hex escape in C++ takes in all hex
  // digits that follow. Rule and Require each appear with a filled and an empty list, since the
  // two give different operand counts.
  return {
      I::Push(3), I::Pop(1), I::Slide(2), I::SlideVar(0), I::SlideVarF(1, 2), I::Copy(0), I::CopyArg(1),
      I::CreateFrame(4), I::MkBool(true), I::MkChar(U'\''), I::MkInt(-5), I::MkFloat(-0.5f), I::MkNone(-1),
      I::MkString("a\"b\\c\n\xc3\x88" "7"), I::MkFun("f_f", 2, 1), I::MkCon("Cons", 2), I::MkTuple(0),
      I::MkVector(2), I::PushVar(1), I::PushVarF(2, 0), I::MakeVar(0), I::Label("f_f"), I::Goto("n_g_0_0"),
      I::If("t_g_0_0"), I::Call("f_f"), I::CallExtern("&sqrtf"), I::CallF("f_k", 1), I::CallVar(3, 2),
      I::CallVarF(1, 3, 2), I::TailCall("f_loop_0", 2, 0, 5), I::Ap(1), I::Raise("Timeout"), I::Within("r_2_0", 250000),
      I::DoneWithin(), I::RaiseWithin(), I::WithinSpace(25, 256, ""), I::DoneWithinSpace(""), I::StartProfile(),
      I::EndProfile(), I::StartVerify(), I::EndVerify(2, 1), I::CallPrim("+", t), I::Return(), I::CopyInput(0),
      I::MatchRule(), I::MatchedRule(), I::StartMatches(), I::Reorder(), I::Schedule(), I::Consume(0),
      I::MaybeConsume(1), I::CheckOutputs(), I::Write(0), I::MatchNone(), I::MatchAvailable(), I::MatchBool(false),
      I::MatchChar(U'"'), I::MatchInt(-7), I::MatchFloat(-inf), I::MatchString(""), I::MatchVar(0),
      I::MatchAsVar(1), I::MatchCon("Nil", 0), I::MatchExn("E"), I::MatchTuple(2), I::MatchVector(3), I::MatchAny(),
      I::Unpack(2, "#tuple"), I::NoOp(), I::Input(), I::Output(),
      I::Box("b", "b", 100, 50, 2, 1, 2, "b_init", "b_handler"),
      I::Stream("s", Direction::In, "s_read", "std_in", 16, 1, 0),
      I::Interrupt("i", Direction::Out, "s_write", "irq", 16, 1, 10),
      I::MMap("m", Direction::Out, "s_write", "0x10:8", 16, 1, 0), I::Wire("b", 0, "s", 0, 16, 0, t),
      I::Rule("b", Labels{{"b_0", "b_1"}}), I::Rule("e", Labels{}), I::Function("f_f", Labels{{"f_f_0"}}),
      I::Require("b", Requires{{true, false}}), I::Require("e", Requires{}), I::Union("#exception", 0),
      I::UnionC("#exception", "Timeout", Typed(TypeDefs::mkTupleTy({TypeDefs::nullT()}))),
  };
}

}  // namespace

TEST(OamContract, EveryInstructionReadsBack) {
  AMInstrs prog = everyInstruction();
  // The text is written by the compiler's side and parsed by the translator's, so a change of
  // format on one side alone shows up here.
  std::istringstream in(instrText(prog));
  oam2c::InstrList read = oam2c::parse(in);
  // Must hold before the loop, which advances `it` once per instruction without testing for the
  // end.
  ASSERT_EQ(read.size(), prog.size());
  auto it = read.begin();
  for (const AMInstr& i : prog) {
    const oam2c::Instr& r = *it++;
    EXPECT_EQ(oam2c::opName(r.type), i.name());
    // Each label and each flag is an operand of its own; empty lists add none.
    size_t words = 0;
    // The writer's operands are counted as the words they become in the text: Rule "b" with two
    // labels makes 1 + 2 = 3, Rule "e" with none makes 1.
    for (const auto& v : i.operands()) {
      if (const Labels* ls = std::get_if<Labels>(&v))
        words += ls->labels.size();
      else if (const Requires* rs = std::get_if<Requires>(&v))
        words += rs->flags.size();
      else
        ++words;
    }
    EXPECT_EQ(r.args.size(), words) << showAMInstr(i);
  }
}

TEST(OamContract, OperandValues) {
  AMInstrs prog = everyInstruction();
  std::istringstream in(instrText(prog));
  oam2c::InstrList read = oam2c::parse(in);
  // Finds the first instruction with this opcode in `prog` while stepping through `read`
  // alongside, so it relies on both lists matching one to one. Of opcodes listed twice, such as
  // Rule, it returns the first. The reference points into `read`, which outlives the checks below.
  auto at = [&](Op op) -> const oam2c::Instr& {
    auto it = read.begin();
    for (const AMInstr& i : prog) {
      if (i.op() == op) return *it;
      ++it;
    }
    // An opcode missing from the samples ends the test with an exception instead of returning a
    // reference to nothing.
    throw std::logic_error("not in the program");
  };
  EXPECT_EQ(at(Op::MkInt).args[0].i, -5);
  EXPECT_EQ(at(Op::MkNone).args[0].i, -1);
  EXPECT_EQ(at(Op::MkFloat).args[0].f, -0.5f);
  // Infinity has no digits, so its spelling must be one the reader knows, here with a minus sign
  // as well.
  EXPECT_EQ(at(Op::MatchFloat).args[0].f, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(at(Op::MkChar).args[0].type, oam2c::ARG_CHAR);
  EXPECT_EQ(at(Op::MkString).args[0].type, oam2c::ARG_STRING);
  EXPECT_TRUE(at(Op::MkBool).args[0].b);
  EXPECT_FALSE(at(Op::Stream).args[1].b);  // In
  // The last of the four operands 2, 0 and 5 behind the label, so a lost or swapped operand would
  // show.
  EXPECT_EQ(at(Op::TailCall).args[3].i, 5);
  // The handler name is the ninth operand of Box, behind two names, five numbers and the initial
  // label.
  EXPECT_EQ(at(Op::Box).args[8].type, oam2c::ARG_STRING);
}

}  // namespace oam_contract_test
