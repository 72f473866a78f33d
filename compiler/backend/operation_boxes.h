// Operation declarations: an external C function brought into a program as
// a box that calls it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace AbsSyn {

// prefix followed by i in decimal ("a0", "inp2").
std::string numbered(const std::string& prefix, size_t i);
// The identifiers a0, a1, ... a(k-1).
Exps argVars(size_t k);

// The argument types and the result type of a (curried) function type; any
// other type has no arguments and is its own result.
std::pair<std::vector<TypeP>, TypeP> splitFunType(const TypeP& type);

// An operation of function type becomes a C-convention foreign import of the
// function and a box of the same name with the inputs inp0, inp1, ..., the
// output outp and the one rule that applies the function to its inputs (a
// one-input box matches the bare variable a0, more inputs a tuple of a0,
// a1, ...). Every other declaration comes back alone.
Decls foreignImportBoxes(const DeclP& decl);

}  // namespace AbsSyn
