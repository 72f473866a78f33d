// Parts of file names.
#pragma once

#include <string>

namespace orvo {

// The part after the last "/", or the whole name when it has none.
std::string lastPathPart(const std::string& name);
// The last path component without its last extension: "dir/prog.orvo" and
// "./prog" give "prog", "prog.x.orvo" gives "prog.x".
std::string fileBaseName(const std::string& name);

}  // namespace orvo
