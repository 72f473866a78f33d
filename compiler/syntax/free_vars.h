// The names a node uses without binding them, applied function and operator
// names included, in order of first use.
#pragma once

#include <vector>

#include "syntax/absyn.h"

namespace AbsSyn {

// An expression's names; a tail call (ApETC) stops the compiler.
Names freeVars(const ExpP& e);
// Only functions, constants, boxes, expressions, exports, traces, wires and
// type declarations have them; the other declarations stop the compiler.
Names freeVars(const DeclP& d);
Names freeVars(const Body& b);
// The names of the result that the pattern does not bind.
Names freeVars(const Match& m);
Names freeVars(const Constr& c);

// The names of the elements one after another, repetitions kept.
template <class T>
Names freeVars(const std::vector<T>& xs) {
  Names out;
  for (const T& x : xs) {
    Names fv = freeVars(x);
    out.insert(out.end(), fv.begin(), fv.end());
  }
  return out;
}

}  // namespace AbsSyn
