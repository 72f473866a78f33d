// The generated tuple, bundle and wire types recognised, and the final type
// environment of the transformed program: every box typed from its input
// bundle to its output bundle, and the argument of every box typed with its
// input bundle.
#pragma once

#include <optional>
#include <vector>

#include "printer/generated_names.h"
#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "syntax/typedefs.h"

namespace TraMonad {

// A data type named "?bundle" followed by a digit and more.
bool isBundleTy(const TypeDefs::TypeP& t);
// A data type named "?wire" followed by a digit and more.
bool isWireTy(const TypeDefs::TypeP& t);
// The components of a tuple or ?tuple type, a one-element tuple of a tuple
// unwrapped once; none for any other type.
std::optional<std::vector<TypeDefs::TypeP>> tupleTyInfo(const TypeDefs::TypeP& t);

// The data type of the ?bundle over the components, with them as its
// arguments; the mode says what its name does at a type not fixed.
TypeDefs::TypeP bundleTyOver(const std::vector<TypeDefs::TypeP>& components,
                             TrafosAux::NameMode mode = TrafosAux::NameMode::Stop);

// Every box entry is checked as the environment is built.
Typing::TEnv fixTEnv_after_trafos_but_before_printing(const AbsSyn::AModule& program, const Typing::TEnv& tenv);

}  // namespace TraMonad
