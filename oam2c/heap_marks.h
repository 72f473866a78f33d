// The frames of boxed code that keep a heap mark: a function that goes
// round by self tail calls marks the heap at its frame's entry, and each
// such call gives back what was taken since (markFrameHeap,
// reclaimTailCall); any other frame needs no mark.
#pragma once

#include <unordered_set>

#include "oam2c/parse.h"

namespace oam2c {

// The CreateFrame instructions of the functions that a self tail call
// returns to, through the frames of the cases and lets it leaves, and those
// TailCall instructions, which give back the heap.
using HeapMarks = std::unordered_set<const Instr*>;
HeapMarks heapMarks(const InstrList& list);

}  // namespace oam2c
