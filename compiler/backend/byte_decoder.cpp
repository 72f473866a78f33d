/*
 * Turns the bytes of a file back into linked instructions in one forward pass and hands each item
 * to a sink once it is complete. The tables carry entry counts, while the two instruction sections
 * are bounded by their byte lengths and read through a Reader of their own. readInstr finds the
 * instruction by its opcode, reads the stored operands in stored order and fills in the others.
 * Collect is the sink that gathers everything in memory; it relies on section being called before
 * the items of that section.
 */
#include "backend/byte_decoder.h"

#include <array>
#include <optional>

#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

// Marks an opcode without an instruction; 0 would not do, as it is the index of the first
// instruction.
constexpr int noOp = -1;

// The instruction of each opcode number; MkBool and MatchBool have two.
constexpr std::array<int, 256> opcodeTable() {
  std::array<int, 256> ops{};
  for (int& o : ops) o = noOp;
  for (size_t i = 0; i < instrCount; ++i) {
    const InstrInfo& in = instr_table::table[i];
    // A negative opcode means there is no byte form, and it would index outside the array.
    if (in.opcode < 0) continue;
    ops[static_cast<size_t>(in.opcode)] = static_cast<int>(i);
    // A lone Bool operand lives in the opcode itself: the instruction's own number means true, the
    // next one false, and both lead to the same instruction.
    if (in.arity == 1 && in.kinds[0] == OperandKind::Bool) ops[static_cast<size_t>(in.opcode) + 1] = static_cast<int>(i);
  }
  return ops;
}
constexpr std::array<int, 256> opcodes = opcodeTable();

// The bytes from pos up to end; every read checks that they suffice.
class Reader {
 public:
  Reader(const std::string& bytes, size_t pos, size_t end) : bytes_(bytes), pos_(pos), end_(end) {}

  bool atEnd() const { return pos_ >= end_; }
  // The subtraction is unsigned and holds only while pos_ does not pass end_, so a call of need
  // has to come before every advance.
  bool has(size_t n) const { return end_ - pos_ >= n; }
  size_t pos() const { return pos_; }
  void skip(size_t n) { pos_ += n; }

  void need(size_t n, const char* what) const {
    if (!has(n)) fatal("truncated byte-code file: " + std::string(what) + " at byte " + std::to_string(pos_));
  }
  uint8_t byte(const char* what) {
    need(1, what);
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  // Big-endian and unsigned: the bytes 0, 0, 1, 2 give 258. With the widths used here, 2 and 4,
  // the result is never negative.
  int64_t number(size_t width, const char* what) {
    need(width, what);
    int64_t n = 0;
    for (size_t i = 0; i < width; ++i) n = n * 256 + static_cast<uint8_t>(bytes_[pos_++]);
    return n;
  }
  // One character per byte, as UTF-8.
  std::string text(const char* what) {
    size_t n = byte(what);
    // A first byte of 255 announces a second one to add: 255 and 45 make a length of 300, 255 and
    // 0 make 255.
    if (n == 255) n += byte(what);
    need(n, what);
    std::string out;
    for (size_t i = 0; i < n; ++i) out += encodeUtf8(static_cast<uint8_t>(bytes_[pos_++]));
    return out;
  }

 private:
  // Only a reference is held, so the bytes must outlive the Reader.
  const std::string& bytes_;
  size_t pos_, end_;
};

const char* const operandsItem = "an instruction's operands";

LinkedInstr::Operand readItem(BinItem item, OperandKind kind, Reader& r) {
  switch (item) {
    case BinItem::Byte: return linkedNumber(kind, r.byte(operandsItem));
    case BinItem::Chr: return LinkedInstr::Operand(std::in_place_index<static_cast<size_t>(OperandKind::Char)>,
                                                   static_cast<char32_t>(r.byte(operandsItem)));
    case BinItem::Word32:
    case BinItem::Ref: return linkedNumber(kind, r.number(4, operandsItem));
    case BinItem::SWord32:
      // Going through 32 bits restores the sign: 4294967295 becomes -1.
      return linkedNumber(kind, static_cast<int32_t>(static_cast<uint32_t>(r.number(4, operandsItem))));
    case BinItem::RefList: {
      std::vector<int64_t> refs(r.byte(operandsItem));
      for (int64_t& ref : refs) ref = r.number(4, operandsItem);
      return LinkedInstr::Operand(std::in_place_index<static_cast<size_t>(OperandKind::LabelList)>, std::move(refs));
    }
    case BinItem::FlagSet: {
      const size_t n = r.byte(operandsItem);
      const int64_t v = r.number(4, operandsItem);
      Requires rs;
      // The first flag is the highest of the n bits: n = 3 and v = 6 give true, true, false. Flags
      // beyond the 32 stored bits read as false, and the same test keeps the shift in range.
      for (size_t j = 0; j < n; ++j) rs.flags.push_back(n - 1 - j < 32 && ((v >> (n - 1 - j)) & 1));
      return rs;
    }
    case BinItem::DirByte: return r.byte(operandsItem) == 0 ? Direction::In : Direction::Out;
  }
  fatal("PANIC: unknown byte-code item");
}

// What stands for an operand that byte code does not store.
LinkedInstr::Operand unstored(OperandKind kind, bool opcodeValue) {
  switch (kind) {
    case OperandKind::Int: return linkedNumber(kind, -1);
    case OperandKind::Text: return std::string();
    case OperandKind::Bool: return opcodeValue;
    case OperandKind::Annot: return UnTyped();
    // The other kinds hold information that no default can replace.
    default: fatal("PANIC: byte code lacks an operand it must store");
  }
}

// A direction byte does not count here, although it is one byte long.
bool onlyBytes(const InstrInfo& in) {
  for (size_t k = 0; k < in.stored; ++k) {
    if (in.binItems[k] != BinItem::Byte && in.binItems[k] != BinItem::Chr) return false;
  }
  return true;
}

LinkedInstr readInstr(Reader& r) {
  const uint8_t opcode = r.byte("an opcode");
  const std::string unrecognised = "unrecognised bytecode: " + std::to_string(opcode);
  if (opcodes[opcode] == noOp) fatal(unrecognised);
  const Op op = static_cast<Op>(opcodes[opcode]);
  const InstrInfo& in = instrInfo(op);
  // An instruction whose stored operands are plain bytes is reported as unrecognised when it is
  // cut short; for other forms the reads themselves report a truncated file.
  if (onlyBytes(in) && !r.has(in.stored)) fatal(unrecognised);
  // Slots go by operand position while items arrive in stored order: binOrder[k] is the operand
  // that item k belongs to. A slot still empty after the loop was not stored.
  std::vector<std::optional<LinkedInstr::Operand>> read(in.arity);
  for (size_t k = 0; k < in.stored; ++k) read[in.binOrder[k]] = readItem(in.binItems[k], in.kinds[in.binOrder[k]], r);
  std::vector<LinkedInstr::Operand> ops;
  for (size_t i = 0; i < in.arity; ++i) ops.push_back(read[i] ? *read[i] : unstored(in.kinds[i], opcode == in.opcode));
  return LinkedInstr::fromOperands(op, std::move(ops));
}

void readTable(BytecodeSection s, Reader& r, BytecodeSink& sink) {
  // Announced before the count is read, so the sink learns of the section even if the file ends
  // here.
  sink.section(s);
  const int64_t n = r.number(2, "a table's count");
  for (int64_t i = 0; i < n; ++i) sink.entry(r.text("a table's string"));
}

// The instruction count is not needed: the byte count bounds the section.
void readSection(BytecodeSection s, const std::string& bytes, Reader& r, BytecodeSink& sink) {
  sink.section(s);
  r.number(4, "a section's instruction count");
  const auto size = static_cast<size_t>(r.number(4, "a section's byte count"));
  r.need(size, "a section's instructions");
  // Shares the bytes and uses absolute positions, so messages name places in the whole file. An
  // instruction that crosses the end of the section stops, even if more bytes follow.
  Reader section(bytes, r.pos(), r.pos() + size);
  while (!section.atEnd()) sink.instr(readInstr(section));
  // The inner Reader advanced only itself, so r still has to move past the section.
  r.skip(size);
}

class Collect : public BytecodeSink {
 public:
  DecodedBytecode file;

  void section(BytecodeSection s) override { current_ = s; }
  void entry(const std::string& text) override {
    (current_ == BytecodeSection::Strings  ? file.strings
     : current_ == BytecodeSection::Floats ? file.floats
                                           : file.doubles)
        .push_back(text);
  }
  void instr(const LinkedInstr& i) override {
    (current_ == BytecodeSection::Declarations ? file.declarations : file.code).push_back(i);
  }

 private:
  BytecodeSection current_ = BytecodeSection::Strings;
};

}  // namespace

void decodeBytecode(const std::string& bytes, BytecodeSink& sink) {
  Reader r(bytes, 0, bytes.size());
  readTable(BytecodeSection::Strings, r, sink);
  readTable(BytecodeSection::Floats, r, sink);
  readTable(BytecodeSection::Doubles, r, sink);
  readSection(BytecodeSection::Declarations, bytes, r, sink);
  readSection(BytecodeSection::Code, bytes, r, sink);
}

// Gives a result only if the whole input decodes, since a fault ends in fatal before the return.
DecodedBytecode decodeBytecodeFile(const std::string& bytes) {
  Collect c;
  decodeBytecode(bytes, c);
  return c.file;
}

}  // namespace orvo
