// Whether the analysis input poamc -r prints is a whole program: every
// generated type and constructor it names is declared by a data line, and
// every generated function it applies (a lifted copy "..._LIFTED", a
// generated builtin such as "length1list1int", a conversion such as
// "intTobool") is defined by a block under "-- Functions". The end-to-end
// tests and the stand-in for the analysis program read the text alike.
#pragma once

#include <map>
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
// "no printed program"); empty when the text holds a whole program.
std::vector<std::string> wholeProgramFaults(std::string_view rText);

}  // namespace orvotest
