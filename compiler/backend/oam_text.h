// The OAM text: every instruction as its opcode followed by its operands,
// one blank before each, one instruction per line. The text of a generic
// instruction takes the texts of the seven operand kinds; the code
// generator's AMInstr has its own below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/am_instr.h"

namespace orvo {

// Operand texts at argument precedence, one per operand kind.
template <class K1, class K2, class K3, class K4, class K5, class K6, class K7>
struct OperandTexts {
  std::function<std::string(const K1&)> codeName;
  std::function<std::string(const K2&)> ctorName;
  std::function<std::string(const K3&)> strConst;
  std::function<std::string(const K4&)> nodeName;
  std::function<std::string(const K5&)> labelList;
  std::function<std::string(const K6&)> floatConst;
  std::function<std::string(const K7&)> doubleConst;
};

// The texts of the operands whose types are fixed.
std::string boolText(bool b);
std::string directionText(Direction d);
std::string labelsText(const Labels& ls);
std::string requiresText(const Requires& rs);
// A float or double; below zero in parentheses (negative zero is not).
std::string floatArgText(float f);
std::string doubleArgText(double d);

namespace oam_text {

std::string fixedOperandText(const int64_t& n);
std::string fixedOperandText(const std::string& s);
std::string fixedOperandText(const bool& b);
std::string fixedOperandText(const char32_t& c);
std::string fixedOperandText(const Direction& d);
std::string fixedOperandText(const TypeAnnot& a);
std::string fixedOperandText(const Requires& rs);

template <size_t I, class Texts, class Operand>
std::string operandAt(const Texts& texts, const Operand& v) {
  const auto& x = std::get<I>(v);
  if constexpr (I < 7) return fixedOperandText(x);
  else if constexpr (I == 7) return texts.codeName(x);
  else if constexpr (I == 8) return texts.ctorName(x);
  else if constexpr (I == 9) return texts.strConst(x);
  else if constexpr (I == 10) return texts.nodeName(x);
  else if constexpr (I == 11) return texts.labelList(x);
  else if constexpr (I == 12) return texts.floatConst(x);
  else return texts.doubleConst(x);
}

template <class Texts, class Operand, size_t... I>
std::string operandText(const Texts& texts, const Operand& v, std::index_sequence<I...>) {
  std::string out;
  ((v.index() == I ? (out = operandAt<I>(texts, v), 0) : 0), ...);
  return out;
}

}  // namespace oam_text

// One instruction at precedence 0, added to the end of out.
template <class K1, class K2, class K3, class K4, class K5, class K6, class K7>
void appendAMInstr(std::string& out, const OperandTexts<K1, K2, K3, K4, K5, K6, K7>& texts,
                   const AMInstrOf<K1, K2, K3, K4, K5, K6, K7>& instr) {
  out += instr.name();
  for (const auto& v : instr.operands()) {
    out += ' ';
    out += oam_text::operandText(texts, v, std::make_index_sequence<operandKindCount>{});
  }
}

// One instruction at precedence prec: at 11 or more it is in parentheses.
template <class K1, class K2, class K3, class K4, class K5, class K6, class K7>
std::string showAMInstr(const OperandTexts<K1, K2, K3, K4, K5, K6, K7>& texts,
                        const AMInstrOf<K1, K2, K3, K4, K5, K6, K7>& instr, int prec = 0) {
  const bool paren = prec >= 11 && !instr.operands().empty();
  std::string out = paren ? "(" : "";
  appendAMInstr(out, texts, instr);
  if (paren) out += ')';
  return out;
}

// "[i1,i2,...]", each at precedence 0.
template <class K1, class K2, class K3, class K4, class K5, class K6, class K7>
std::string showAMInstrs(const OperandTexts<K1, K2, K3, K4, K5, K6, K7>& texts,
                         const std::vector<AMInstrOf<K1, K2, K3, K4, K5, K6, K7>>& instrs) {
  std::string out = "[";
  for (size_t i = 0; i < instrs.size(); ++i) {
    if (i) out += ',';
    appendAMInstr(out, texts, instrs[i]);
  }
  return out + "]";
}

// The operand texts of AMInstr: quoted texts, labels, floats and doubles.
const OperandTexts<std::string, std::string, std::string, std::string, Labels, float, double>& amInstrTexts();
std::string showAMInstr(const AMInstr& instr, int prec = 0);
// The whole ".oam" file: one line per instruction, an empty line before each
// Label and Box.
std::string instrText(const AMInstrs& instrs);

}  // namespace orvo
