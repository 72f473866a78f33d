// The compiler's heap for small blocks. A compile makes and drops millions of
// tree nodes and map entries of a few dozen bytes; the general-purpose
// allocator spends a third of the compile keeping them (consolidating, splitting
// and re-sorting its bins). This heap keeps blocks of up to 512 bytes in
// classes of 16-byte steps: each class takes its blocks from 64 KiB pages of
// one large reserved area, and a freed block goes to the front of its class's
// list, to be handed out next. Each thread keeps its own lists, so no block is
// handed out twice. Pages are never given back: a compile is one short process.
// Larger blocks, and every block once the area is used up (or could not be
// reserved), come from malloc. Release builds of poamc route operator new and
// delete here (heap_new.cpp); the sanitizer builds keep their own allocator.
#pragma once

#include <cstddef>

namespace orvo::smallHeap {

constexpr size_t kLargest = 512;

// A block of at least n bytes, aligned to 16; null only when malloc fails.
void* allocate(size_t n) noexcept;
// Gives back a block from allocate (or from malloc), or does nothing for null.
void release(void* p) noexcept;

}  // namespace orvo::smallHeap
