#include "driver/small_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace small_heap_test {

namespace {

using orvo::smallHeap::allocate;
using orvo::smallHeap::release;

// Every size up to past the largest class: blocks are aligned, do not overlap
// and keep what was written into them until they are given back.
TEST(SmallHeap, BlocksOfEverySizeHoldTheirBytes) {
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  for (int round = 0; round < 3; ++round)
    for (size_t n = 0; n <= orvo::smallHeap::kLargest + 40; n += 7) {
      auto* p = static_cast<unsigned char*>(allocate(n));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
      std::memset(p, static_cast<int>(n & 0xff), n);
      blocks.emplace_back(p, n);
    }
  for (auto [p, n] : blocks) {
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(n & 0xff)) << n;
    release(p);
  }
  release(nullptr);
}

// A block given back is the next one of its class handed out; no block is
// handed out twice while held.
TEST(SmallHeap, FreedBlocksAreReused) {
  void* a = allocate(40);
  void* b = allocate(48);
  EXPECT_NE(a, b);
  release(a);
  EXPECT_EQ(allocate(33), a);
  std::set<void*> held{a, b};
  for (int i = 0; i < 20000; ++i) EXPECT_TRUE(held.insert(allocate(40)).second);
  for (void* p : held) release(p);
}

// Blocks made on one thread can be given back on another and are then that
// thread's to hand out; threads cutting pages at once get distinct blocks.
TEST(SmallHeap, ThreadsShareTheArea) {
  std::vector<std::vector<void*>> made(4);
  std::vector<std::thread> threads;
  for (auto& list : made)
    threads.emplace_back([&list] {
      for (int i = 0; i < 50000; ++i) list.push_back(allocate(16 + i % 200));
    });
  for (auto& t : threads) t.join();
  std::set<void*> all;
  for (auto& list : made)
    for (void* p : list) EXPECT_TRUE(all.insert(p).second);
  std::thread([&all] {
    for (void* p : all) release(p);
  }).join();
}

}  // namespace

}  // namespace small_heap_test
