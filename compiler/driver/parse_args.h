// The command line of poamc: the options record it asks for, and the usage
// error.
#pragma once

#include <string>
#include <vector>

#include "driver/args.h"

namespace orvo {

struct ParsedArgs {
  Args args;
  std::vector<std::string> nonOptions;
  std::vector<std::string> messages;
};

// Applies the command line's options to defaultArgs in order. With help set,
// stops the run with the usage error headed by the parser's messages.
ParsedArgs parseArgs(const std::vector<std::string>& words);

// Stops the run with "user error (" + the messages + the usage text + ")".
[[noreturn]] void usageError(const std::vector<std::string>& messages);

}  // namespace orvo
