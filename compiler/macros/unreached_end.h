// Why a wire of a box without a wiring declaration of its own is not
// reached, for the message that stops wire resolution.
#pragma once

#include <string>

#include "syntax/absyn.h"

namespace AbsSyn {

// Empty, or ": " and the reason when another box's wiring declaration names
// the end: that declaration wires its own box only, and the single wire
// that would reach the end is shown.
std::string unreachedEndReason(const Decls& decls, const std::string& box, const std::string& wire, bool input);

}  // namespace AbsSyn
