#include "backend/combinator_cost.h"

#include <algorithm>
#include <string_view>

#include "backend/int_arith.h"
#include "syntax/annotations.h"
#include "syntax/type_ops.h"

namespace orvo {

using namespace AbsSyn;

namespace {

struct Combinator {
  std::string_view name;
  size_t operands;  // vecmap v f, vecdef k f, vecmake k f z, vecfoldr v z f
  size_t function;  // the operand that is called each round
  bool counts;      // the first operand is the count, each round's index a new integer
  bool builds;      // the result is a new vector
};

constexpr Combinator combinators[] = {
    {"vecmap", 2, 1, false, true},
    {"vecdef", 2, 1, true, true},
    {"vecmake", 3, 1, true, true},
    {"vecfoldr", 3, 2, false, false},
};

// The words of a vector node of n elements, as of a vector type.
int64_t vectorWords(int64_t n) { return wrapAdd(n, 2); }
// The words of the integer a round of vecdef or vecmake passes as the index.
constexpr int64_t indexWords = 2;

std::optional<int64_t> vectorLength(const ExpP& e) {
  std::optional<TypeDefs::TypeP> t = getAType(e);
  if (!t || !TypeDefs::isVectorTy(*t)) return std::nullopt;
  return TypeDefs::get_size(*t);
}

int64_t rounds(const Combinator& c, const ExpP& e, const ApE& ap) {
  std::optional<int64_t> n;
  if (c.counts) {
    const IntE* k = as<IntE>(ap.args[0]);
    n = k ? std::optional(k->value) : vectorLength(e);
  } else {
    n = vectorLength(ap.args[0]);
    if (!n && c.builds) n = vectorLength(e);
  }
  return std::max<int64_t>(n.value_or(1), 0);
}

const ExpP& unwrapped(const ExpP& f) {
  if (const BrackE* b = as<BrackE>(f)) return unwrapped(b->inner);
  if (const TypeE* t = as<TypeE>(f)) return unwrapped(t->exp);
  return f;
}

// One call of the function value f.
Cost callCost(const CostEnv& env, const ExpP& f) {
  const ExpP& g = unwrapped(f);
  const Cost* known = nullptr;
  if (const IdE* x = as<IdE>(g)) known = env.find(x->name);
  if (const ApE* a = as<ApE>(g)) known = env.find(a->name);
  if (!known) known = env.find(closureCallName);
  return known ? *known : costOf(0);
}

}  // namespace

std::optional<Cost> combinatorLoop(const CostEnv& env, const ExpP& e, const ApE& ap) {
  const Combinator* c =
      std::find_if(std::begin(combinators), std::end(combinators), [&](const Combinator& k) { return k.name == ap.name; });
  if (c == std::end(combinators) || ap.args.size() < c->operands) return std::nullopt;
  const Cost call = callCost(env, ap.args[c->function]);
  const int64_t n = rounds(*c, e, ap);
  Cost loop = costOf(0);
  loop.heap = wrapMul(n, wrapAdd(call.heap, c->counts ? indexWords : 0));
  if (c->builds) loop.heap = wrapAdd(loop.heap, vectorWords(n));
  loop.stackmax = wrapAdd(static_cast<int64_t>(ap.args.size()) + 2, call.stackmax);
  return loop;
}

}  // namespace orvo
