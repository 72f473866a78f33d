// The generated types boxing gives values and the texts its messages and
// traces share: the bundle of a type list, the wire types of a value type,
// the display of lift requests and of a forced type, and the stop of a
// node of unexpected shape.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "trafo_state/bundle_up.h"

namespace Trafos {

// The ?bundle over the reduced types, with them as its arguments.
TypeDefs::TypeP bundleTyOfList(const std::vector<TypeDefs::TypeP>& ts);
// The ?wire of v without arguments: the type a no-value constructor of v
// is given.
TypeDefs::TypeP nullaryWireTy(const TypeDefs::TypeP& v);
// The ?NOVAL constructor of v.
std::string noValueName(const TypeDefs::TypeP& v);
// The annotation set holding only the type.
AbsSyn::Annots typedOnly(const TypeDefs::TypeP& t);

// [("f",int->int),...]
std::string requestsText(const TraMonad::LiftRequests& rs);
// "Nothing", or "Just " and the type's display.
std::string forcedText(const std::optional<TypeDefs::TypeP>& forced);

// "PANIC at " + position of e + ": boxify: " + operation + ": expected " +
// shape + ", found " + what was found (by default e as printed).
[[noreturn]] void shapeError(const AbsSyn::ExpP& e, const std::string& operation, const std::string& shape,
                             const std::string& found);
[[noreturn]] void shapeError(const Typing::TEnv& env, const AbsSyn::ExpP& e, const std::string& operation,
                             const std::string& shape);

}  // namespace Trafos
