// The boxes generated for a program's top-level expressions: each writes
// its values as text to standard output through a stream of its own.
#pragma once

#include "syntax/absyn.h"

namespace orvo {

// The box "_main" that fires once, writing the value of e to the stream
// "_out" on "std_out", the stream, and the box's wiring.
AbsSyn::Decls mainBoxDecls(const AbsSyn::ExpP& e);

// For two or more expressions: the box "_exp_main" counting through them
// on its state input "s" (one rule per expression, writing its value and a
// newline as a string to "_exp_out" on "std_out"), the stream, the wiring.
AbsSyn::Decls expMainDecls(const AbsSyn::Exps& es);

}  // namespace orvo
