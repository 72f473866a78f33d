#include "driver/small_heap.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace orvo::smallHeap {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kPage = size_t(64) << 10;
// Address space only: pages are backed as they are first written.
constexpr size_t kArea = size_t(64) << 30;

// A page starts with the class of its blocks; the blocks follow.
struct PageHead {
  size_t sizeClass;
  size_t unused;
};
static_assert(sizeof(PageHead) % kGrain == 0);

struct FreeBlock {
  FreeBlock* next;
};

// One class's blocks of the running thread: the freed ones, then the rest of
// the page it is cutting.
struct ClassCache {
  FreeBlock* freed;
  char* next;
  char* end;
};

// The area, reserved at the first page a thread asks for; pages are taken
// from it in order by any thread. The reservation is published once (a failed
// one leaves the area null and every block to malloc).
std::atomic<char*> area{nullptr};
std::atomic<size_t> pagesTaken{0};
std::atomic<bool> reserving{false};

thread_local ClassCache caches[kClasses + 1];

char* reservedArea() {
  if (char* a = area.load(std::memory_order_acquire)) return a;
  if (!reserving.exchange(true)) {
    void* m = mmap(nullptr, kArea + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m != MAP_FAILED) {
      auto at = (reinterpret_cast<uintptr_t>(m) + kPage - 1) & ~(kPage - 1);
      area.store(reinterpret_cast<char*>(at), std::memory_order_release);
    }
  }
  return area.load(std::memory_order_acquire);
}

bool inArea(const void* p) {
  const char* a = area.load(std::memory_order_relaxed);
  return a && static_cast<size_t>(static_cast<const char*>(p) - a) < kArea;
}

// A fresh page for class c, or false when there is none to be had.
bool newPage(ClassCache& cache, size_t c) {
  char* a = reservedArea();
  if (!a) return false;
  size_t index = pagesTaken.fetch_add(1, std::memory_order_relaxed);
  if (index >= kArea / kPage) return false;
  char* page = a + index * kPage;
  reinterpret_cast<PageHead*>(page)->sizeClass = c;
  cache.next = page + sizeof(PageHead);
  cache.end = page + kPage;
  return true;
}

}  // namespace

void* allocate(size_t n) noexcept {
  if (n > kLargest) return std::malloc(n);
  size_t c = n == 0 ? 1 : (n + kGrain - 1) / kGrain;
  ClassCache& cache = caches[c];
  if (FreeBlock* b = cache.freed) {
    cache.freed = b->next;
    return b;
  }
  size_t bytes = c * kGrain;
  if (static_cast<size_t>(cache.end - cache.next) < bytes && !newPage(cache, c)) return std::malloc(n);
  void* p = cache.next;
  cache.next += bytes;
  return p;
}

void release(void* p) noexcept {
  if (!inArea(p)) {
    std::free(p);
    return;
  }
  auto page = reinterpret_cast<uintptr_t>(p) & ~(kPage - 1);
  ClassCache& cache = caches[reinterpret_cast<const PageHead*>(page)->sizeClass];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = cache.freed;
  cache.freed = b;
}

}  // namespace orvo::smallHeap
