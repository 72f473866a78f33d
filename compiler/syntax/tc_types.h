// Type schemes by name, and the kind of entity that each global name stands
// for: the environments the type checker builds and the later phases read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/env.h"
#include "syntax/typedefs.h"

namespace Typing {

// The quantified variables and the type; no variables: monomorphic.
struct TypeScheme {
  std::vector<TypeDefs::TName> vars;
  TypeDefs::TypeP type;
  bool operator==(const TypeScheme&) const = default;
};

// A function entered without an argument count.
struct GlFun0 {
  bool operator==(const GlFun0&) const = default;
};
// A function with its number of arguments.
struct GlFun {
  int64_t arity;
  bool operator==(const GlFun&) const = default;
};
// A data constructor with its number of arguments.
struct GlCons {
  int64_t arity;
  bool operator==(const GlCons&) const = default;
};
// A data type.
struct GlUnion {
  bool operator==(const GlUnion&) const = default;
};
struct GlExn {
  bool operator==(const GlExn&) const = default;
};
struct GlStream {
  bool operator==(const GlStream&) const = default;
};
// A box with its typed inputs and outputs.
struct GlBox {
  std::vector<std::pair<std::string, TypeDefs::TypeP>> inputs, outputs;
  bool operator==(const GlBox&) const = default;
};
using GlobalKind = std::variant<GlFun0, GlFun, GlCons, GlUnion, GlExn, GlStream, GlBox>;

using TEnv = orvo::Env<std::string, TypeScheme>;
using GlobalEnv = orvo::Env<std::string, GlobalKind>;

}  // namespace Typing
