// The constructor names of the transformations, which warn and go on at a
// type that is not fixed, and the wire forms of box patterns and ports.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace Trafos {

// genName in its Warn mode.
std::string mkConName(const std::string& base, const std::vector<TypeDefs::TypeP>& tys);

// A pattern on a wire carrying w as a pattern of the ?wire type over w: a
// consumed or ignored value as a fresh variable, no value as ?NOVAL, a
// typed ?NOVAL constructor and a wire variable of the pattern translation
// as they are, any other pattern under ?W.
AbsSyn::ExpP translateWirePat(const TypeDefs::TypeP& w, const AbsSyn::ExpP& p);

// A box's wire x as ([box.x], the source form of its ?wire type).
using QualifiedWires = std::vector<std::pair<std::vector<std::string>, AbsSyn::TypeP>>;
std::pair<QualifiedWires, QualifiedWires> wireTysOfPair(
    const std::string& box, const std::pair<std::vector<AbsSyn::PortGroup>, std::vector<AbsSyn::PortGroup>>& ports);

}  // namespace Trafos
