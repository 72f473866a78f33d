// Precedences and associativities of the infix operators.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace OpPrec {

enum class Assoc { LAssoc, RAssoc, NonAssoc };

// The infix operators with their precedences, in their fixed order.
extern const std::array<std::pair<std::string_view, int64_t>, 52> opPrecTable;

// The precedence of an operator; -1 for a name not in opPrecTable.
int64_t opPrecedence(const std::string& name);
// The associativity of an operator; NonAssoc for a name without one.
Assoc opAssociativity(const std::string& name);
// The operators of opPrecTable, and "mod.i" and "div.i".
bool isInfixOpName(const std::string& name);

}  // namespace OpPrec
