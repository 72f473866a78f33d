// Generated names of the printer's environment.
#pragma once

#include <string>

namespace orvo {

// The name under which a box's argument value is recorded: ?_b_arg_00.
std::string mkArgName(const std::string& box);

}  // namespace orvo
