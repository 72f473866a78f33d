/*
 * Supplies the operand texts for the code generator's own instructions and joins them into the
 * program listing. instrText walks the instructions and appends each through the appendAMInstr
 * template, which takes fixedOperandText for operands of fixed type and the callbacks held by
 * amInstrTexts for the seven other kinds. Label and flag lists become words with one blank between
 * them.
 */
#include "backend/oam_text.h"

#include <cmath>

#include "backend/type_string.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

template <class F>
std::string numberArg(F x, std::string text) {
  // NaN compares false here, so it stays bare like the positive numbers.
  return x < 0 ? "(" + text + ")" : text;
}

std::string unwords(const std::vector<std::string>& words) {
  std::string out;
  // An empty list gives an empty text, so an instruction whose label list is empty still ends in
  // the blank that appendAMInstr puts before the operand.
  for (size_t i = 0; i < words.size(); ++i) out += (i ? " " : "") + words[i];
  return out;
}

}  // namespace

std::string boolText(bool b) { return b ? "True" : "False"; }

std::string directionText(Direction d) {
  switch (d) {
    case Direction::In: return "In";
    case Direction::Out: return "Out";
    case Direction::InOut: break;
  }
  return "InOut";
}

std::string labelsText(const Labels& ls) {
  std::vector<std::string> words;
  for (const std::string& l : ls.labels) words.push_back(showString(l));
  return unwords(words);
}

std::string requiresText(const Requires& rs) {
  std::vector<std::string> words;
  for (bool b : rs.flags) words.push_back(boolText(b));
  return unwords(words);
}

std::string floatArgText(float f) { return numberArg(f, showFloat(f)); }
std::string doubleArgText(double d) { return numberArg(d, showDouble(d)); }

namespace oam_text {

std::string fixedOperandText(const int64_t& n) { return showIntArg(n); }
std::string fixedOperandText(const std::string& s) { return showString(s); }
std::string fixedOperandText(const bool& b) { return boolText(b); }
std::string fixedOperandText(const char32_t& c) { return showChar(c); }
std::string fixedOperandText(const Direction& d) { return directionText(d); }
std::string fixedOperandText(const TypeAnnot& a) { return typeAnnotText(a); }
std::string fixedOperandText(const Requires& rs) { return requiresText(rs); }

}  // namespace oam_text

const OperandTexts<std::string, std::string, std::string, std::string, Labels, float, double>& amInstrTexts() {
  // Built once, on the first call. The order must follow the fields of OperandTexts: the first
  // four share one type, so the compiler would not notice a swap among them.
  static const OperandTexts<std::string, std::string, std::string, std::string, Labels, float, double> texts{
      showString, showString, showString, showString, labelsText, floatArgText, doubleArgText};
  return texts;
}

std::string showAMInstr(const AMInstr& instr, int prec) { return showAMInstr(amInstrTexts(), instr, prec); }

std::string instrText(const AMInstrs& instrs) {
  const auto& texts = amInstrTexts();
  std::string out;
  for (const AMInstr& i : instrs) {
    // A listing that starts with a Label or Box therefore begins with an empty line.
    if (i.op() == Op::Label || i.op() == Op::Box) out += '\n';
    appendAMInstr(out, texts, i);
    out += '\n';
  }
  return out;
}

}  // namespace orvo
