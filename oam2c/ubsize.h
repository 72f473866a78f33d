// The heap cells a value of a type needs.
#pragma once

#include "oam2c/typing.h"

namespace oam2c {

// -1 when unbounded or unknown (also for a missing type).
int sizeofType(const TypeRef& t);

}  // namespace oam2c
