// A stand-in for the resource-analysis program, for the tests of poamc -R.
// It echoes its arguments ("args: [a] [b] ..."), then checks the analysis
// input named by its last argument:
// - the header: an empty line, "-- N declarations in total", "-- F function
//   declarations, split into B letrec blocks", "-- checksum: C", "program";
// - as many brace blocks under "-- Functions" as the header counts;
// - every name applied (printed before "$$", "$<", "$>" or "$!") is defined
//   by exactly one block and never printed as a potential higher-order
//   function, unless it is a constructor, a primitive that is no list or
//   vector builtin, a list builtin applied to a string, a name a let binds
//   (a function value, such as a generated builtin's parameter), a name a
//   pattern binds at a function type (a function's parameter, which the
//   printer marks as a potential higher-order function), or allowed;
// - the program is whole (whole_program.h): every generated type and
//   constructor declared, every generated function defined, every name
//   read bound (the allowed names count as bound).
// It prints "OK" and the counts, or one line per fault and exits with 2.
// Control words among the arguments: "exit=N" (exit with N after the
// check), "kill=S" (end by signal S), "stderr" (a line on standard error),
// "quiet" (print nothing), "allow=a,b" (names that need no definition).
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "printer/builtin_names.h"
#include "syntax/prim_env.h"
#include "whole_program.h"

namespace {

struct Controls {
  int exitCode = -1;
  int signal = 0;
  bool toStderr = false;
  bool quiet = false;
  std::set<std::string> allowed;
};

Controls readControls(const std::vector<std::string>& words) {
  Controls c;
  for (const std::string& w : words) {
    if (w.rfind("exit=", 0) == 0) c.exitCode = std::stoi(w.substr(5));
    if (w.rfind("kill=", 0) == 0) c.signal = std::stoi(w.substr(5));
    if (w == "stderr") c.toStderr = true;
    if (w == "quiet") c.quiet = true;
    if (w.rfind("allow=", 0) == 0) {
      std::stringstream names(w.substr(6));
      for (std::string n; std::getline(names, n, ',');) c.allowed.insert(n);
    }
  }
  return c;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

bool isConstructorName(const std::string& n) {
  size_t i = !n.empty() && n[0] == '?' ? 1 : 0;
  return i < n.size() && n[i] >= 'A' && n[i] <= 'Z';
}

bool isPrimitive(const std::string& n) {
  static const std::set<std::string> names = [] {
    std::set<std::string> s;
    for (const auto& [name, scheme] : orvo::primEnvB(false)) s.insert(name);
    return s;
  }();
  return names.count(n) && !TrafosAux::isListBuiltin(n) && !TrafosAux::isVectorBuiltin(n);
}

// Whether the first argument after an application's marker is a string:
// a list builtin applied to a string stays the primitive.
bool onString(std::string_view rest) {
  static const std::regex stringArgument("^ [^ ()]+ <<Just \\(?string[ )>]");
  return std::regex_search(rest.begin(), rest.end(), stringArgument, std::regex_constants::match_continuous);
}

// Whether the printer's mark of an unknown function closes the application
// whose rest of line is given: it follows the arguments on the same line,
// outside any bracket they open and before the bracket around the
// application closes.
bool markedUnknown(std::string_view rest) {
  static const std::string mark = "{-potential h-o fct-}";
  int depth = 0;
  for (size_t i = 0; i < rest.size() && depth >= 0; ++i) {
    if (depth == 0 && rest.compare(i, mark.size(), mark) == 0) return true;
    if (rest[i] == '(') ++depth;
    if (rest[i] == ')') --depth;
  }
  return false;
}

// The names a value may be applied by without a definition: a let binds
// it (a line that starts with the name and " =") or a pattern binds it at
// a function type (a name at such a type on an alternative's line, which
// ends in ") ->": "(f <<Just a->b>>) ->", or inside a box input's bundle).
std::set<std::string> boundFunctionNames(const std::vector<std::string>& lines) {
  static const std::regex binding("^ *([^ ]+) =( |$)"), typed("([^ ()<>]+) <<Just ((?:(?!>>).)*)>>");
  static const std::string alternative = ") ->";
  std::set<std::string> names;
  std::smatch m;
  for (const std::string& line : lines) {
    if (std::regex_search(line, m, binding)) names.insert(m[1]);
    if (line.size() < alternative.size() || line.compare(line.size() - alternative.size(), alternative.size(), alternative))
      continue;
    for (std::sregex_iterator it(line.begin(), line.end(), typed), end; it != end; ++it)
      if ((*it)[2].str().find("->") != std::string::npos) names.insert((*it)[1]);
  }
  return names;
}

struct Check {
  std::vector<std::string> faults;
  long declarations = 0, blocks = 0, uses = 0;
};

Check check(const std::string& text, const Controls& controls) {
  Check result;
  std::vector<std::string> lines = linesOf(text);
  long functions = 0, counted = -1;
  if (lines.size() < 5 || !lines[0].empty() ||
      std::sscanf(lines[1].c_str(), "-- %ld declarations in total", &result.declarations) != 1 ||
      std::sscanf(lines[2].c_str(), "-- %ld function declarations, split into %ld letrec blocks", &functions,
                  &counted) != 2 ||
      lines[3].rfind("-- checksum: ", 0) != 0 || lines[4] != "program") {
    result.faults.push_back("bad header");
    return result;
  }
  const std::map<std::string, int> definitions = orvotest::functionDefinitions(text);
  for (const auto& d : definitions) result.blocks += d.second;
  if (result.blocks != counted)
    result.faults.push_back("blocks: " + std::to_string(result.blocks) + " of " + std::to_string(counted));
  std::set<std::string> reported;
  auto report = [&](const std::string& fault) {
    if (reported.insert(fault).second) result.faults.push_back(fault);
  };
  const std::set<std::string> bound = boundFunctionNames(lines);
  for (const orvotest::Application& a : orvotest::applications(text)) {
    ++result.uses;
    if (isConstructorName(a.name) || isPrimitive(a.name) || bound.count(a.name) || controls.allowed.count(a.name))
      continue;
    if (TrafosAux::isListBuiltin(a.name) && onString(a.rest)) continue;
    auto found = definitions.find(a.name);
    if (a.marker == "$$" && markedUnknown(a.rest))
      report("unknown to the printer: " + a.name);
    else if (found == definitions.end())
      report("undefined: " + a.name);
    else if (found->second != 1)
      report("defined " + std::to_string(found->second) + " times: " + a.name);
  }
  for (const std::string& fault : orvotest::wholeProgramFaults(text, controls.allowed)) report(fault);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Controls controls = readControls(args);
  if (controls.toStderr) std::cerr << "rax5 stand-in: a line on standard error\n";
  if (controls.signal) {
    std::cout.flush();
    raise(controls.signal);
  }
  std::ostringstream out;
  out << "args:";
  for (const std::string& a : args) out << " [" << a << "]";
  out << "\n";
  Check result;
  if (args.empty()) {
    result.faults.push_back("no input file");
  } else {
    std::ifstream in(args.back());
    if (!in) {
      result.faults.push_back("cannot read " + args.back());
    } else {
      std::stringstream text;
      text << in.rdbuf();
      result = check(text.str(), controls);
    }
  }
  if (result.faults.empty())
    out << "OK: " << result.declarations << " declarations, " << result.blocks << " blocks, " << result.uses
        << " applications\n";
  for (const std::string& f : result.faults) out << f << "\n";
  if (!controls.quiet) std::cout << out.str();
  if (controls.exitCode >= 0) return controls.exitCode;
  return result.faults.empty() ? 0 : 2;
}
