#include "backend/builtin_costs.h"

namespace AbsSyn {

const std::vector<std::string>& builtincosts() {
  static const std::vector<std::string> names = [] {
    // clang-format off
    std::vector<std::string> ns = {
        "==", "!=", ">=", ">", "<=", "<", "+", "-", "*", "/",
        "%", "@", "mod", "div", "sin", "cos", "tan", "++", "&&", "||",
        "show", "update", "length", "vecdef", "vecmap", "not", "vecmake", "vecfoldr", "unsafeUpdate", "unsafeAssignment",
        "max", "min", "asin", "acos", "atan", "exp", "ln", "log10", "sinh", "cosh",
        "tanh", "atan2", "toChar", "toInt", "toFloat", "^&", "^|", "^", "~", "lshl",
        "lshr", "ashl", "ashr", "rotl", "rotr", "bittest", "bitset", "bitclr", "bitxor"};
    // clang-format on
    for (const char* op : {"<", ">", "==", "!=", "<=", ">="})
      for (const char* t : {"c", "n", "i", "f", "s"}) ns.push_back(std::string(op) + "." + t);
    ns.insert(ns.end(), {"==.e", "!=.e"});
    for (const char* op : {"+", "*", "-", "/"})
      for (const char* t : {"n", "i", "f"}) ns.push_back(std::string(op) + "." + t);
    ns.insert(ns.end(), {"div.n", "div.i", "mod.n", "mod.i", "++.s", "**", "sqrt", "log", "exp", "write"});
    return ns;
  }();
  return names;
}

}  // namespace AbsSyn
