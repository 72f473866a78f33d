/*
 * Decides the value of each configuration key and remembers which source gave it. getConfigs calls
 * getConfig once per key, bringing together the parsed option, the orvocrc value and the built-in
 * default; printConfigs shows each result with its source.
 */
#include "orvoc/settings.h"

#include <cstdlib>

namespace orvoc {

namespace {

const char* sourceName(Source source) {
  switch (source) {
    case Source::ARG:
      return "ARG";
    case Source::ENV:
      return "ENV";
    case Source::RC:
      return "RC";
    case Source::DFLT:
      break;
  }
  return "DFLT";
}

void printFiles(std::ostream& out, const char* heading, const std::vector<std::string>& files) {
  // With no files the heading is left out too.
  if (files.empty()) return;
  out << heading;
  for (const std::string& f : files) out << f << " ";
  out << "\n";
}

}  // namespace

Setting getConfig(const std::optional<std::string>& option, const char* variable,
                  const std::optional<std::string>& file, const std::string& fallback) {
  if (option) return {*option, Source::ARG};
  // A variable that is set but empty still counts, and hides the file's value and the default.
  if (const char* env = std::getenv(variable)) return {env, Source::ENV};
  if (file) return {*file, Source::RC};
  return {fallback, Source::DFLT};
}

Settings getConfigs(const Options& options, const KeyValues& rc, const std::string& prefix) {
  Settings settings;
  for (Key key : settingOrder)
    settings[key] = getConfig(at(options.keyValues, key), keyName(key), at(rc, key), keyDefault(key, prefix));
  return settings;
}

void printConfigs(std::ostream& out, const Settings& settings, const Options& options) {
  for (Key key : listingOrder)
    out << keyName(key) << "(" << sourceName(settings[key].source) << "): " << settings.value(key) << "\n";
  printFiles(out, "cfiles: ", options.cfiles);
  printFiles(out, "ofiles: ", options.ofiles);
}

}  // namespace orvoc
