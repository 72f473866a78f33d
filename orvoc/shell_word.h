// Words of the command texts that orvoc hands to the shell.
#pragma once

#include <string>

namespace orvoc {

// The text as one shell word: unchanged when it holds only characters the
// shell takes literally, else in single quotes.
std::string shellWord(const std::string& text);

// A file name as one shell word; a name that begins with "-" is given a
// leading "./" so that no program takes it for an option.
std::string fileWord(const std::string& name);

}  // namespace orvoc
