/*
 * Passes the address of its own parameter to a new thread and joins it, so the function outlives
 * its use; if a setup step fails, the function is called directly.
 */
#include "driver/large_stack.h"

#include <pthread.h>

#include <cstddef>

namespace orvo {

namespace {

constexpr size_t largeStackSize = size_t{1} << 30;

void* runTask(void* task) {
  (*static_cast<std::function<void()>*>(task))();
  return nullptr;
}

}  // namespace

void onLargeStack(std::function<void()> f) {
  pthread_attr_t attr;
  pthread_t thread;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setstacksize(&attr, largeStackSize) == 0 &&
              pthread_create(&thread, &attr, runTask, &f) == 0;
    pthread_attr_destroy(&attr);
  }
  if (started)
    pthread_join(thread, nullptr);
  else
    f();
}

}  // namespace orvo
