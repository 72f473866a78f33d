// operator new and delete of the release programs, on the small-block heap.
// Over-aligned requests keep the library's own operators (aligned_alloc and
// free), which never reach these.
#include <new>

#include "driver/small_heap.h"

namespace {

void* allocateOrThrow(std::size_t n) {
  void* p = orvo::smallHeap::allocate(n);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t n) { return allocateOrThrow(n); }
void* operator new[](std::size_t n) { return allocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return orvo::smallHeap::allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return orvo::smallHeap::allocate(n); }
void operator delete(void* p) noexcept { orvo::smallHeap::release(p); }
void operator delete[](void* p) noexcept { orvo::smallHeap::release(p); }
void operator delete(void* p, std::size_t) noexcept { orvo::smallHeap::release(p); }
void operator delete[](void* p, std::size_t) noexcept { orvo::smallHeap::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { orvo::smallHeap::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { orvo::smallHeap::release(p); }
