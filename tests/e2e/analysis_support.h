// What the tests of the analysis path share: the stand-in analysis program
// first on PATH, the panic test of the output, and the names a program's
// analysis input applies without a definition, which the stand-in is told
// to allow ("allow=a,b"): parameters applied as functions (the generated
// builtins' among them) and foreign imports. Programs are named by their
// path below the repository.
#pragma once

#include <map>
#include <string>

namespace orvotest {

std::map<std::string, std::string> standInFirst();
// Every line that mentions a panic is a "sort-of-PANIC" warning.
bool noPanic(const std::string& text);

const std::map<std::string, std::string>& allowedNames();
// The entry of path, empty when it has none.
std::string allowedNamesOf(const std::string& path);

}  // namespace orvotest
