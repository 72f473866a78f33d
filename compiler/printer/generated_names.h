// Names of generated data types and constructors. A generated name is its
// base ("?tuple", "?list", "?vector3_4_", ...), the number of its non-size
// component types and their names run together: ?tuple2intnat. The same
// base and types always give the same name; a "?" may stand only first.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "syntax/typedefs.h"

namespace TrafosAux {

// Every leading "?" dropped.
std::string stripQMarks(const std::string& s);
// The first character kept, every later "?" dropped; s must not be empty.
std::string fixConName(const std::string& s);

// The sizes of nested vectors, outermost first, and the innermost element:
// a vector of 3 vectors of 4 ints gives ([3, 4], int), an int ([], int).
// A vector whose size is a type variable is an internal error.
std::pair<std::vector<int64_t>, TypeDefs::TypeP> flattenVectorTypes(const TypeDefs::TypeP& t);

// The sizes in decimal joined by "_": 3_4.
std::string vectorSizeText(const std::vector<int64_t>& sizes);

// The name of one type inside a generated name: int, LPintTOnatRP,
// ?vector8_1word, ?tuple2intnat, a data type's own name.
std::string tyname(const TypeDefs::TypeP& t);

// The generated name for base and the fixed types tys; size types do not
// count. Stops when the base or the resulting name holds a "?" after the
// first character, the name a blank, or a type a fresh variable.
std::string mkConName(const std::string& base, const std::vector<TypeDefs::TypeP>& tys);

// What genName does at a type that is not fixed.
enum class NameMode {
  Stop,  // the "found ty-var" stop of mkConName
  Warn,  // a "-- sort-of-PANIC: mkConName" line on standard error, then a name
};

// The one naming function of the generated types, constructors and
// functions, used alike where a name is defined and where it is called.
// With every type fixed: fixConName(mkConName(base, tys')), tys' the types
// reduced by redTy, vectors kept as they are (tyname names them). At a type
// not fixed, Stop stops; Warn writes its line whatever the debug switch and
// names the unreduced types. Size types never count.
std::string genName(const std::string& base, const std::vector<TypeDefs::TypeP>& tys, NameMode mode);

}  // namespace TrafosAux
