// Reading input files, with the error text of a failed file operation:
// "<file>: <operation>: <reason> (<system's wording>)".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvo {

// The whole file as bytes; a failure stops the run ("prog.orvo: openFile:
// does not exist (No such file or directory)").
std::string readTextFile(const std::string& name);
// The rest of an open file, read from its descriptor; a failed read stops
// the run with the error of the file called name.
std::string readFromDescriptor(int fd, const std::string& name);
// The same in pieces, each handed to take as it is read.
void readInPieces(int fd, const std::string& name, const std::function<void(std::string_view)>& take);

// Stops the run with the error text of the failed operation on the file,
// for the system error number err.
[[noreturn]] void fileError(const std::string& name, const std::string& operation, int err);

}  // namespace orvo
