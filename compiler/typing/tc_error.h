// Type errors: the failures of a type-checking computation. They travel
// unchanged, with the state of the failing step, to the caller of runTc;
// they are not fatal errors and nothing inside the checker catches them.
#pragma once

#include <string>
#include <variant>

#include "syntax/typedefs.h"

namespace Typing {

// A name with no type; the location is the current location when raised.
struct ErrUnknown {
  std::string location, name;
  bool operator==(const ErrUnknown&) const = default;
};
// The variable occurs in the type it would be bound to.
struct ErrOccurs {
  TypeDefs::TName var;
  TypeDefs::TypeP type;
  bool operator==(const ErrOccurs&) const = default;
};
// The two types do not unify.
struct ErrUnify {
  std::string location;
  TypeDefs::TypeP first, second;
  bool operator==(const ErrUnify&) const = default;
};

// Thrown by tcThrow and caught only by runTc.
struct TcError {
  std::variant<ErrUnknown, ErrOccurs, ErrUnify> error;
  bool operator==(const TcError&) const = default;
};

// "tc (roundabout L): unknown identifier: x", "tc: occur check failed: t0 in
// t0->int", "tc (roundabout L): can't unify: int with bool".
std::string showTcError(const TcError& e);

}  // namespace Typing
