// The abstract machine's instruction set as one table: every instruction
// with its opcode name (also its name in OAM text), the kinds of its
// operands, its opcode number in byte code and the operands that byte code
// stores, in the order it writes them. Equality, the OAM text and the
// byte-code forms are all derived from this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace orvo {

// What an operand holds. The first seven have fixed types; the last seven
// are the kinds an instruction type is generic over, in their fixed order.
enum class OperandKind : uint8_t {
  Int,          // signed 64-bit integer
  Text,         // a name or text, whatever the kinds
  Bool,
  Char,         // one code point
  Dir,          // Direction
  Annot,        // TypeAnnot
  Reqs,         // Requires
  CodeName,     // kind 1: code label or the name of something called
  CtorName,     // kind 2: data-constructor or exception name
  StrConst,     // kind 3: string constant or device descriptor
  NodeName,     // kind 4: box, device or operation name
  LabelList,    // kind 5: the labels of a Rule or Function
  FloatConst,   // kind 6: single-precision float
  DoubleConst,  // kind 7: double-precision float
};
inline constexpr size_t operandKindCount = 14;

// How byte code stores an operand.
enum class BinItem : uint8_t {
  Byte,     // 1 byte, unsigned
  Chr,      // 1 byte, the character's code
  Word32,   // 4 bytes, unsigned, big-endian
  SWord32,  // 4 bytes, signed two's complement, big-endian
  Ref,      // 4 bytes: the number that replaced a name
  RefList,  // a count byte, then that many refs
  FlagSet,  // a count byte, then the flags as the bits of 4 bytes
  DirByte,  // 1 byte: 0 for In, 1 otherwise
};

inline constexpr size_t maxOperands = 9;

struct InstrInfo {
  std::string_view name;
  uint8_t arity = 0;
  std::array<OperandKind, maxOperands> kinds{};
  // Byte-code opcode, -1 when the instruction has no binary form. MkBool and
  // MatchBool carry their value in the opcode: this one for true, the next
  // one for false.
  int16_t opcode = -1;
  uint8_t stored = 0;  // how many operands byte code stores
  std::array<uint8_t, maxOperands> binOrder{};  // which operand, in write order
  std::array<BinItem, maxOperands> binItems{};  // how, in the same order
};

namespace instr_table {

constexpr InstrInfo entry(std::string_view name, std::initializer_list<OperandKind> kinds, int opcode,
                          std::initializer_list<BinItem> items, std::initializer_list<uint8_t> order = {}) {
  InstrInfo in;
  in.name = name;
  in.arity = static_cast<uint8_t>(kinds.size());
  size_t i = 0;
  for (OperandKind k : kinds) in.kinds[i++] = k;
  in.opcode = static_cast<int16_t>(opcode);
  in.stored = static_cast<uint8_t>(items.size());
  i = 0;
  for (BinItem b : items) in.binItems[i++] = b;
  for (i = 0; i < items.size(); ++i) in.binOrder[i] = static_cast<uint8_t>(i);
  i = 0;
  for (uint8_t o : order) in.binOrder[i++] = o;
  return in;
}

#define ORVO_UNPAREN(...) __VA_ARGS__

// X(name, (operand kinds), opcode, (stored items)) stores the first operands
// in order; XO(..., (operand order)) names the operands it stores. Union,
// UnionC and MMap have numbers after the last one of the machine's byte code:
// only the compiler's own listing reads them. Their names are node names so
// that the linked form can number them. Wrap "i8" (or "w8") makes the
// result of the instruction before it, an operator or a conversion at an
// int (or nat or word) type narrower than a cell, a value of that size:
// byte code, which keeps no types, has no form of it.
#define ORVO_AM_INSTRS(X, XO)                                                                                 \
  X(Push, (Int), 0, (Byte))                                                                                   \
  X(Pop, (Int), 1, (Byte))                                                                                    \
  X(Slide, (Int), 2, (Byte))                                                                                  \
  X(SlideVar, (Int), 64, (Byte))                                                                              \
  X(SlideVarF, (Int, Int), 65, (Byte, Byte))                                                                  \
  X(Copy, (Int), 3, (Byte))                                                                                   \
  X(CopyArg, (Int), 79, (Byte))                                                                               \
  X(CreateFrame, (Int), 4, (Byte))                                                                            \
  X(MkBool, (Bool), 5, ())                                                                                    \
  X(MkChar, (Char), 7, (Chr))                                                                                 \
  X(MkInt, (Int), 10, (SWord32))                                                                              \
  X(MkFloat, (FloatConst), 13, (Ref))                                                                         \
  X(MkNone, (Int), 15, ())                                                                                    \
  X(MkString, (StrConst), 16, (Ref))                                                                          \
  X(MkFun, (CodeName, Int, Int), 67, (Ref, Byte, Byte))                                                       \
  X(MkCon, (CtorName, Int), 17, (Ref, Byte))                                                                  \
  X(MkTuple, (Int), 18, (Byte))                                                                               \
  X(MkVector, (Int), 66, (Byte))                                                                              \
  X(PushVar, (Int), 19, (Byte))                                                                               \
  X(PushVarF, (Int, Int), 20, (Byte, Byte))                                                                   \
  X(MakeVar, (Int), 21, (Byte))                                                                               \
  X(Label, (Text), -1, ())                                                                                    \
  X(Goto, (CodeName), 23, (Ref))                                                                              \
  X(If, (CodeName), 24, (Ref))                                                                                \
  X(Call, (CodeName), 25, (Ref))                                                                              \
  X(CallExtern, (CodeName), 80, (Ref))                                                                        \
  X(CallF, (CodeName, Int), 81, (Ref, Byte))                                                                  \
  X(CallVar, (Int, Int), 68, (Byte, Byte))                                                                    \
  XO(CallVarF, (Int, Int, Int), 69, (Byte, Byte, Byte), (2, 0, 1))                                            \
  X(TailCall, (CodeName, Int, Int, Int), 94, (Ref, Byte, Byte, Byte))                                         \
  X(Ap, (Int), 91, (Word32))                                                                                  \
  X(Raise, (CtorName), 70, (Ref))                                                                             \
  X(Within, (CodeName, Int), 82, (Ref, Word32))                                                               \
  X(DoneWithin, (), 83, ())                                                                                   \
  X(RaiseWithin, (), 84, ())                                                                                  \
  X(WithinSpace, (Int, Int, CtorName), 85, (Word32, Word32, Ref))                                             \
  X(DoneWithinSpace, (CtorName), 86, (Ref))                                                                   \
  X(StartProfile, (), 87, ())                                                                                 \
  X(EndProfile, (), 88, ())                                                                                   \
  X(StartVerify, (), 89, ())                                                                                  \
  X(EndVerify, (Int, Int), 90, (Word32, Word32))                                                              \
  X(CallPrim, (CodeName, Annot), 26, (Byte))                                                                  \
  X(Return, (), 27, ())                                                                                       \
  X(CopyInput, (Int), 28, (Byte))                                                                             \
  X(MatchRule, (), 29, ())                                                                                    \
  X(MatchedRule, (), 95, ())                                                                                  \
  X(StartMatches, (), 30, ())                                                                                 \
  X(Reorder, (), 31, ())                                                                                      \
  X(Schedule, (), 32, ())                                                                                     \
  X(Consume, (Int), 33, (Byte))                                                                               \
  X(MaybeConsume, (Int), 34, (Byte))                                                                          \
  X(CheckOutputs, (), 35, ())                                                                                 \
  X(Write, (Int), 36, (Byte))                                                                                 \
  X(MatchNone, (), 37, ())                                                                                    \
  X(MatchAvailable, (), 38, ())                                                                               \
  X(MatchBool, (Bool), 39, ())                                                                                \
  X(MatchChar, (Char), 41, (Chr))                                                                             \
  X(MatchInt, (Int), 42, (SWord32))                                                                           \
  X(MatchFloat, (FloatConst), 46, (Ref))                                                                      \
  X(MatchFloat64, (DoubleConst), -1, ())                                                                      \
  X(MatchString, (StrConst), 49, (Ref))                                                                       \
  X(MatchVar, (Int), 50, (Byte))                                                                              \
  X(MatchAsVar, (Int), 71, (Byte))                                                                            \
  X(MatchCon, (CtorName, Int), 51, (Ref, Byte))                                                               \
  X(MatchExn, (CtorName), 73, (Ref))                                                                          \
  X(MatchTuple, (Int), 52, (Byte))                                                                            \
  X(MatchVector, (Int), 72, (Byte))                                                                           \
  X(MatchAny, (), 53, ())                                                                                     \
  X(Unpack, (Int, Text), 54, ())                                                                              \
  X(NoOp, (), 55, ())                                                                                         \
  X(Input, (), 56, ())                                                                                        \
  X(Output, (), 57, ())                                                                                       \
  X(Box, (NodeName, CodeName, Int, Int, Int, Int, Int, CodeName, CodeName), 58,                              \
    (Ref, Ref, Word32, Word32, Byte, Byte, Byte, Ref, Ref))                                                   \
  X(Stream, (NodeName, Dir, CodeName, StrConst, Int, Int, Int), 59, (Ref, DirByte, Ref, Ref, Word32, Word32, Word32)) \
  X(Port, (NodeName, Dir, CodeName, StrConst, Int, Int, Int), 92, (Ref, DirByte, Ref, Ref, Word32, Word32, Word32))   \
  X(Operation, (NodeName, Text, Text, Text), -1, ())                                                          \
  X(Interrupt, (NodeName, Dir, CodeName, StrConst, Int, Int, Int), 93,                                       \
    (Ref, DirByte, Ref, Ref, Word32, Word32, Word32))                                                         \
  X(MMap, (NodeName, Dir, CodeName, StrConst, Int, Int, Int), 98, (Ref, DirByte, Ref, Ref, Word32, Word32, Word32))  \
  X(Wire, (NodeName, Int, NodeName, Int, Int, Int, Annot), 60, (Ref, Byte, Ref, Byte, Word32, Word32))       \
  X(Rule, (NodeName, LabelList), 61, (Ref, RefList))                                                          \
  X(Function, (CodeName, LabelList), 62, (Ref, RefList))                                                      \
  X(Require, (NodeName, Reqs), 63, (Ref, FlagSet))                                                            \
  X(Union, (NodeName, Int), 96, (Ref, Word32))                                                                    \
  X(UnionC, (NodeName, NodeName, Annot), 97, (Ref, Ref))                                                   \
  X(Wrap, (Annot), -1, ())

#define ORVO_AM_ENUM(name, ...) name,
enum class Op : uint8_t { ORVO_AM_INSTRS(ORVO_AM_ENUM, ORVO_AM_ENUM) };
#undef ORVO_AM_ENUM

using enum OperandKind;
using enum BinItem;
#define ORVO_AM_ENTRY(name, kinds, opcode, items) entry(#name, {ORVO_UNPAREN kinds}, opcode, {ORVO_UNPAREN items}),
#define ORVO_AM_ENTRY_ORDERED(name, kinds, opcode, items, order) \
  entry(#name, {ORVO_UNPAREN kinds}, opcode, {ORVO_UNPAREN items}, {ORVO_UNPAREN order}),
inline constexpr InstrInfo table[] = {ORVO_AM_INSTRS(ORVO_AM_ENTRY, ORVO_AM_ENTRY_ORDERED)};
#undef ORVO_AM_ENTRY
#undef ORVO_AM_ENTRY_ORDERED

}  // namespace instr_table

using instr_table::Op;

inline constexpr size_t instrCount = std::size(instr_table::table);
static_assert(instrCount == 85);

constexpr const InstrInfo& instrInfo(Op op) { return instr_table::table[static_cast<size_t>(op)]; }

}  // namespace orvo
