// Type schemes of top-level names: generalising an inferred type, giving a
// written type variables of its own, and checking an inferred type against
// a declared one.
#pragma once

#include <vector>

#include "typing/tc_monad.h"

namespace Typing {

// The variables of t a scheme may quantify, each once.
std::vector<TypeDefs::TName> generalisable(const TypeDefs::TypeP& t);
// Quantifies every variable of t.
TypeScheme generaliseAll(const TypeDefs::TypeP& t);
// Quantifies the variables of t that are not among envVars.
TypeScheme generaliseOver(const TypeDefs::TypeP& t, const std::vector<TypeDefs::TName>& envVars);
// Quantifies the variables of t that are not free in the type environment;
// the environment is only scanned when t has variables.
TypeScheme generaliseInEnv(TcM& m, const TypeDefs::TypeP& t);
// The variables free in the types that vars stand for now.
std::vector<TypeDefs::TName> freeUnderSubst(TcM& m, const std::vector<TypeDefs::TName>& vars);

// t with each of its variables replaced by a fresh one, so that the names
// written in one type never meet those of another.
TypeDefs::TypeP renamedApart(TcM& m, const TypeDefs::TypeP& t);

// Matches the inferred type against the declared one, which the inferred one
// must be at least as general as: afterwards every variable of the declared
// type still stands for a variable, and distinct ones for distinct
// variables. Fails with ErrUnify (inferred, declared) otherwise; vectors
// of fixed sizes that differ stop the compilation.
void matchDeclared(TcM& m, const TypeDefs::TypeP& inferred, const TypeDefs::TypeP& declared);

}  // namespace Typing
