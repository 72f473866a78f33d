// Primitive calls whose type is still open. Boxed code takes them, but
// unboxed code needs every type, and its translator refuses them: poamc
// names the definition and its source position where it sees one.
#pragma once

#include <string>

#include "backend/am_instr.h"

namespace orvo {

// One warning line on standard error per primitive and open type in code,
// the code of what (such as "function f"), which stands at the source
// position at ("line:column"). A primitive over sequences whose argument's
// type is open as a whole has code in no layout: that stops the compilation.
void warnOpenTypes(const std::string& what, const std::string& at, const AMInstrs& code);

}  // namespace orvo
