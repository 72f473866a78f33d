// The destinations of box results: each result component is annotated with
// the number of the box output it feeds (its position in the rule's result
// tuple; 0 for a result that is not a tuple).
#pragma once

#include <cstdint>

#include "syntax/absyn.h"

namespace AbsSyn {

// Every box, nested ones included, with its rule and handler results
// annotated; other declarations unchanged.
AModule d_module(const AModule& m);
DeclP d_decl(const DeclP& d);
// Destinations on the components of one rule's result (the result node
// itself gets none).
ExpP d_result(const ExpP& e);
// Destination n on e and on its result-position parts; a node that already
// has a destination gets -2 and nothing below it changes.
ExpP d_exp(int64_t n, const ExpP& e);

}  // namespace AbsSyn
