// Operations of the transformations on declarations, expressions and box
// bodies: the lifted copies of functions, the repair of the instance types
// of the vector builtins, and the rules of a box by pattern components.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/typedefs.h"
#include "syntax/tc_types.h"

namespace TrafosAux {

// The functions to lift, each with the result type of its lifted copy; of
// two pairs for one name the first counts. Made once per lifting pass.
using LiftedTypes = std::unordered_map<std::string, TypeDefs::TypeP>;
LiftedTypes liftedTypes(const std::vector<std::pair<std::string, TypeDefs::TypeP>>& lifted);

// For a function (FunD, MFunD, FunD0) to lift: its copy named name +
// "_LIFTED", every body marked with the new result type as its function
// property, and the copy's monomorphic type (the function's argument types
// from tenv, then the new result). Any other declaration: NoDecl and no entry.
std::pair<AbsSyn::DeclP, std::vector<std::pair<std::string, Typing::TypeScheme>>> markOnlyLiftedFcts(
    const Typing::TEnv& tenv, const LiftedTypes& lifted, const AbsSyn::DeclP& decl);

// A fixed instance type for an application of "@", "nth", "vecdef" or
// "vecmake" whose type ty still holds fresh type variables; absent when it
// cannot or need not be repaired. A fixed ty comes back as it is. count is
// the value of the application's first argument where a literal gives it:
// the size of the vector vecdef or vecmake makes when its type leaves it
// open.
std::optional<TypeDefs::TypeP> fixTypeOfBuiltinFct(const AbsSyn::ExpP& e, const TypeDefs::TypeP& ty,
                                                   std::optional<int64_t> count = std::nullopt);

// The components of a tuple pattern or of a generated tuple constructor
// ("?T..."); any other pattern alone.
AbsSyn::Exps patternComponents(const AbsSyn::ExpP& p);
// The rules of a box body with their patterns split into components; the
// second rule list of a semi-fair body after the first.
std::vector<AbsSyn::Clause> bodyMatchPairs(const AbsSyn::Body& body);

}  // namespace TrafosAux
