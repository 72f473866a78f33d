/*
 * Wraps a box name in a fixed prefix and suffix.
 */
#include "printer/arg_name.h"

namespace orvo {

std::string mkArgName(const std::string& box) { return "?_" + box + "_arg_00"; }

}  // namespace orvo
