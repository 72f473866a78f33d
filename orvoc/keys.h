// The ten configuration keys of orvoc: each is a command-line option, an
// environment variable and a line of the orvocrc file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace orvoc {

enum class Key { POAMCFLAGS, POAMC, OAM2C, OAM2CCONFIG, RTSINCLUDES, RTSLIBS, CC, CFLAGS, LIBS, LDFLAGS };
constexpr std::size_t keyCount = 10;
using KeyOrder = std::array<Key, keyCount>;

// Every key in the order its setting is decided.
extern const KeyOrder settingOrder;
// The order orvocrc lines are tried against the keys: a key that is a prefix
// of another comes after it.
extern const KeyOrder rcLineOrder;
// The order of the verbose listing.
extern const KeyOrder listingOrder;

// The name of the key, as in the file and the environment ("POAMC").
const char* keyName(Key key);
// The command-line option that sets it ("-poamc").
const char* keyOption(Key key);
// The built-in default of a key: the parts below the installation prefix
// (put in as one shell word), the C compiler, and the link options that the
// runtime library was built to need.
std::string keyDefault(Key key, const std::string& prefix);

// One optional text per key.
using KeyValues = std::array<std::optional<std::string>, keyCount>;
inline std::optional<std::string>& at(KeyValues& values, Key key) { return values[static_cast<std::size_t>(key)]; }
inline const std::optional<std::string>& at(const KeyValues& values, Key key) {
  return values[static_cast<std::size_t>(key)];
}

}  // namespace orvoc
