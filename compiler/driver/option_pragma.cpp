#include "driver/option_pragma.h"

#include "driver/get_options.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

std::string dropTrailingBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

std::vector<PragmaEntry> pragmaEntries(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos || text.compare(start, 3, "{-#") != 0) return {};
  std::vector<PragmaEntry> entries;
  size_t at = 0;
  for (;;) {
    if (at < text.size() && text[at] == ' ') {
      ++at;
    } else if (text.compare(at, 3, "{-#") == 0) {
      at += 3;
    } else if (text.compare(at, 3, "#-}") == 0) {
      return entries;
    } else {
      size_t colon = text.find(':', at);
      if (colon == std::string::npos) return {};
      std::string key = dropTrailingBlanks(text.substr(at, colon - at));
      size_t from = text.find_first_not_of(' ', colon + 1);
      if (from == std::string::npos) from = text.size();
      size_t end = text.find_first_of(",;#", from);
      if (end == std::string::npos) end = text.size();
      entries.emplace_back(std::move(key), dropTrailingBlanks(text.substr(from, end - from)));
      at = end < text.size() && text[end] != '#' ? end + 1 : end;
    }
  }
}

Args applyPragmaOptions(Args args, const std::vector<PragmaEntry>& entries) {
  for (const auto& [key, value] : entries) {
    if (key == "RAX5_OPTS")
      args.rax5opts = value;
    else if (key == "POAMC_OPTS")
      args = applyOptions(std::move(args), getOptions({value}).uses);
    else
      break;
  }
  return args;
}

std::string showPragmas(const std::vector<PragmaEntry>& entries) {
  std::vector<std::string> shown;
  for (const auto& [key, value] : entries) shown.push_back(showPair(showString(key), showString(value)));
  return showList(shown);
}

}  // namespace orvo
