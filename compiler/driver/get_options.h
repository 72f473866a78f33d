// The command-line scanner over the option table: permuted order, clusters of
// short letters, long names abbreviable to a unique prefix, one message per
// word or letter that cannot be used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/option_table.h"

namespace orvo {

// One recognised option with its argument, if it took one.
struct OptionUse {
  const OptionSpec* spec;
  std::optional<std::string> arg;
};

struct OptionsRead {
  std::vector<OptionUse> uses;          // in command-line order
  std::vector<std::string> nonOptions;  // in command-line order
  // Argument and ambiguity messages in word order, then the unknown options;
  // each ends with a line break.
  std::vector<std::string> messages;
};

OptionsRead getOptions(const std::vector<std::string>& words);

// The record with the uses' updates applied first to last.
Args applyOptions(Args args, const std::vector<OptionUse>& uses);

}  // namespace orvo
