/*
 * Adds or removes one reserved key, returning the resulting environment and leaving the caller's
 * as it was.
 */
#include "driver/with_types.h"

#include "syntax/type_ops.h"

namespace orvo {

namespace {
const char* const marker = "WITHTYPES";
}

Typing::TEnv addWithTypes(bool on, const Typing::TEnv& env) {
  return on ? env.insert(marker, Typing::TypeScheme{{}, TypeDefs::intTy()}) : env;
}

Typing::TEnv dropWithTypes(bool on, const Typing::TEnv& env) { return on ? env.erase(marker) : env; }

}  // namespace orvo
