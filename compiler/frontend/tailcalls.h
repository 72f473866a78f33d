// Marking of self tail calls in one clause body of a function.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "syntax/absyn.h"

namespace AbsSyn {

// The function's arity, asked for only when a call of the function by name
// stands in tail position.
using ArityFn = std::function<int64_t()>;

// Turns every call of `name` in tail position of `body` that passes exactly
// arity() arguments into an ApETC carrying its depth (case alternatives and
// let bodies passed on the way down, counted from `depth`) and `frameSize`.
// A let or case alternative that binds `name` itself hides the function, so
// its body is left as it is. Unchanged sub-trees are returned shared.
ExpP markTailCalls(const std::string& name, const ArityFn& arity, int64_t depth, int64_t frameSize, const ExpP& body);

}  // namespace AbsSyn
