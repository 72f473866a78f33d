/*
 * Cost records are combined through one helper that walks a table of member pointers, so the
 * operations differ mainly in their stack fields. Sums and maxima go through zipCost, which
 * rebuilds the peak from the depths; products and seqAdd keep the plain field-wise peak, and
 * seqcost works out its own.
 */
#include "backend/cost.h"

#include <algorithm>
#include <array>

#include "backend/int_arith.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

// Must list every counter of Cost: fieldwise leaves a counter missing here at 0 in its result.
constexpr std::array<int64_t Cost::*, 9> fields = {&Cost::conds, &Cost::heap,  &Cost::stackdepth,
                                                   &Cost::stackmax, &Cost::args, &Cost::binds,
                                                   &Cost::matches,  &Cost::calls, &Cost::raises};

template <class Op>
Cost fieldwise(const Cost& a, const Cost& b, Op op) {
  Cost c;
  for (auto f : fields) c.*f = op(a.*f, b.*f);
  return c;
}

int64_t max3(int64_t a, int64_t b, int64_t c) { return std::max({a, b, c}); }

}  // namespace

Cost costOf(int64_t k) { return fieldwise({}, {}, [k](int64_t, int64_t) { return k; }); }

Cost costWith(int64_t Cost::*f, int64_t n) {
  Cost c;
  c.*f = n;
  return c;
}

Cost pushCost() {
  Cost c;
  c.stackdepth = c.stackmax = 1;
  return c;
}

// The second operand runs above what the first left, so two pushCost() under + give stackdepth 2
// and stackmax max(2, 1, 1) = 2.
Cost zipCost(const std::function<int64_t(int64_t, int64_t)>& op, const Cost& a, const Cost& b) {
  Cost c = fieldwise(a, b, op);
  c.stackmax = max3(c.stackdepth, a.stackmax, b.stackmax);
  return c;
}

Cost operator+(const Cost& a, const Cost& b) { return zipCost(wrapAdd, a, b); }
Cost operator*(const Cost& a, const Cost& b) { return fieldwise(a, b, wrapMul); }
Cost costAbs(const Cost& c) { return c; }
Cost costSignum(const Cost& c) { return costOf(c == costOf(0) ? 0 : 1); }

Cost maxCost(const Cost& a, const Cost& b) {
  return zipCost([](int64_t x, int64_t y) { return std::max(x, y); }, a, b);
}

Cost seqAdd(const Cost& a, const Cost& b) { return fieldwise(a, b, wrapAdd); }

Cost scaleNoStack(const Cost& a, const Cost& b) {
  Cost c = a * b;
  c.stackmax = 0;
  return c;
}

Cost withDepth1(Cost c) {
  c.stackdepth = 1;
  return c;
}

Cost sumCosts(const std::vector<Cost>& cs) {
  Cost sum = costOf(0);
  for (const Cost& c : cs) sum = sum + c;
  return sum;
}

// A single term comes back unchanged, but two or more end with stackdepth 0. The shift counts one
// slot per earlier term, whatever its own stackdepth: three pushCost() peak at max(1, 2, 3) = 3.
Cost seqcost(const std::vector<Cost>& cs) {
  if (cs.empty()) return costOf(0);
  if (cs.size() == 1) return cs[0];
  Cost acc;
  for (size_t i = 0; i < cs.size(); ++i) {
    Cost shifted = cs[i];
    int64_t by = static_cast<int64_t>(i);
    shifted.stackdepth = wrapAdd(shifted.stackdepth, by);
    shifted.stackmax = wrapAdd(shifted.stackmax, by);
    if (i == 0) {
      acc = shifted;
      continue;
    }
    Cost next = fieldwise(acc, shifted, wrapAdd);
    next.stackdepth = 0;
    next.stackmax = std::max(acc.stackmax, shifted.stackmax);
    acc = next;
  }
  return acc;
}

// Adding 3 first rounds up: 5 bytes give 8 div 4 = 2 words, in every field.
Cost toWords(int64_t x) { return costOf(floorDiv(wrapAdd(x, 3), 4)); }

std::string showCost(const Cost& c) {
  return "{stackmax = " + std::to_string(c.stackmax) + "; heap = " + std::to_string(c.heap) + "}";
}

std::string showCosts(const std::vector<Cost>& cs) {
  std::vector<std::string> items;
  for (const Cost& c : cs) items.push_back(showCost(c));
  return showList(items);
}

}  // namespace orvo
