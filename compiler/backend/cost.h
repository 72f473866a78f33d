// Cost: the static cost and space record of a type, expression, pattern,
// rule, box or function: nine counters, combined by the operations below.
// Arithmetic wraps around in 64 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvo {

struct Cost {
  int64_t conds = 0;       // conditional expressions
  int64_t heap = 0;        // heap words allocated
  int64_t stackdepth = 0;  // stack slots left occupied at the end
  int64_t stackmax = 0;    // deepest stack reached
  int64_t args = 0;        // argument values passed to calls
  int64_t binds = 0;       // name and as-patterns
  int64_t matches = 0;     // pattern tests and exception handlers
  int64_t calls = 0;       // applications of names
  int64_t raises = 0;      // exceptions raised

  bool operator==(const Cost&) const = default;
};

// [k]: every field k.
Cost costOf(int64_t k);
// The record whose field f is n, every other field 0 ({heap n}, {conds 1} ...).
Cost costWith(int64_t Cost::*f, int64_t n);
// {stackdepth 1, stackmax 1}: one value pushed.
Cost pushCost();

// Field by field; stackmax = max(a.stackdepth + b.stackdepth, a.stackmax, b.stackmax).
Cost operator+(const Cost& a, const Cost& b);
// Field by field, stackmax included.
Cost operator*(const Cost& a, const Cost& b);
Cost costAbs(const Cost& c);
// [0] for [0], else [1].
Cost costSignum(const Cost& c);

// op on every field but stackmax, which is the largest of op on the two
// stackdepths and the two stackmaxes.
Cost zipCost(const std::function<int64_t(int64_t, int64_t)>& op, const Cost& a, const Cost& b);
// The costlier of two alternatives, field by field.
Cost maxCost(const Cost& a, const Cost& b);
// b's whole peak on top of a's: field-wise sum, stackmax = a.stackmax + b.stackmax.
Cost seqAdd(const Cost& a, const Cost& b);
// a * b with stackmax 0.
Cost scaleNoStack(const Cost& a, const Cost& b);
Cost withDepth1(Cost c);
// The sum from [0].
Cost sumCosts(const std::vector<Cost>& cs);
// Terms evaluated one after the other, each result staying on the stack:
// element i is shifted by the i values pushed before it.
Cost seqcost(const std::vector<Cost>& cs);
// [(x + 3) div 4]: the 4-byte words of x bytes.
Cost toWords(int64_t x);

// "{stackmax = 1; heap = 2}".
std::string showCost(const Cost& c);
// "[{...},{...}]".
std::string showCosts(const std::vector<Cost>& cs);

}  // namespace orvo
