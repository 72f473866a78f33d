// The table of poamc's command-line options: what each option looks like,
// what it changes in the options record, and the usage text built from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/args.h"

namespace orvo {

enum class ArgKind { None, Required, Optional };

struct OptionSpec {
  std::string shortLetters;  // none, one or two letters
  std::string longName;
  ArgKind kind;
  std::string argName;  // the argument's display name (Required, Optional)
  std::string help;
  // The option's change to a record; arg is absent for None and for an
  // Optional option given without its argument.
  Args (*update)(Args args, const std::optional<std::string>& arg);
  // It names a program to run: the option pragma of a source file, which
  // may come from anyone, cannot set it.
  bool commandLineOnly = false;
};

// The 29 options in the order of the usage text.
const std::vector<OptionSpec>& optionTable();

// The header line and then one line per option ("  short  long  help"),
// each column padded to its widest entry among the given options.
std::string usageInfo(const std::string& header, const std::vector<const OptionSpec*>& options);
// The usage header with the build information and all options.
const std::string& usageText();

}  // namespace orvo
