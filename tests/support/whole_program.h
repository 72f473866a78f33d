// Whether the analysis input poamc -r prints is a whole program: every
// generated type and constructor it names is declared by a data line,
// every generated function it applies (a lifted copy "..._LIFTED", a
// generated builtin such as "length1list1int", a conversion such as
// "intTobool") is defined by a block under "-- Functions", and every name
// it reads is bound. The end-to-end tests and the stand-in for the
// analysis program read the text alike.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvotest {

// The printed program of poamc's output: the lines after the heading "-- AST
// in geek-normal-form" up to the closing row of dashes. A text without the
// heading (the analysis input file itself) is the program when it has a
// line "program"; otherwise the result is empty.
std::string_view printedProgram(std::string_view text);

// How many blocks under "-- Functions" define each name.
std::map<std::string, int> functionDefinitions(std::string_view program);

// An application as printed: the name before the marker "$$", "$<", "$>"
// or "$!", the marker, and the rest of its line after the marker.
struct Application {
  std::string name;
  std::string_view marker, rest;
};
std::vector<Application> applications(std::string_view program);

// One line per fault, in the order of first appearance ("undeclared type:
// ?wire1int", "undeclared constructor: ?W1int", "undefined: f_LIFTED",
// "unbound: x", "no printed program"); empty when the text holds a whole
// program. A name the block reads is bound when the block binds it (a
// parameter, a pattern variable, a let binding, a top-level function,
// constant or box) or it is a primitive or one of the imports, the
// foreign functions, which the block does not declare.
std::vector<std::string> wholeProgramFaults(std::string_view rText, const std::set<std::string>& imports = {});

}  // namespace orvotest
