// What the list forms of the sequence builtins share: the builtin
// instantiated with its "trying to unify" trace, its list (type variable 0)
// and element, both normalised, the integer type and the function's name.
#pragma once

#include "builtins/gen_frame.h"

namespace Builtins {

struct ListInstance {
  Instantiated in;
  TypeDefs::TypeP index;  // the normalised int
  TypeDefs::TypeP list;
  TypeDefs::TypeP element;
  std::string name;  // of the generated function
};

ListInstance listInstance(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);

}  // namespace Builtins
