/*
 * Tests the byte-code reader against the writer and against byte strings written by hand. The
 * round trip encodes one list of sample instructions and expects the same list back; the last test
 * reuses those samples to cut a file at each length. The other cases spell out the bytes, so they
 * fix the format itself and not just the agreement of reader and writer. The helper file wraps
 * short instruction strings into a complete file.
 */
#include "backend/byte_decoder.h"

#include <gtest/gtest.h>

#include <set>

#include "backend/byte_encoder.h"
#include "backend/byte_items.h"
#include "byte_bytes.h"
#include "syntax/fatal.h"

namespace byte_decoder_test {

using namespace orvo;
using L = LinkedInstr;
using Refs = std::vector<int64_t>;

namespace {

// Three tables (strings, floats, doubles), each with a two-byte count of zero. The count
// constructor is used because a literal would end at its first zero byte.
const std::string emptyTables(6, '\0');

// A file of empty tables, the declarations decls and the code code.
std::string file(const std::string& decls, const std::string& code) {
  // Each section is the number 1, its length in bytes and then the bytes. With 6 bytes of tables
  // and two four-byte numbers in front, decls starts at byte 14, which the offsets in
  // MalformedFiles rely on.
  return emptyTables + encodeint(1) + encodeint(static_cast<int64_t>(decls.size())) + decls + encodeint(1) +
         encodeint(static_cast<int64_t>(code.size())) + code;
}

// One instance of every instruction that has a binary form, with its size;
// the operands that byte code does not store hold what the reader fills in.
const std::vector<std::pair<L, size_t>>& everyInstruction() {
  // Sizes include the opcode byte. A Rule takes 6 bytes plus 4 for each reference, so three
  // references make 18.
  static const std::vector<std::pair<L, size_t>> all = {
      {L::Push(1), 2}, {L::Pop(2), 2}, {L::Slide(3), 2}, {L::SlideVar(4), 2}, {L::SlideVarF(5, 6), 3},
      {L::Copy(7), 2}, {L::CopyArg(8), 2}, {L::CreateFrame(9), 2}, {L::MkBool(true), 1}, {L::MkBool(false), 1},
      {L::MkChar(U'\xff'), 2}, {L::MkInt(-2147483648), 5}, {L::MkFloat(3), 5}, {L::MkNone(-1), 1},
      {L::MkString(4), 5}, {L::MkFun(5, 6, 7), 7}, {L::MkCon(8, 9), 6}, {L::MkTuple(10), 2}, {L::MkVector(11), 2},
      {L::PushVar(12), 2}, {L::PushVarF(13, 14), 3}, {L::MakeVar(15), 2}, {L::Goto(16), 5}, {L::If(17), 5},
      {L::Call(18), 5}, {L::CallExtern(19), 5}, {L::CallF(20, 21), 6}, {L::CallVar(22, 23), 3},
      {L::CallVarF(24, 25, 26), 4}, {L::TailCall(27, 28, 29, 30), 8}, {L::Ap(4000000000), 5}, {L::Raise(31), 5},
      {L::Within(32, 1000000), 9}, {L::DoneWithin(), 1}, {L::RaiseWithin(), 1}, {L::WithinSpace(33, 34, 35), 13},
      {L::DoneWithinSpace(36), 5}, {L::StartProfile(), 1}, {L::EndProfile(), 1}, {L::StartVerify(), 1},
      {L::EndVerify(37, 38), 9}, {L::CallPrim(255, UnTyped()), 2}, {L::Return(), 1}, {L::CopyInput(39), 2},
      {L::MatchRule(), 1}, {L::MatchedRule(), 1}, {L::StartMatches(), 1}, {L::Reorder(), 1}, {L::Schedule(), 1},
      {L::Consume(40), 2}, {L::MaybeConsume(41), 2}, {L::CheckOutputs(), 1}, {L::Write(42), 2},
      {L::MatchNone(), 1}, {L::MatchAvailable(), 1}, {L::MatchBool(true), 1}, {L::MatchBool(false), 1},
      {L::MatchChar(U'a'), 2}, {L::MatchInt(2147483647), 5}, {L::MatchFloat(43), 5}, {L::MatchString(44), 5},
      {L::MatchVar(45), 2}, {L::MatchAsVar(46), 2}, {L::MatchCon(47, 48), 6}, {L::MatchExn(49), 5},
      {L::MatchTuple(50), 2}, {L::MatchVector(51), 2}, {L::MatchAny(), 1}, {L::Unpack(-1, ""), 1},
      {L::NoOp(), 1}, {L::Input(), 1}, {L::Output(), 1},
      {L::Box(52, 53, 54, 55, 56, 57, 58, 59, 4294967295), 28},
      {L::Stream(60, Direction::In, 61, 62, 63, 64, 65), 26},
      {L::Port(66, Direction::Out, 67, 68, 69, 70, 71), 26},
      {L::Interrupt(72, Direction::In, 73, 74, 75, 76, 77), 26},
      {L::MMap(78, Direction::Out, 79, 80, 81, 82, 83), 26}, {L::Wire(84, 85, 86, 87, 88, 89, UnTyped()), 19},
      {L::Rule(90, Refs{}), 6}, {L::Rule(91, Refs{1, 2, 3}), 18}, {L::Function(92, Refs{4}), 10},
      {L::Require(93, Requires{{true, false, true}}), 10}, {L::Union(94, 95), 9},
      {L::UnionC(96, 97, UnTyped()), 9},
  };
  return all;
}

TEST(ByteDecoder, RoundTripOfEveryInstruction) {
  LinkedInstrs code;
  // A set, because some instructions occur more than once among the samples, such as MkBool with
  // true and false.
  std::set<Op> ops;
  for (const auto& [instr, size] : everyInstruction()) {
    // The size is checked against a number written by hand, which also catches a mistake that
    // writer and reader share.
    EXPECT_EQ(bytecodeconst(instr).size(), size) << showLinkedInstr(instr);
    code.push_back(instr);
    ops.insert(instr.op());
  }
  // Every instruction but the four without a binary form.
  EXPECT_EQ(ops.size(), instrCount - 4);
  const DecodedBytecode d = decodeBytecodeFile(emptyTables + bytecodeconv({}) + bytecodeconv(code));
  EXPECT_TRUE(d.declarations.empty());
  // Stops on a length mismatch, since the loop below indexes d.code by the length of code.
  ASSERT_EQ(d.code.size(), code.size());
  for (size_t i = 0; i < code.size(); ++i) EXPECT_EQ(d.code[i], code[i]) << showLinkedInstr(code[i]);
}

TEST(ByteDecoder, FileSections) {
  // Bytes after the code section are ignored. Opcode 27 is Return and 55 is NoOp.
  const DecodedBytecode d = decodeBytecodeFile(file(bytes({27}), bytes({55})) + "trailing bytes");
  EXPECT_TRUE(d.strings.empty() && d.floats.empty() && d.doubles.empty());
  EXPECT_EQ(d.declarations, LinkedInstrs{L::Return()});
  EXPECT_EQ(d.code, LinkedInstrs{L::NoOp()});

  // A table is its count, then a length and the characters of each string. A length byte of 255
  // adds to the next one: 255 and 3 give 258.
  const std::string tables = bytes({0, 2, 1, 'a', 255, 3}) + std::string(258, 'x') + bytes({0, 1, 3}) + "1.5" +
                             bytes({0, 1, 1, 233});
  const DecodedBytecode t = decodeBytecodeFile(tables + bytecodeconv({}) + bytecodeconv({}));
  EXPECT_EQ(t.strings, (std::vector<std::string>{"a", std::string(258, 'x')}));
  EXPECT_EQ(t.floats, std::vector<std::string>{"1.5"});
  EXPECT_EQ(t.doubles, std::vector<std::string>{"\xc3\xa9"});  // code 233, as UTF-8
  EXPECT_TRUE(t.declarations.empty() && t.code.empty());
}

TEST(ByteDecoder, OperandForms) {
  // Numbers are stored with the highest byte first, so 0, 0, 3, 232 is 3 * 256 + 232 = 1000. The
  // operands of CallVarF are stored as third, first, second, so 3, 1, 2 reads back as 1, 2, 3.
  const std::vector<std::pair<std::string, L>> cases = {
      {bytes({69, 3, 1, 2}), L::CallVarF(1, 2, 3)},
      {bytes({82, 0, 0, 0, 12, 0, 0, 3, 232}), L::Within(12, 1000)},
      {bytes({63, 0, 0, 0, 0, 3, 0, 0, 0, 5}), L::Require(0, Requires{{true, false, true}})},
      // Flags beyond the four bytes' 32 bits read as false.
      {bytes({63, 0, 0, 0, 0, 34, 255, 255, 255, 255}),
       L::Require(0, Requires{[] {
                    std::vector<bool> f(34, true);
                    // The last flag is bit 0, so flag i of 34 is bit 33 - i. Flags 0 and 1 would
                    // be bits 33 and 32, which four bytes do not hold.
                    f[0] = f[1] = false;
                    return f;
                  }()})},
      {bytes({59, 0, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5}),
       L::Stream(0, Direction::Out, 1, 2, 3, 4, 5)},
      {bytes({42, 255, 255, 255, 255}), L::MatchInt(-1)},
  };
  for (const auto& [code, instr] : cases) {
    // The bytes under test go into the declarations, with a plain Return as the code section.
    EXPECT_EQ(decodeBytecodeFile(file(code, bytes({27}))).declarations, LinkedInstrs{instr}) << showLinkedInstr(instr);
  }
}

TEST(ByteDecoder, MalformedFiles) {
  // Offsets count from the start of the file. For opcode 61 the operands start at byte 15: four
  // bytes of reference, one for the count 2 and four for the first entry, so the missing second
  // entry is at 24. The case {27, 0} shows that a section is read to its byte length, past the
  // first instruction.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {file(bytes({8}), bytes({27})), "unrecognised bytecode: 8"},
      {file(bytes({27, 0}), bytes({27})), "unrecognised bytecode: 0"},
      {file(bytes({20, 1}), bytes({27})), "unrecognised bytecode: 20"},
      {file(bytes({99}), bytes({27})), "unrecognised bytecode: 99"},
      {file(bytes({23, 0, 0}), bytes({27})), "truncated byte-code file: an instruction's operands at byte 15"},
      {file(bytes({61, 0, 0, 0, 0, 2, 0, 0, 0, 1}), bytes({27})),
       "truncated byte-code file: an instruction's operands at byte 24"},
      {bytes({0, 1, 5, 'a'}), "truncated byte-code file: a table's string at byte 3"},
      {bytes({0}), "truncated byte-code file: a table's count at byte 0"},
      {emptyTables + bytes({0, 0, 0, 1, 0, 0, 0, 2, 27}),
       "truncated byte-code file: a section's instructions at byte 14"},
  };
  for (const auto& [in, message] : cases) EXPECT_EQ(fatalText([&] { decodeBytecodeFile(in); }), message);
  // Every cut of a whole file stops with an error, never reading past its end.
  LinkedInstrs code;
  for (const auto& [instr, size] : everyInstruction()) code.push_back(instr);
  // Has a filled string table, a filled float table and an empty double table, so that cuts fall
  // inside tables as well as sections.
  const std::string whole = bytes({0, 1, 1, 'a', 0, 1, 3}) + "1.5" + emptyTables.substr(0, 2) +
                            bytecodeconv({L::Return()}) + bytecodeconv(code);
  // Stops one short of the full size, because the whole file is valid and would give no error.
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_NE(fatalText([&] { decodeBytecodeFile(whole.substr(0, n)); }), "no error") << n;
  }
}

}  // namespace

}  // namespace byte_decoder_test
