#include "driver/option_pragma.h"

#include <algorithm>

#include "driver/get_options.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

std::string dropTrailingBlanks(std::string s) {
  // For a string of blanks alone the search gives npos, and npos + 1 is 0, so the whole string is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

std::vector<PragmaEntry> pragmaEntries(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos || text.compare(start, 3, "{-#") != 0) return {};
  std::vector<PragmaEntry> entries;
  size_t at = 0, counted = 0;
  int line = 1;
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
      // A value ends at the first of these characters, so it cannot contain a comma, a semicolon
      // or a #.
      size_t end = text.find_first_of(",;#", from);
      if (end == std::string::npos) end = text.size();
      // Counts just the line breaks since the last value, which keeps the line number right
      // without rescanning from the start.
      line += static_cast<int>(std::count(text.begin() + counted, text.begin() + from, '\n'));
      counted = from;
      entries.push_back({std::move(key), dropTrailingBlanks(text.substr(from, end - from)), line});
      // Steps over a comma or semicolon but stays on a #, so that the next round can match
      // \"#-}\". In \"{-# A: -v, B: -x #-}\" the second value is cut at the #, trimmed to \"-x\",
      // and the scan then returns two entries.
      at = end < text.size() && text[end] != '#' ? end + 1 : end;
    }
  }
}

namespace {

void refuseCommandLineOnly(const std::vector<OptionUse>& uses, const std::string& source, int line) {
  for (const OptionUse& u : uses)
    if (u.spec->commandLineOnly)
      fatal(source + ":" + std::to_string(line) + ": the option pragma may not set --" + u.spec->longName +
            ", which names a program to run; give it on the command line");
}

}  // namespace

Args applyPragmaOptions(Args args, const std::vector<PragmaEntry>& entries) {
  for (const PragmaEntry& e : entries) {
    if (e.key == "RAX5_OPTS") {
      args.rax5opts = e.value;
    } else if (e.key == "POAMC_OPTS") {
      // The value goes in as a single word and is not split at blanks. Its uses are checked before
      // they are applied, so a refused option changes nothing.
      const std::vector<OptionUse> uses = getOptions({e.value}).uses;
      refuseCommandLineOnly(uses, args.filename.value_or(""), e.line);
      args = applyOptions(std::move(args), uses);
    } else {
      break;
    }
  }
  return args;
}

std::string showPragmas(const std::vector<PragmaEntry>& entries) {
  std::vector<std::string> shown;
  for (const PragmaEntry& e : entries) shown.push_back(showPair(showString(e.key), showString(e.value)));
  return showList(shown);
}

}  // namespace orvo
