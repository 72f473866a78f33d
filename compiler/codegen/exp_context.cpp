/*
 * Builds label stems and joins code while handing on the state: (f, 0, 2) gives f_0_2, its
 * successor f_0_3.
 */
#include "codegen/exp_context.h"

namespace orvo {

std::string labelStem(const LabelState& s) { return s.stem + "_" + std::to_string(s.i) + "_" + std::to_string(s.j); }

LabelState nextLabelState(LabelState s) {
  ++s.j;
  return s;
}

LabelState appendCode(Code& code, Compiled part) {
  code.append(std::move(part.second));
  return std::move(part.first);
}

}  // namespace orvo
