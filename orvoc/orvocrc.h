// The configuration file orvocrc: which file is used, and the key values its
// lines set.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "orvoc/keys.h"
#include "orvoc/options.h"

namespace orvoc {

// Where the driver was installed, as found from its own executable: the
// prefix and share/orvocrc below it, known only when that file exists.
struct Installation {
  std::optional<std::string> prefix;
  std::optional<std::string> defaultRc;
};

// True when line sets key: the key begins the line, white space after it is
// skipped and the rest is the value, with "@INSTALL_PREFIX@" replaced by
// prefix as one shell word. Throws Stop when the value names the prefix and none is known.
bool orvocrcOpt(const std::string& line, Key key, std::optional<std::string>& value,
                const std::optional<std::string>& prefix);

// The values set by the lines of a file; a later line for a key wins.
KeyValues readOrvocrc(std::istream& in, const std::optional<std::string>& prefix);

// The file used: the one named by -orvocrc, else a readable .orvocrc in the
// working directory, then in HOME, else the installation's default.
std::optional<std::string> findOrvocrc(const Options& options, const Installation& installation);

// Finds and reads the file (nothing when there is none); verbose mode
// names it on standard error.
KeyValues getOrvocrc(const Options& options, const Installation& installation);

}  // namespace orvoc
