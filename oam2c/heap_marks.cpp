#include "oam2c/heap_marks.h"

#include <cstdint>
#include <vector>

#include "oam2c/functions.h"

namespace oam2c {

namespace {

// An entry whose code is being read, and the newest frame it made.
struct Open {
  bool function;
  const Instr* frame = nullptr;
};

}  // namespace

HeapMarks heapMarks(const InstrList& list) {
  HeapMarks marks;
  // A case or let is a local function whose code sits inside the code of
  // the function that holds it, and its Function line closes it: the
  // entries open here, the innermost last.
  std::vector<Open> open;
  for (const Instr& in : list) {
    switch (in.type) {
      case OP_LABEL:
        if (const FuncInfo* f = findFuncInfo(textAt(in, 0))) {
          // A box's rule, handler or initialiser sits in no function.
          if (f->type != funcinfo_function) open.clear();
          open.push_back({f->type == funcinfo_function});
        }
        break;
      case OP_FUNCTION:
        if (!open.empty()) open.pop_back();
        break;
      case OP_CREATEFRAME:
        if (!open.empty()) open.back().frame = &in;
        break;
      case OP_TAILCALL: {
        // The call unwinds this many frames to the frame of its function.
        size_t left = static_cast<size_t>(intAt(in, 2, 0, INT32_MAX, "count"));
        if (left >= open.size()) break;
        const Open& target = open[open.size() - 1 - left];
        if (target.function && target.frame) {
          marks.insert(target.frame);
          marks.insert(&in);
        }
        break;
      }
      default: break;
    }
  }
  return marks;
}

}  // namespace oam2c
