// The builtin generator the transformation state's generators call: the
// dependency closure of a builtin use, the declarations of a builtin at a
// type, and those of a coercion function. The driver passes the real one,
// tests a fake.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "trafo_state/tras.h"

namespace TraMonad {

struct BuiltinGenerator {
  // The uses to generate for a use, auxiliary ones ahead of their callers;
  // the use itself last.
  std::function<std::vector<BuiltinUse>(const BuiltinUse&)> neededBuiltinFcts;
  // Signature and definition of the builtin at the instance type.
  std::function<AbsSyn::Decls(const std::string&, const Typing::TypeScheme&, const TypeP&)> mkBuiltinFct;
  // Signature and definition of the conversion function from one type to
  // the other.
  std::function<AbsSyn::Decls(const TypeP&, const TypeP&)> mkToFctDecls;
};

}  // namespace TraMonad
