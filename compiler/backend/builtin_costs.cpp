/*
 * Builds the list of builtins once, on first use, and answers look-ups on it. makeNames fixes the
 * order, and the linker takes a builtin's number from its position, so inserting a name anywhere
 * but at the end renumbers those behind it. The membership set and the cost table are both derived
 * from that one list and stay in step with it.
 */
#include "backend/builtin_costs.h"

#include <unordered_set>

namespace orvo {

namespace {

std::vector<std::string> makeNames() {
  // The names written out here take positions 0 to 58 and the generated ones follow, so "<.c" is
  // 59 and "<.n" is 60.
  std::vector<std::string> names = {
      "==",      "!=",      ">=",       ">",       "<=",     "<",        "+",        "-",      "*",      "/",
      "%",       "@",       "mod",      "div",     "sin",    "cos",      "tan",      "++",     "&&",     "||",
      "show",    "update",  "length",   "vecdef",  "vecmap", "not",      "vecmake",  "vecfoldr", "unsafeUpdate",
      "unsafeAssignment", "max", "min", "asin",    "acos",   "atan",     "exp",      "ln",     "log10",  "sinh",
      "cosh",    "tanh",    "atan2",    "toChar",  "toInt",  "toFloat",  "^&",       "^|",     "^",      "~",
      "lshl",    "lshr",    "ashl",     "ashr",    "rotl",   "rotr",     "bittest",  "bitset", "bitclr", "bitxor"};
  // The typed comparisons and arithmetic: operator, ".", type letter.
  for (const char* op : {"<", ">", "==", "!=", "<=", ">="})
    for (const char* t : {"c", "n", "i", "f", "s"}) names.push_back(std::string(op) + "." + t);
  names.insert(names.end(), {"==.e", "!=.e"});
  for (const char* op : {"+", "*", "-", "/"})
    for (const char* t : {"n", "i", "f"}) names.push_back(std::string(op) + "." + t);
  // "exp" comes a second time here; dropping it would move "write" from 112 to 111.
  names.insert(names.end(), {"div.n", "div.i", "mod.n", "mod.i", "++.s", "**", "sqrt", "log", "exp", "write"});
  return names;
}

}  // namespace

const std::vector<std::string>& builtincosts() {
  static const std::vector<std::string> names = makeNames();
  return names;
}

bool isBuiltinName(const std::string& name) {
  // The set merges the repeated name, so it can tell membership but not positions.
  static const std::unordered_set<std::string> names(builtincosts().begin(), builtincosts().end());
  return names.count(name) > 0;
}

const std::vector<std::pair<std::string, Cost>>& verifycostconst() {
  static const std::vector<std::pair<std::string, Cost>> table = [] {
    std::vector<std::pair<std::string, Cost>> t;
    Cost call = costWith(&Cost::heap, 1) * costOf(2);
    // A repeated name gets a row of its own, so row i belongs to name i.
    for (const std::string& n : builtincosts()) t.emplace_back(n, call);
    return t;
  }();
  return table;
}

}  // namespace orvo
