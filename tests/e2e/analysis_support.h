// What the tests of the analysis path share, beside run_tool.h's panic test
// of the output: the stand-in analysis program first on PATH, and the names
// a program's analysis input applies without a definition, which the
// stand-in is told to allow ("allow=a,b"): parameters applied as functions
// (the generated builtins' among them) and foreign imports. Programs are
// named by their path below the repository.
#pragma once

#include <map>
#include <set>
#include <string>

#include "run_tool.h"

namespace orvotest {

std::map<std::string, std::string> standInFirst();

const std::map<std::string, std::string>& allowedNames();
// The entry of path, empty when it has none.
std::string allowedNamesOf(const std::string& path);
// The same names as a set.
std::set<std::string> allowedNameSet(const std::string& path);

}  // namespace orvotest
