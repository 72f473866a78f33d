/*
 * Encodes linked instructions as the instruction table directs and joins them into sections. The
 * decoder follows the same table fields in the other direction, so a change to an item's form or
 * to the handling of Bool opcodes has to be made in both.
 */
#include "backend/byte_encoder.h"

#include "backend/byte_items.h"
#include "syntax/fatal.h"

namespace orvo {

namespace {

std::string operandBytes(BinItem item, const LinkedInstr::Operand& v) {
  switch (item) {
    case BinItem::Byte: return encodebyte(numberOf(v));
    case BinItem::Chr: return encodechar(std::get<char32_t>(v));
    case BinItem::Word32:
    case BinItem::Ref: return encodeint(numberOf(v));
    // Of the number forms, only this one takes negative values; encodebyte and encodeint stop on
    // them.
    case BinItem::SWord32: return encodeSigned32(numberOf(v));
    case BinItem::RefList: return encodelabs(std::get<static_cast<size_t>(OperandKind::LabelList)>(v));
    case BinItem::FlagSet: return encodeflags(std::get<Requires>(v));
    // Built from a count and a character, because the literal "\0" would convert to an empty
    // string.
    case BinItem::DirByte: return std::string(1, std::get<Direction>(v) == Direction::In ? '\0' : '\1');
  }
  fatal("PANIC: unknown byte-code item");
}

}  // namespace

std::string bytecodeconst(const LinkedInstr& instr) {
  const InstrInfo& in = instr.info();
  if (in.opcode < 0) fatal("cannot encode byte code: " + showLinkedInstr(instr));
  int64_t opcode = in.opcode;
  // MkBool and MatchBool: the next opcode stands for false.
  if (in.arity == 1 && in.kinds[0] == OperandKind::Bool && !std::get<bool>(instr.operands()[0])) ++opcode;
  std::string out = encodebyte(opcode);
  // k counts the stored items, and binOrder[k] is the operand each comes from.
  for (size_t k = 0; k < in.stored; ++k) out += operandBytes(in.binItems[k], instr.operands()[in.binOrder[k]]);
  return out;
}

std::string bytecodeconv(const LinkedInstrs& instrs) {
  // The bytes are built first because their count goes in front of them.
  std::string code;
  for (const LinkedInstr& i : instrs) code += bytecodeconst(i);
  std::string out = encodeint(static_cast<int64_t>(instrs.size()));
  out += encodeint(static_cast<int64_t>(code.size()));
  return out + code;
}

}  // namespace orvo
