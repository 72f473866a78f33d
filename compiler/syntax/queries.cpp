/*
 * Answers small questions about tree nodes and names. The node tests look only at the variant a
 * node holds, not at its children. The name tests work on UTF-8 text: fixed ASCII prefixes are
 * compared as bytes, while startsUpper and genNameStem decode whole code points.
 */
#include "syntax/queries.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/unicode_case.h"

namespace AbsSyn {

namespace {

// The code point at byte i of a non-empty rest, read as decodeUtf8 reads it.
char32_t codePointAt(const std::string& s, size_t i) { return orvo::decodeUtf8(s.substr(i, 4)).front(); }

// Its number of bytes (a byte outside a valid sequence is one code point).
size_t codePointBytes(const std::string& s, size_t i) {
  // Encoding the code point again tells whether the bytes were valid: a two-byte letter comes back
  // unchanged and counts 2, while a stray byte 0xFF comes back different and counts 1.
  std::string bytes = orvo::encodeUtf8(codePointAt(s, i));
  return s.compare(i, bytes.size(), bytes) == 0 ? bytes.size() : 1;
}

bool startsWith2(const std::string& name, char first, char second) {
  return name.size() >= 2 && name[0] == first && name[1] == second;
}

}  // namespace

bool isBoxD(const DeclP& d) { return is<BoxD>(d); }
bool isExprD(const DeclP& d) { return is<ExprD>(d); }
bool isFunD(const DeclP& d) { return is<FunD>(d); }
bool isFunTypeD(const DeclP& d) { return is<FunTypeD>(d); }
bool isUnionD(const DeclP& d) { return is<UnionD>(d); }
bool isWireD(const DeclP& d) { return is<WireD>(d); }
bool isTypeDecl(const DeclP& d) { return is<FunTypeD, TypeD, UnionD>(d); }
bool isFunDecl(const DeclP& d) { return is<ConstantD, FunD, MFunD, FunD0>(d); }
bool isUndefE(const ExpP& e) { return std::holds_alternative<UndefE>(e->v); }

bool isLiteralE(const ExpP& e) { return is<BoolE, CharE, FloatE, IntE, NatE, WordE, StringE>(e); }

// The result refers to the name inside the declaration's node, so it is valid only as long as that
// node lives.
const std::string& nameofD(const DeclP& d) {
  if (auto* x = as<BoxD>(d)) return x->name;
  if (auto* x = as<ConstantD>(d)) return x->name;
  if (auto* x = as<FunD>(d)) return x->name;
  if (auto* x = as<FunTypeD>(d)) return x->name;
  if (auto* x = as<MFunD>(d)) return x->name;
  if (auto* x = as<FunD0>(d)) return x->name;
  orvo::fatal("PANIC: nameofD undefined for AbsSyn constructor " + std::to_string(fromEnum(d)));
}

bool isGenName(const std::string& name) { return !name.empty() && name[0] == '?'; }

// The empty test must come first, as codePointAt needs a byte to decode.
bool startsUpper(const std::string& name) { return !name.empty() && orvo::isUpperOrTitle(codePointAt(name, 0)); }

// "?" and an ASCII letter are single bytes in UTF-8, so the first two bytes
// are the first two characters.
bool absSynNamePredA(const std::string& name) { return startsWith2(name, '?', 'k'); }
bool absSynNamePredB(const std::string& name) { return startsWith2(name, '?', 'f'); }

std::string genNameStem(const std::string& name) {
  size_t at = 0;
  // Stops early on a short name, which then has an empty stem. "?fxloop_12" loses "?fx" and gives
  // "loop"; without a "_" the whole rest is kept.
  for (int k = 0; k < 3 && at < name.size(); ++k) at += codePointBytes(name, at);
  std::string rest = name.substr(at);
  return rest.substr(0, rest.find('_'));
}

bool isBuiltinOp(const std::string& name) {
  static constexpr std::array<std::string_view, 34> ops = {
      "+",    "-",    "*",    "/",      "div",     "mod",    "%",      "min", "max", "==",   "!=",   "<",
      "<=",   ">=",   ">",    "@",      "++",      "&&",     "||",     "**",  ":",   "lshl", "lshr", "ashl",
      "ashr", "rotl", "rotr", "bitset", "bittest", "bitclr", "bitxor", "^",   "^&",  "^|"};
  // Compares whole names, so "+.i" is not found. The array's size must match its list, since an
  // unfilled place would be an empty text and match the empty name.
  return std::find(ops.begin(), ops.end(), name) != ops.end();
}

}  // namespace AbsSyn
