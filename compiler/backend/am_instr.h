// AMInstrOf: one instruction of the abstract machine, generic over the seven
// operand kinds (code names, constructor names, string constants, node names,
// label lists, single and double floats). The code generator's instruction
// type AMInstr holds texts, Labels and floats; the byte-code linker
// instantiates the kinds with numbers. Instructions are immutable values;
// equality is structural (same instruction, equal operands in order; floats
// compare as IEEE numbers, so a NaN equals nothing).
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "backend/instr_table.h"
#include "backend/operands.h"
#include "syntax/fatal.h"

namespace orvo {

template <class K1, class K2, class K3, class K4, class K5, class K6, class K7>
class AMInstrOf {
 public:
  // Alternative i holds an operand of OperandKind i.
  using Operand = std::variant<int64_t, std::string, bool, char32_t, Direction, TypeAnnot, Requires, K1, K2, K3, K4,
                               K5, K6, K7>;
  static_assert(std::variant_size_v<Operand> == operandKindCount);
  template <OperandKind k>
  using TypeOf = std::variant_alternative_t<static_cast<size_t>(k), Operand>;

  // The instruction op with its operands in table order; the number and the
  // types of the operands are checked when compiling.
  template <Op op, class... A>
  static AMInstrOf make(A&&... a) {
    static_assert(sizeof...(A) == instrInfo(op).arity, "wrong number of operands");
    return build<op>(std::index_sequence_for<A...>{}, std::forward<A>(a)...);
  }

  // One constructor per instruction: AMInstr::Push(3), AMInstr::Label("f_fib").
#define ORVO_AM_CTOR(name, ...)                      \
  template <class... A>                              \
  static AMInstrOf name(A&&... a) {                  \
    return make<Op::name>(std::forward<A>(a)...);    \
  }
  ORVO_AM_INSTRS(ORVO_AM_CTOR, ORVO_AM_CTOR)
#undef ORVO_AM_CTOR

  // The instruction op with operands built at run time; they must match the
  // table in number and kind.
  static AMInstrOf fromOperands(Op op, std::vector<Operand> operands) {
    const InstrInfo& in = instrInfo(op);
    bool fits = operands.size() == in.arity;
    for (size_t i = 0; fits && i < operands.size(); ++i) fits = operands[i].index() == static_cast<size_t>(in.kinds[i]);
    if (!fits) fatal("PANIC: operands do not fit " + std::string(in.name));
    return AMInstrOf(op, std::move(operands));
  }

  Op op() const { return op_; }
  const InstrInfo& info() const { return instrInfo(op_); }
  std::string_view name() const { return info().name; }
  const std::vector<Operand>& operands() const { return operands_; }
  // Operand i, which must be of kind k.
  template <OperandKind k>
  const TypeOf<k>& get(size_t i) const {
    return std::get<static_cast<size_t>(k)>(operands_.at(i));
  }

  bool operator==(const AMInstrOf&) const = default;

 private:
  AMInstrOf(Op op, std::vector<Operand> operands) : op_(op), operands_(std::move(operands)) {}

  template <Op op, size_t... I, class... A>
  static AMInstrOf build(std::index_sequence<I...>, A&&... a) {
    constexpr const InstrInfo& in = instrInfo(op);
    return AMInstrOf(op, {Operand(std::in_place_index<static_cast<size_t>(in.kinds[I])>, std::forward<A>(a))...});
  }

  Op op_;
  std::vector<Operand> operands_;
};

// The code generator's instructions.
using AMInstr = AMInstrOf<std::string, std::string, std::string, std::string, Labels, float, double>;
using AMInstrs = std::vector<AMInstr>;

inline void append(AMInstrs& code, const AMInstrs& part) { code.insert(code.end(), part.begin(), part.end()); }
inline void append(AMInstrs& code, AMInstrs&& part) {
  code.insert(code.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
}

}  // namespace orvo
