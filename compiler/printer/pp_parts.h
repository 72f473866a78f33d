// Pieces the expression printer shares with the printers of applications
// and declarations.
#pragma once

#include <string>

#include "printer/pretty.h"

namespace Pretty {

// d beside with a blank the type annotation of e.
Doc annotated(const TEnv& env, const AbsSyn::ExpP& e, const Doc& d);
// The printed arguments, each but the last followed by a blank, in a row
// separated by blanks; the empty document for none.
Doc blankRow(const Docs& ds);
// The applications ApE and ApETC, with their arity markers.
Doc ppApplication(const TEnv& env, const AbsSyn::ExpP& e);

}  // namespace Pretty
