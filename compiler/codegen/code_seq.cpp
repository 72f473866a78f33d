/*
 * Holds compiled instructions in a deque, so that parts can be joined at either end by moving the
 * instructions of the shorter one.
 */
#include "codegen/code_seq.h"

#include <iterator>

namespace orvo {

Code::Code(AMInstrs instrs)
    : instrs_(std::make_move_iterator(instrs.begin()), std::make_move_iterator(instrs.end())) {}

void Code::append(Code part) {
  if (instrs_.size() >= part.instrs_.size()) {
    for (AMInstr& i : part.instrs_) instrs_.push_back(std::move(i));
    return;
  }
  // Back to front, since each push_front lands before the last: a, b ahead of c, d, e is pushed as
  // b, then a.
  for (auto i = instrs_.rbegin(); i != instrs_.rend(); ++i) part.instrs_.push_front(std::move(*i));
  instrs_ = std::move(part.instrs_);
}

AMInstrs Code::take() {
  AMInstrs out(std::make_move_iterator(instrs_.begin()), std::make_move_iterator(instrs_.end()));
  instrs_.clear();
  return out;
}

void append(AMInstrs& code, Code part) {
  AMInstrs instrs = part.take();
  if (code.empty()) {
    code = std::move(instrs);
    return;
  }
  append(code, std::move(instrs));
}

}  // namespace orvo
