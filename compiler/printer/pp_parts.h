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
// name = body, the body hung under "name =" by 2.
Doc binding(const TEnv& env, const std::string& name, const AbsSyn::ExpP& body);
// The applications ApE and ApETC, with their arity markers.
Doc ppApplication(const TEnv& env, const AbsSyn::ExpP& e);

}  // namespace Pretty
