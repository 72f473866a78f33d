// Values of the sizes narrower than a cell: Wrap "i8" (two's complement) or
// Wrap "w8" (without sign) after an operator or a conversion makes its
// result a value of that size; a right shift or a rotation followed by
// Wrap reads its operand at the size.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "oam2c/macros.h"
#include "oam2c/program.h"

namespace oam2c {

namespace {

struct Width {
  char kind;  // 'i' or 'w'
  int bits;
};

// The width Wrap names: a letter i or w and a size of 1 to 31.
Width wrapWidth(const Instr& wrap) {
  const std::string& type = textAt(wrap, 0);
  const bool digits = type.size() > 1 && type.size() <= 3 &&
                      std::all_of(type.begin() + 1, type.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  const int bits = digits ? std::atoi(type.c_str() + 1) : 0;
  if (!digits || (type[0] != 'i' && type[0] != 'w') || bits < 1 || bits > 31) fatalAt("Badly typed Wrap :: " + type, wrap);
  return {type[0], bits};
}

bool readsAtSize(const std::string& prim) {
  return prim == "lshr" || prim == "ashr" || prim == "rotl" || prim == "rotr";
}

}  // namespace

void makeWrap(std::ostream& out, const Walk& w, const Instr& in) {
  const Width width = wrapWidth(in);
  expandMacro(out, std::string("Wrap \"") + width.kind + "\"",
              {{"bits", width.bits}, {"pc", w.pc}, {"type", textAt(in, 0)}});
}

bool makeSizedPrim(std::ostream& out, const Walk& w, const std::string& prim, const std::string& type) {
  if (!readsAtSize(prim) || !w.next || w.next->type != OP_WRAP) return false;
  expandMacro(out, "SizedPrim \"" + prim + "\"", {{"bits", wrapWidth(*w.next).bits}, {"pc", w.pc}, {"type", type}});
  return true;
}

}  // namespace oam2c
