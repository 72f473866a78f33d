// The union declarations of one level: their constructors as declarations of
// their own, and the checks of their parameters, constructor names and
// constructor argument types.
#pragma once

#include <string>

#include "checks/name_set.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// One ConstrD per constructor, unions and constructors in order; the
// arguments are the variables a0, a1, ... (one per argument type).
Decls uniontodecl(const Decls& unions);

// Checks every union of `unions` in order, appending its findings to errs:
// repeated type parameters and constructor names already declared (in
// `declared` or by an earlier constructor) as "{-already-}U: x declared
// already", undeclared type variables ("{-VarT-} U: ...") and type names
// ("{-UNIOND-} U: ...") in argument types, and type constructors applied to
// the wrong number of arguments. Type names are looked up among `searched`.
// Returns `declared` with every constructor name added. A function or macro
// vector type among the argument types stops with "checkconstrarg: " and the
// type's source text.
NameSet checkunions(const Decls& searched, NameSet declared, std::string& errs, const Decls& unions);

}  // namespace AbsSyn
