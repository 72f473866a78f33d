#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <unordered_set>

#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/program.h"
#include "oam2c/typing.h"
#include "oam2c/ubcmp.h"
#include "oam2c/ubprint.h"

namespace oam2c {

namespace {

using Names = std::unordered_set<std::string>;

// Primitives whose macro names carry no type suffix.
const Names& unsuffixed() {
  static const Names n = {"sin",  "cos",  "tan",  "asin", "acos",  "atan",   "sqrt",   "exp",    "ln",
                          "log10", "sinh", "cosh", "tanh", "atan2", "/",      "~",      "lshl",   "lshr",
                          "ashl", "ashr", "rotl", "rotr", "bittest", "bitset", "bitclr", "bitxor", "^&",
                          "^|",   "^",    "div",  "mod",  "%",     "not",    "&&",     "||",     "update",
                          "vecmap", "vecdef", "vecfoldr"};
  return n;
}

// The remainders: integer ones unsuffixed, the float one suffixed ".f".
bool isRemainder(const std::string& prim) { return prim == "%" || prim == "mod"; }

// Division and remainder of words divide the cell's bits unsigned: suffixed ".w".
bool isDivision(const std::string& prim) { return prim == "div" || isRemainder(prim); }

const Names& comparisons() {
  static const Names n = {"<", ">", ">=", "<=", "==", "!="};
  return n;
}

// Comparisons, arithmetic and conversions: suffixed by a simple type.
const Names& bySimpleType() {
  static const Names n = {"<", ">", ">=", "<=", "==", "!=", "--", "+", "-", "*", "**", "min", "max",
                          "toInt", "toFloat", "toChar", "show"};
  return n;
}

const Names& structural() {
  static const Names n = {"@", "length", "++", "toList", "toVect"};
  return n;
}

bool oneOf(char c, const char* letters) { return c != 0 && std::string(letters).find(c) != std::string::npos; }

}  // namespace

bool isVectorCallback(const std::string& prim) {
  return prim == "vecdef" || prim == "vecmap" || prim == "vecfoldr" || prim == "vecmake";
}

void makeCallPrim(std::ostream& out, const Walk& w, const Instr& in) {
  const std::string& prim = textAt(in, 0);
  const bool typed = in.args.size() > 1;
  const std::string type = typed ? textAt(in, 1) : std::string();
  std::string suffix;
  if (typed) {
    // Unboxed code needs every type: an open one ("?") is refused.
    if (settings.unboxed && type.find('?') != std::string::npos && holdsUnknown(parseType(type)))
      fatalAt("Badly typed " + prim + " :: " + type, in);
    char c = type.empty() ? 0 : type[0];
    // A nat computes as a word, without sign; only its printed form differs.
    if (c == 'n' && prim != "show") c = 'w';
    bool plain = unsuffixed().count(prim) != 0;
    if (c == 'f' && isRemainder(prim)) {
      suffix = ".f";
    } else if (c == 'w' && isDivision(prim)) {
      suffix = ".w";
    } else if (!plain && bySimpleType().count(prim) && oneOf(c, "fiwcbs")) {
      suffix = std::string(".") + c;
    } else if (!plain && structural().count(prim) && oneOf(c, "vtls")) {
      suffix = std::string(".") + c;
      // A vector's size is its length; a string's size is not always its
      // length (`++` and a fold of strings keep the size of one operand).
      if (settings.unboxed && prim == "length" && c == 'v' && type.size() > 1 &&
          std::isdigit(static_cast<unsigned char>(type[1]))) {
        long long n = std::strtoll(type.c_str() + 1, nullptr, 10);
        if (n > INT32_MAX) fatalAt("Badly typed " + prim + " :: " + type, in);
        out << "\tsp--;\n";
        expandMacro(out, "MkInt", {{"int", static_cast<int>(n)}});
        return;
      }
    }
    if (prim == "toInt" && (c == 'l' || c == '(')) {
      const Union* u = c == 'l' ? findUnion("list") : parseType(type)->u;
      if (!u) fatalAt("Badly typed " + prim + " :: " + type, in);
      expandMacro(out, "CallPrim \"toInt.u\"", {{"tag", orderTag(u)}});
      return;
    }
    if (settings.unboxed) {
      if (prim == "show" && !oneOf(c, "fiwcbs")) {
        expandMacro(out, "CallPrim \"show\"", {{"type", allocIOType(parseType(type), true)}});
        return;
      }
      if (prim == "write") {
        expandMacro(out, "CallPrim \"write\"", {{"print", makePrint(nullptr, parseType(type))}});
        return;
      }
      if (comparisons().count(prim)) {
        makeCmpCall(out, prim, type);
        return;
      }
    }
  }
  if (makeSizedPrim(out, w, prim, type)) return;
  std::string name = "CallPrim \"" + prim + suffix + "\"";
  if (!isMacro(name)) {
    if (settings.unboxed) fatalAt("Badly typed " + prim + " :: " + type, in);
    name = "CallPrim \"" + prim + "\"";
    if (!isMacro(name)) fatalLog("CallPrim " + prim + " :: " + type + " is not defined");
    warnLog("CallPrim " + prim + " :: " + type + " is poorly typed?");
  }
  if (!settings.unsafe && prim.rfind("unsafe", 0) == 0) fatalLog("CallPrim " + prim + " disallowed without -unsafe");
  // The boxed printer walks the value by its type string.
  const bool prints = typed && (prim == "show" || prim == "write");
  expandMacro(out, name, {{"pc", w.pc}, {"type", type}, {"descriptor", prints ? showType(parseType(type)) : ""}});
}

}  // namespace oam2c
