#include "whole_program.h"

#include <array>
#include <cctype>
#include <set>
#include <unordered_set>

namespace orvotest {

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool isDashRow(std::string_view line) {
  return line.size() >= 20 && line.find_first_not_of('-') == std::string_view::npos;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '?'; }

std::string_view firstWordAfter(std::string_view text, size_t from) {
  const size_t start = text.find_first_not_of(" \n(", from);
  if (start == std::string_view::npos) return {};
  const size_t end = text.find_first_of(" \n(){};", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The name a function block defines.
std::string_view definedName(std::string_view block) {
  const size_t fund = block.find("{-## FUND ");
  if (fund != std::string_view::npos)
    for (std::string_view kind : {"(lifted) ", "(non-lifted) "}) {
      const size_t k = block.find(kind, fund);
      if (k != std::string_view::npos) return firstWordAfter(block, k + kind.size());
    }
  static constexpr std::string_view constant = "{-## CONSTANT-}";
  const size_t c = block.find(constant);
  if (c != std::string_view::npos) return firstWordAfter(block, c + constant.size());
  return firstWordAfter(block, block.find('{') + 1);
}

// The word that ends just before position end of line.
std::string_view wordBefore(std::string_view line, size_t end) {
  size_t start = end;
  while (start > 0 && line[start - 1] != ' ' && line[start - 1] != '(' && line[start - 1] != '{') --start;
  return line.substr(start, end - start);
}

// The type and constructor names of the data lines.
struct Declared {
  std::unordered_set<std::string> types, constructors;
};

void addDataDecl(std::string_view decl, Declared& out) {
  out.types.insert(std::string(firstWordAfter(decl, 5)));
  size_t at = decl.find('=');
  while (at != std::string_view::npos) {
    std::string_view c = firstWordAfter(decl, at + 1);
    if (!c.empty()) out.constructors.insert(std::string(c));
    at = decl.find('|', at + 1);
  }
}

// A data line goes on over the indented lines after it.
Declared declared(const std::vector<std::string_view>& lines) {
  Declared out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("data ")) continue;
    std::string decl(lines[i]);
    while (i + 1 < lines.size() && lines[i + 1].starts_with(' ')) decl += lines[++i];
    addDataDecl(decl, out);
  }
  return out;
}

bool hasBase(std::string_view name, std::string_view base) {
  return name.starts_with(base) && name.size() > base.size() &&
         std::isdigit(static_cast<unsigned char>(name[base.size()]));
}

// A generated type: a wire, bundle, tuple, list, vector or string type over
// its types, the unit or the exceptions' union.
bool isGeneratedType(std::string_view name) {
  for (std::string_view base : {"?wire", "?bundle", "?tuple", "?list", "?vector", "?string"})
    if (hasBase(name, base)) return true;
  return name == "?uunit" || name == "?excns";
}

bool isGeneratedConstructor(std::string_view name) {
  return name.size() > 1 && name[0] == '?' && std::isupper(static_cast<unsigned char>(name[1]));
}

// A fresh variable: "?" + base + "_" + its number.
bool isFreshVariable(std::string_view name) {
  const size_t bar = name.rfind('_');
  return bar != std::string_view::npos && bar + 1 < name.size() &&
         name.find_first_not_of("0123456789", bar + 1) == std::string_view::npos;
}

bool isGeneratedFunction(std::string_view name) {
  if (name.ends_with("_LIFTED")) return true;
  static constexpr std::array<std::string_view, 18> builtins = {
      "append",       "len",          "length",  "lengthAcc", "mkVector",    "nth",
      "tuple2bundle", "unsafeUpdate", "update",  "vecdef",    "vecdef_HACK", "vecdefn",
      "vecfoldr",     "vecfoldrn",    "vecmake", "vecmaken",  "vecmap",      "vecmapn"};
  for (std::string_view b : builtins)
    if (hasBase(name, b)) return true;
  // A conversion: the names of two types joined by "To".
  const size_t to = name.find("To");
  if (to == std::string_view::npos || to == 0) return false;
  if (name[0] == '?') return true;
  for (std::string_view t : {"int", "nat", "bool", "char", "float", "word", "string", "time", "space"})
    if (name.starts_with(t)) return true;
  return false;
}

}  // namespace

std::string_view printedProgram(std::string_view text) {
  static constexpr std::string_view heading = "-- AST in geek-normal-form";
  const size_t h = text.find(heading);
  if (h == std::string_view::npos)
    return text.find("\nprogram\n") == std::string_view::npos ? std::string_view() : text;
  const size_t start = text.find('\n', h);
  if (start == std::string_view::npos) return {};
  std::string_view rest = text.substr(start + 1);
  for (size_t at = 0; at < rest.size();) {
    const size_t end = std::min(rest.find('\n', at), rest.size());
    if (isDashRow(rest.substr(at, end - at))) return rest.substr(0, at);
    at = end + 1;
  }
  return rest;
}

std::map<std::string, int> functionDefinitions(std::string_view program) {
  std::map<std::string, int> definitions;
  bool inFunctions = false;
  std::string block;
  for (std::string_view line : linesOf(program)) {
    if (line == "-- Functions") inFunctions = true;
    if (line == "-- Boxes") inFunctions = false;
    if (!inFunctions) continue;
    if (line.starts_with('{') && block.empty()) block = " ";
    if (block.empty()) continue;
    block.append(line).push_back('\n');
    if (!line.empty() && line.back() == '}') {
      ++definitions[std::string(definedName(std::string_view(block).substr(1)))];
      block.clear();
    }
  }
  return definitions;
}

std::vector<Application> applications(std::string_view program) {
  std::vector<Application> out;
  for (std::string_view line : linesOf(program))
    for (std::string_view marker : {" $$", " $<", " $>", " $!"})
      for (size_t at = line.find(marker); at != std::string_view::npos; at = line.find(marker, at + 1))
        out.push_back({std::string(wordBefore(line, at)), marker.substr(1), line.substr(at + marker.size())});
  return out;
}

std::vector<std::string> wholeProgramFaults(std::string_view rText) {
  const std::string_view program = printedProgram(rText);
  if (program.empty()) return {"no printed program"};
  const std::vector<std::string_view> lines = linesOf(program);
  const Declared data = declared(lines);
  const std::map<std::string, int> defined = functionDefinitions(program);
  std::unordered_set<std::string> applied;
  std::vector<std::string> faults;
  std::set<std::string> reported;
  auto report = [&](std::string fault) {
    if (reported.insert(fault).second) faults.push_back(std::move(fault));
  };
  for (const Application& a : applications(program)) {
    applied.insert(a.name);
    if (isGeneratedFunction(a.name) && !defined.count(a.name)) report("undefined: " + a.name);
  }
  for (std::string_view line : lines)
    for (size_t at = line.find('?'); at != std::string_view::npos; at = line.find('?', at)) {
      size_t end = at + 1;
      while (end < line.size() && isNameChar(line[end]) && line[end] != '?') ++end;
      const std::string name(line.substr(at, end - at));
      at = end;
      if (isFreshVariable(name) || defined.count(name) || applied.count(name)) continue;
      if (isGeneratedType(name) && !data.types.count(name)) report("undeclared type: " + name);
      if (isGeneratedConstructor(name) && !data.constructors.count(name)) report("undeclared constructor: " + name);
    }
  return faults;
}

}  // namespace orvotest
