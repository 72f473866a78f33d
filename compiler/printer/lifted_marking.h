// Operations on whole declarations, expressions and box bodies that the
// transformations share: the lifted copy of a function, the repair of a
// vector builtin's instance type, and the rules of a box body by pattern
// components.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "syntax/typedefs.h"

namespace TrafosAux {

// The functions to lift, each with the result type of its lifted copy; a
// name given twice keeps its first type.
class LiftedFcts {
 public:
  explicit LiftedFcts(const std::vector<std::pair<std::string, TypeDefs::TypeP>>& pairs);
  const TypeDefs::TypeP* find(const std::string& name) const;

 private:
  std::unordered_map<std::string, TypeDefs::TypeP> types_;
};

// For a FunD, MFunD or FunD0 named in lifted: its copy named name +
// "_LIFTED", every body's AFunProp set to the lifted result type, and the
// copy's monomorphic entry (argument types of name's type in tenv, then
// that result). Any other declaration: NoDecl and no entry.
std::pair<AbsSyn::DeclP, std::vector<std::pair<std::string, Typing::TypeScheme>>> markOnlyLiftedFcts(
    const Typing::TEnv& tenv, const LiftedFcts& lifted, const AbsSyn::DeclP& decl);

// A fixed instance type for an application e of "@", "nth" or "vecdef"
// whose type ty still holds fresh variables; ty itself when it is fixed;
// none when it cannot or need not be repaired.
std::optional<TypeDefs::TypeP> fixTypeOfBuiltinFct(const AbsSyn::ExpP& e, const TypeDefs::TypeP& ty);

// A tuple pattern's components, a "?T" constructor's arguments, else [p].
AbsSyn::Exps patternComponents(const AbsSyn::ExpP& p);
// The rules of a body (both lists of an RFairB) with split patterns.
std::vector<std::pair<AbsSyn::Exps, AbsSyn::ExpP>> bodyMatchPairs(const AbsSyn::Body& body);

}  // namespace TrafosAux
