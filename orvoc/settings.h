// The final value of each configuration key and where it came from.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "orvoc/keys.h"
#include "orvoc/options.h"

namespace orvoc {

enum class Source { ARG, ENV, RC, DFLT };

struct Setting {
  std::string value;
  Source source = Source::DFLT;
};

class Settings {
 public:
  Setting& operator[](Key key) { return settings_[static_cast<std::size_t>(key)]; }
  const Setting& operator[](Key key) const { return settings_[static_cast<std::size_t>(key)]; }
  const std::string& value(Key key) const { return (*this)[key].value; }

 private:
  std::array<Setting, keyCount> settings_;
};

// The first of: the option's value, the environment variable, the file's
// value, the default.
Setting getConfig(const std::optional<std::string>& option, const char* variable,
                  const std::optional<std::string>& file, const std::string& fallback);

// Every key, with defaults below prefix.
Settings getConfigs(const Options& options, const KeyValues& rc, const std::string& prefix);

// The verbose listing: one line per key, then the extra C and object files.
void printConfigs(std::ostream& out, const Settings& settings, const Options& options);

}  // namespace orvoc
