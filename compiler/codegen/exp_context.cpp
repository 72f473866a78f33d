#include "codegen/exp_context.h"

#include <iterator>

namespace orvo {

std::string labelStem(const LabelState& s) { return s.stem + "_" + std::to_string(s.i) + "_" + std::to_string(s.j); }

LabelState nextLabelState(LabelState s) {
  ++s.j;
  return s;
}

LabelState appendCode(AMInstrs& code, Compiled part) {
  code.insert(code.end(), std::make_move_iterator(part.second.begin()), std::make_move_iterator(part.second.end()));
  return std::move(part.first);
}

}  // namespace orvo
