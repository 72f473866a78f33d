// Names in scope and patterns: instantiating a name's type scheme, typing a
// pattern against an expected type, and the alternatives of a case.
#pragma once

#include <string>
#include <utility>

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// The name's scheme with each quantified variable replaced by a fresh one,
// in list order; ErrUnknown when the name has no entry.
TypeDefs::TypeP hm_patt(TcM& m, const std::string& name);

// Unifies the expected type with the pattern's shape and binds each pattern
// variable (monomorphic, at its part of the expected type), removing its name
// from the global environment. Records no types; the caller scopes the
// bindings.
void hm_pat(TcM& m, const AbsSyn::ExpP& pattern, const TypeDefs::TypeP& expected);

// Each alternative in its own scope: its pattern against the scrutinee's
// type, its body checked; the bodies' types unified. Yields the type of the
// case and the checked alternatives.
std::pair<TypeDefs::TypeP, AbsSyn::Matches> tcCaseAlts(TcM& m, const AbsSyn::Matches& alternatives,
                                                       const TypeDefs::TypeP& scrutinee);

}  // namespace Typing
