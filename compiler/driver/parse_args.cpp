/*
 * Turns the command-line words into an options record and builds the usage error that ends a run.
 */
#include "driver/parse_args.h"

#include "driver/get_options.h"
#include "syntax/fatal.h"

namespace orvo {

ParsedArgs parseArgs(const std::vector<std::string>& words) {
  OptionsRead read = getOptions(words);
  ParsedArgs parsed{applyOptions(defaultArgs, read.uses), std::move(read.nonOptions), std::move(read.messages)};
  // The messages have been moved out of read by now, so they are taken from parsed.
  if (parsed.args.help) usageError(parsed.messages);
  return parsed;
}

void usageError(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& m : messages) text += m;
  fatal("user error (" + text + usageText() + ")");
}

}  // namespace orvo
