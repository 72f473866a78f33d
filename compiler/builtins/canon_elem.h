// The canonical element of a type: one fixed value of it as a typed
// expression, for generated code that needs some value of a type without
// computing one (the elements of a new vector, the result of a conversion).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "printer/vector_shape.h"
#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace Builtins {

// false, 'z', 99.9 (single precision), 99 for int, nat and word, "z"; a
// vector of canonical elements under its ?V constructor, a tuple under its
// ?T constructor, a list (also the unreduced "list") of one canonical
// element. Any other type stops: "PANIC: canon_elem: no canonical elem
// defined for type ...", or "PANIC: canon_elem applied to type '...' which
// has no element types" for a composite type without arguments. With the
// debug switch on a vector first writes "@@@@ canon_elem of <type> no. of
// elem tys <n>".
//
// A union of the program without parameters, given its constructors in
// order with their field types: its first constructor without fields, else
// its first constructor whose fields name no union being made, applied to
// their canonical elements.
using Constructors = std::vector<std::pair<std::string, std::vector<TypeDefs::TypeP>>>;
using CanonUnions = std::unordered_map<std::string, Constructors>;
AbsSyn::ExpP canon_elem(const TypeDefs::TypeP& t, const CanonUnions& unions = {});

// The unions of a program, for canon_elem.
CanonUnions canonUnions(const AbsSyn::Decls& decls);

// The vector v of shape's outermost size, filled with canonical elements:
// let vone = 1; vn = count; x1 = canon; ...; vres = ?V(x1, ...) in vres,
// the references to the elements typed with the innermost element type.
AbsSyn::ExpP canonVectorLet(const TypeDefs::TypeP& v, const TrafosAux::VectorShape& shape, AbsSyn::ExpP count,
                            const CanonUnions& unions = {});

}  // namespace Builtins
