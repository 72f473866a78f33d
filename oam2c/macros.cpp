/*
 * Loads named text fragments into a sorted table and writes them out with their <key> marks
 * replaced. loadMacros has to run before lookups, as the table starts empty; it works on a local
 * table and installs it only when complete, replacing what was there. The binary search in
 * getMacro depends on the order set up by that load.
 */
#include "oam2c/macros.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "oam2c/log.h"

namespace oam2c {

namespace {

struct Macro {
  std::string key, value;
};

// Sorted by key, byte-wise.
std::vector<Macro>& macroTable() {
  static std::vector<Macro> table;
  return table;
}

const Macro* getMacro(const std::string& name) {
  const auto& table = macroTable();
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const Macro& m, const std::string& k) { return m.key < k; });
  // lower_bound gives the first key not below name, which may be a different key or the end, so
  // both are tested.
  return it != table.end() && it->key == name ? &*it : nullptr;
}

bool isPlaceholderChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

MacroValue::MacroValue(std::string k, double f) : key(std::move(k)) {
  char buf[64];
  // Narrowing to float first makes the six printed decimals those of the single-precision value.
  std::snprintf(buf, sizeof buf, "%f", static_cast<double>(static_cast<float>(f)));
  text = buf;
}

void loadMacros(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) fatalLog("unable to open macro file <" + fileName + ">");
  std::vector<Macro> table;
  std::vector<std::string> names;
  std::string body, line;
  bool inside = false;
  while (std::getline(in, line)) {
    // getline reports the end of the file together with a line only when that line has no newline,
    // so such a last line stops the run here too.
    if (in.eof() || line.size() >= 1999) fatalLog("macro file line too long to parse");
    while (!line.empty() && static_cast<signed char>(line.back()) <= 32) line.pop_back();
    if (line.rfind("<MACRO>", 0) == 0) {
      size_t start = line.find_first_not_of(" \t", 7);
      if (names.size() == 10) fatalLog("too many names for a macro");
      // Several <MACRO> lines before one </MACRO> give the same body several names, ten at most.
      // Each of them clears the body, so only text after the last name is kept.
      names.push_back(start == std::string::npos ? "" : line.substr(start));
      body.clear();
      inside = true;
    } else if (line.rfind("</MACRO>", 0) == 0) {
      for (const std::string& n : names) table.push_back({n, body});
      names.clear();
      inside = false;
    } else if (inside) {
      body += line + "\n";
    }
  }
  countLog(static_cast<int64_t>(table.size()), "macro definitions");
  std::stable_sort(table.begin(), table.end(), [](const Macro& a, const Macro& b) { return a.key < b.key; });
  // Equal keys are neighbours after the sort, so comparing each with the one before finds a
  // duplicate.
  for (size_t i = 1; i < table.size(); ++i)
    if (table[i].key == table[i - 1].key) fatalLog("duplicate macro name '" + table[i].key + "'");
  macroTable() = std::move(table);
}

bool isMacro(const std::string& name) { return getMacro(name) != nullptr; }

const std::string& findMacro(const std::string& name) {
  const Macro* m = getMacro(name);
  if (!m) fatalLog("missing macro '" + name + "'");
  return m->value;
}

void expandMacro(std::ostream& out, const std::string& name, const std::vector<MacroValue>& values) {
  const std::string& body = findMacro(name);
  if (values.empty()) {
    out << body;
    return;
  }
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '<') {
      out << body[i];
      continue;
    }
    const MacroValue* hit = nullptr;
    // The second comparison runs only when the key matched in full, so its start cannot lie beyond
    // the end of the body.
    for (const MacroValue& v : values)
      if (body.compare(i + 1, v.key.size(), v.key) == 0 && body.compare(i + 1 + v.key.size(), 1, ">") == 0) {
        hit = &v;
        break;
      }
    if (hit) {
      out << hit->text;
      // Moves to the closing '>', which the loop then steps over: for <n> that is two places on
      // from '<'. The inserted text is not searched for marks.
      i += hit->key.size() + 1;
      continue;
    }
    // Only a closed mark of letters and underscores earns a warning. The '<' is written in either
    // case and the rest follows as plain text, so a C comparison passes unchanged.
    size_t end = i + 1;
    while (end < body.size() && isPlaceholderChar(body[end])) ++end;
    if (end > i + 1 && end < body.size() && body[end] == '>')
      warnLog("Possibly unexpanded <" + body.substr(i + 1, end - i - 1) + "> in macro " + name);
    out << '<';
  }
}

}  // namespace oam2c
