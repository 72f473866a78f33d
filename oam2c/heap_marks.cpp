#include "oam2c/heap_marks.h"

#include <cstdint>

#include "oam2c/functions.h"

namespace oam2c {

HeapMarks heapMarks(const InstrList& list) {
  HeapMarks marks;
  const Instr* frame = nullptr;  // the newest frame since the last entry
  for (const Instr& in : list) {
    switch (in.type) {
      case OP_LABEL:
        if (findFuncInfo(textAt(in, 0))) frame = nullptr;
        break;
      case OP_CREATEFRAME: frame = &in; break;
      case OP_TAILCALL:
        if (frame && intAt(in, 2, 0, INT32_MAX, "count") == 0) marks.insert(frame);
        break;
      default: break;
    }
  }
  return marks;
}

}  // namespace oam2c
