// Reading a program: the source file and, breadth first, every module that
// it imports, each file once.
#pragma once

#include <deque>
#include <set>
#include <string>

#include "syntax/absyn.h"

namespace orvo {

// The declarations of the files of the queue and of all they import, the
// files in reading order. A module m is read from the file "m.orvo" in the
// working directory; a name already read (compared as text) is skipped.
// Writes "-- importing NAME" to standard output before reading a file.
AbsSyn::Decls readImports(std::set<std::string> read, std::deque<std::string> queue);

// The declarations of the source file name, already read as text, followed
// by those of all it imports (as readImports).
AbsSyn::Decls readProgram(const std::string& name, const std::string& text);

}  // namespace orvo
