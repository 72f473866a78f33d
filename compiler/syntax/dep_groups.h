// The dependency groups of a declaration list: each declaration after those
// it refers to, mutually recursive ones together. The type checker makes
// them; code generation and the printer read them.
#pragma once

#include <variant>
#include <vector>

#include "syntax/absyn.h"

namespace Typing {

// A declaration outside every cycle that does not use itself.
struct AcyclicSCC {
  AbsSyn::DeclP decl;
  bool operator==(const AcyclicSCC&) const = default;
};
// A recursive group: declarations on one cycle, or one that uses itself.
struct CyclicSCC {
  AbsSyn::Decls decls;
  bool operator==(const CyclicSCC&) const = default;
};
using DepGroup = std::variant<AcyclicSCC, CyclicSCC>;
using DepGroups = std::vector<DepGroup>;

}  // namespace Typing
