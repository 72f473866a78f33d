/*
 * Holds the names, option spellings, orders and default values of the settings. Names and options
 * come from one table indexed by Key, and defaults are built from the installation prefix.
 */
#include "orvoc/keys.h"

#include "orvoc/shell_word.h"

namespace orvoc {

using enum Key;

const KeyOrder settingOrder = {POAMCFLAGS, POAMC, OAM2C, OAM2CCONFIG, RTSINCLUDES, RTSLIBS, CC, CFLAGS, LIBS, LDFLAGS};
// OAM2CCONFIG stands before OAM2C, and POAMCFLAGS before POAMC, so a match by leading text meets
// the longer name first.
const KeyOrder rcLineOrder = {POAMCFLAGS, POAMC, OAM2CCONFIG, OAM2C, RTSLIBS, RTSINCLUDES, CC, CFLAGS, LIBS, LDFLAGS};
const KeyOrder listingOrder = {POAMCFLAGS, POAMC, OAM2C, OAM2CCONFIG, RTSLIBS, RTSINCLUDES, CC, CFLAGS, LIBS, LDFLAGS};

namespace {

struct KeyText {
  const char* name;
  const char* option;
};

// The rows must follow the order of the Key enumerators, because the lookups use the key's value
// as index.
constexpr std::array<KeyText, keyCount> keyTexts = {{
    {"POAMCFLAGS", "-poamcflags"},
    {"POAMC", "-poamc"},
    {"OAM2C", "-oam2c"},
    {"OAM2CCONFIG", "-oam2cconfig"},
    {"RTSINCLUDES", "-rtsincludes"},
    {"RTSLIBS", "-rtslibs"},
    {"CC", "-cc"},
    {"CFLAGS", "-cflags"},
    {"LIBS", "-libs"},
    {"LDFLAGS", "-ldflags"},
}};

}  // namespace

const char* keyName(Key key) { return keyTexts[static_cast<std::size_t>(key)].name; }
const char* keyOption(Key key) { return keyTexts[static_cast<std::size_t>(key)].option; }

std::string keyDefault(Key key, const std::string& prefix) {
  // Quoted before anything is appended, since the defaults are inserted into commands unchanged.
  const std::string p = shellWord(prefix);
  switch (key) {
    case POAMC:
      return p + "/bin/poamc";
    case OAM2C:
      return p + "/bin/oam2c";
    case OAM2CCONFIG:
      return p + "/share/oam2c";
    case RTSINCLUDES:
      return "-I" + p + "/include/orvoc";
    case RTSLIBS:
      // The runtime library needs the C maths library, and the sanitizers'
      // runtime when it was built with them.
      return " -L" + p + "/lib -lorvocrts -lm" ORVOC_RTS_LINK_FLAGS;
    case CC:
      return "gcc -std=gnu99";
    // The flag settings and LIBS start out empty.
    default:
      return "";
  }
}

}  // namespace orvoc
