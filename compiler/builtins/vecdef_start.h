// What vecdef and its stand-in vecdef_HACK share: the types and names of
// one request and the vector made first.
#pragma once

#include <string>

#include "builtins/gen_frame.h"
#include "syntax/absyn.h"

namespace Builtins {

struct VecdefStart {
  TypeDefs::TypeP type, index, res, fun;  // instantiated type, count, vector, initialising function
  std::string fct, mkv;                   // the function's name (vecdef's for both) and the vector's maker
  std::string an, af, vn1, vvec;          // the two parameters, the count's copy and the new vector
  AbsSyn::Decls bindings;                 // vn1 = an; vvec = mkv vn1
};

// The types, the names in their order, then the fresh names with the
// bindings, drawing params and locals.
VecdefStart vecdefStart(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance,
                        const NameSupply& params, const NameSupply& locals);

}  // namespace Builtins
