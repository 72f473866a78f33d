// The marker entry "WITHTYPES" of a type environment: only its key matters;
// it tells the printer of the analysis output to write type annotations.
#pragma once

#include "syntax/tc_types.h"

namespace orvo {

// With on, the environment with the marker (no variables, Int); else unchanged.
Typing::TEnv addWithTypes(bool on, const Typing::TEnv& env);
// With on, the environment without the marker; else unchanged.
Typing::TEnv dropWithTypes(bool on, const Typing::TEnv& env);

}  // namespace orvo
