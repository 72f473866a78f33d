// The translation of one pattern into the generated data types: Cons and
// Nil as the ?C and ?N constructors of their list type, tuples as ?T and
// vectors as ?V constructors, and the wire patterns (consumed, ignored and
// absent values) over the ?wire type of the pattern's reduced type.
#pragma once

#include "syntax/absyn.h"

namespace Trafos {

// The pattern's place expects it typed, as fix_type_ann leaves it. The
// arguments of a Cons pattern and an EListE come back as they are;
// literals and variables too.
AbsSyn::ExpP translatePat(const AbsSyn::ExpP& p);

}  // namespace Trafos
