// The small operand types of abstract-machine instructions: device
// directions, label lists, input requirements and type annotations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "syntax/typedefs.h"

namespace orvo {

// Out: a device that receives values from the program; In: one that
// delivers values to it. The code generator never builds InOut.
enum class Direction { In, Out, InOut };

// The labels of the clauses of a function or of the rules of a box.
struct Labels {
  std::vector<std::string> labels;
  bool operator==(const Labels&) const = default;
};

// One flag per pattern of a rule's left side: false for the no-match and
// consume forms, true for every other pattern.
struct Requires {
  std::vector<bool> flags;
  bool operator==(const Requires&) const = default;
};

// The type carried by CallPrim, Wire and UnionC: Typed, or UnTyped (only
// read back from byte code).
struct TypeAnnot {
  std::optional<TypeDefs::TypeP> type;
  bool operator==(const TypeAnnot&) const = default;
};
inline TypeAnnot Typed(TypeDefs::TypeP t) { return TypeAnnot{std::move(t)}; }
inline TypeAnnot UnTyped() { return TypeAnnot{}; }

}  // namespace orvo
