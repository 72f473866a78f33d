// The builtin operators and functions that the abstract machine provides
// itself, in their fixed order (byte code numbers a builtin by its position
// here), and the cost of calling each of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend/cost.h"

namespace orvo {

// The 113 builtin names; "exp" occurs twice (positions 35 and 111).
const std::vector<std::string>& builtincosts();
bool isBuiltinName(const std::string& name);
// Every builtin with the cost {heap 2}, in the order of builtincosts.
const std::vector<std::pair<std::string, Cost>>& verifycostconst();

}  // namespace orvo
