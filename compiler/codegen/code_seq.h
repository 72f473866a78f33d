// The instructions of a part of a body while the body is compiled. Joining
// two of them moves the shorter into the longer, at either end, so a body
// made of nested parts costs its size times the logarithm of its depth at
// most, not its size times its depth.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "backend/am_instr.h"

namespace orvo {

class Code {
 public:
  Code() = default;
  Code(AMInstrs instrs);  // implicit: a few instructions are code

  size_t size() const { return instrs_.size(); }
  void push_back(AMInstr i) { instrs_.push_back(std::move(i)); }
  // This code followed by part.
  void append(Code part);
  // The instructions in order.
  AMInstrs instrs() const { return AMInstrs(instrs_.begin(), instrs_.end()); }
  // The same, leaving the code empty.
  AMInstrs take();

 private:
  std::deque<AMInstr> instrs_;
};

// Appends the instructions of part to code.
void append(AMInstrs& code, Code part);

}  // namespace orvo
