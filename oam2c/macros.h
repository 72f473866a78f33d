// The target's macro file: named C fragments with <placeholders>, expanded
// into the generated program.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace oam2c {

// One placeholder's value, formatted as the program writer passes it.
struct MacroValue {
  std::string key, text;
  MacroValue(std::string k, int v) : key(std::move(k)), text(std::to_string(v)) {}
  MacroValue(std::string k, double f);  // printed in single precision
  MacroValue(std::string k, char c) : key(std::move(k)), text(1, c) {}
  MacroValue(std::string k, std::string s) : key(std::move(k)), text(std::move(s)) {}
  MacroValue(std::string k, const char* s) : key(std::move(k)), text(s) {}
};

void loadMacros(const std::string& fileName);
bool isMacro(const std::string& name);
// The body of a macro; a missing one stops the run.
const std::string& findMacro(const std::string& name);
// Writes the body with its placeholders filled from values; without values
// the body is written exactly as stored.
void expandMacro(std::ostream& out, const std::string& name, const std::vector<MacroValue>& values = {});

}  // namespace oam2c
