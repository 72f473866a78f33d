// The builtin operators and functions that the abstract machine provides
// itself, in their fixed order (byte code numbers them by position).
#pragma once

#include <string>
#include <vector>

namespace AbsSyn {

const std::vector<std::string>& builtincosts();

}  // namespace AbsSyn
