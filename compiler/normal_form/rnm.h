// The renaming pass: walks declarations and expressions with the scope of
// the numbered pattern variables bound around each point, and gives every
// node back as it came. It traces the variables of each clause of a clause
// function and stops on a tail call in a position it visits; the rules of a
// box, the parameters of a function, vector constants and macro
// identifiers are not visited.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "syntax/absyn.h"
#include "syntax/env.h"

namespace Trafos {

// (name, number) pairs, ordered by name, then number.
using Scope = orvo::Env<std::pair<std::string, int64_t>, std::monostate>;

// The free variables of the patterns in order, constructor names dropped,
// numbered from 1.
Scope patternVars(const AbsSyn::Exps& patterns);

AbsSyn::DeclP rnm(const Scope& s, const AbsSyn::DeclP& d);
AbsSyn::ExpP rnm(const Scope& s, const AbsSyn::ExpP& e);
AbsSyn::Body rnm(const Scope& s, const AbsSyn::Body& b);
AbsSyn::AModule rnm(const Scope& s, const AbsSyn::AModule& m);
// Kinds without a renaming.
[[noreturn]] void rnm(const Scope& s, const AbsSyn::Match& m);
[[noreturn]] void rnm(const Scope& s, const AbsSyn::Handler& h);
[[noreturn]] void rnm(const Scope& s, const AbsSyn::TypeP& t);

}  // namespace Trafos
