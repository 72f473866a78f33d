// The costs of a program's functions, constants and constructors, and of
// its boxes with their rules and input wires.
#pragma once

#include <cstdint>
#include <string>

#include "backend/cost.h"
#include "backend/cost_env.h"
#include "syntax/absyn.h"

namespace orvo {

// One entry per function, constant and constructor of decls, clauses of
// one function in a row merged; a function's own name costs [0] in its body.
NamedCosts funcosts(const CostEnv& env, const NameSet& cons, const AbsSyn::Decls& decls);

// The function costs (iterated until they settle), then for every box b:
// b, its rules "b.r1", "b.r2", ... and its inputs "b.0", "b.1", ....
// extra is looked up after the builtins. Stops with a message naming the
// functions whose costs never settle (mutual recursion).
NamedCosts costsummary(const AbsSyn::AModule& module, const NamedCosts& extra);

// The constructor names of the union declarations, in order, then ":" and
// "[]".
std::vector<std::string> costConstructorNames(const AbsSyn::Decls& decls);

NamedCosts rcost(const std::string& box, const CostEnv& env, const NameSet& cons, const AbsSyn::Matches& rules);
// One activation of a box whose outputs have k names.
Cost bcost(const CostEnv& env, const NameSet& cons, const AbsSyn::Matches& rules,
           const std::vector<AbsSyn::Handler>& handlers, int64_t k);
// The box's space bound as heap and stackmax words (0 where none is given).
Cost withincost(const AbsSyn::Bounds& bounds);
// "Overflow" and "Timeout" cost {heap 4} + push, others [0].
Cost exncost(const std::string& name);

}  // namespace orvo
