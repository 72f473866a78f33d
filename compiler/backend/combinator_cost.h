// What a call of a vector combinator (vecmap, vecfoldr, vecmake, vecdef)
// costs beyond a builtin call: the loop that calls its function argument
// once for each element or index.
#pragma once

#include <optional>

#include "backend/cost.h"
#include "backend/cost_env.h"
#include "syntax/absyn.h"

namespace orvo {

// For the typed application e (whose node is ap) of a combinator to all its
// operands: the heap of the vector it builds and of every round's call
// (the function's heap and, for vecdef and vecmake, the index it is
// given), and in stackmax the peak of one call, which runs above the
// operands and the loop's two slots. Nothing for any other application.
// A round's call costs what the named function (or the function of a
// partial application) costs, else env's closureCallName entry; the rounds
// are the length of the vector in the types, or the literal count of
// vecdef and vecmake, or one when neither gives it.
std::optional<Cost> combinatorLoop(const CostEnv& env, const AbsSyn::ExpP& e, const AbsSyn::ApE& ap);

}  // namespace orvo
