// One case of a translation at a context type: what it shows, the context,
// the expression and the expected text of the result (or of the stop).
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace orvotest {

struct ContextCase {
  std::string what;
  TypeDefs::TypeP context;
  AbsSyn::ExpP in;
  std::string out;
};

}  // namespace orvotest
