// A small machine for testing the runtime library by itself: the arrays a
// generated program defines, registers reset per test, and a way to catch
// the exceptions the runtime raises.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "am.h"
#include "run_tool.h"

extern "C" int rtsRaises(void (*fn)(void *), void *arg);

namespace rtstest {

constexpr uint32 kStack = 256;
constexpr uint32 kHeap = 1 << 16;

// Resets the registers, bounds and limits; one box, the current one.
void resetMachine(bool unboxed);

// Runs f; true when the runtime raised an exception (longjmp to excJmp).
template <class F>
bool raises(F f) {
  return rtsRaises([](void *p) { (*static_cast<F *>(p))(); }, &f) != 0;
}

// The number of the exception the runtime recorded (the node at stack 0):
// boxed its exception number, unboxed its "#exception" tag.
int recordedException();

// A cell holding an integer.
inline HEAP cell(int32 v) {
  HEAP c;
  c.hp = nullptr;
  c.lv = v;
  return c;
}

// An integer value and a vector of integers in the layout of the mode.
HEAP intValue(int32 v);
HEAP vector(std::initializer_list<int32> xs);
// A boxed pair node of a and b.
HEAP *pair(HEAP *a, HEAP *b);

// A boxed value as text: 42, 1.5, 'c', true, "ab", (a, b), <a, b>.
std::string show(HEAP *node);

// Compiles a C file of the sandbox as the tool chain compiles programs,
// linked with the runtime library, into "prog".
orvotest::RunResult compileWithRuntime(const orvotest::Sandbox &box, const std::string &file,
                                       std::vector<std::string> flags = {});

// A test run in both modes (the parameter: unboxed).
// The printed form of a value (as a stream prints it with line set).
std::string printed(const char *type, HEAP v, bool line = false);

class Machine : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { resetMachine(GetParam()); }
};
inline std::string modeName(const ::testing::TestParamInfo<bool> &info) {
  return info.param ? "unboxed" : "boxed";
}
#define RTS_IN_BOTH_MODES(Suite) \
  INSTANTIATE_TEST_SUITE_P(Modes, Suite, ::testing::Values(false, true), rtstest::modeName)

}  // namespace rtstest
