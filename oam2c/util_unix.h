// Path helpers shared by oam2c and orvoc: where a file is, and where the
// running executable lives.
#pragma once

#include <optional>
#include <string>

namespace oam2c {

// Builds the path of name inside dir into path and reports whether that file
// can be opened for reading. Without a dir (nullptr) the path is the name; the
// dir "." stands for the current working directory.
bool testUnixExecPath(std::string& path, const char* dir, const std::string& name);

// The absolute path of name into path (the name itself when it begins with
// "/"); true when that file can be opened for reading.
bool getFullPath(std::string& path, const std::string& name);

// The absolute path of an existing file, free of links; none when it
// cannot be resolved.
std::optional<std::string> realPath(const std::string& path);

// The path of the running executable from the name it was started by
// (argv[0]): absolute, relative to the working directory when it holds a "/",
// else searched along PATH. False when no candidate can be read.
bool getUnixExecPath(std::string& path, int argc, const char* const* argv);

}  // namespace oam2c
