// The type counterpart of the node-sharing helpers of the tree passes.
#pragma once

#include <utility>

#include "syntax/absyn.h"

namespace AbsSyn {

// The type t (holding x) rebuilt from a copy of x that f(copy, changed)
// updates, or t itself when f changed nothing.
template <class V, class F>
TypeP rebuildType(const TypeP& t, const V& x, F f) {
  V y = x;
  bool changed = false;
  f(y, changed);
  return changed ? mkType(std::move(y)) : t;
}

}  // namespace AbsSyn
