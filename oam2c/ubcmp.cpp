/*
 * Writes C functions that compare two heap values, one for each normalised type, and the macro
 * calls that use them. makeCmpCall settles plain types by a letter and turns to makeCmp for the
 * others. makeCmp normalises the parsed type and looks it up in a Gen shared by the whole program,
 * which holds cmpOut, cmpNorm and cmpProto as its callbacks. The functions written for tuples and
 * unions don't call those of their parts: they queue them with cmpLater for the running walk.
 */
#include "oam2c/ubcmp.h"

#include <ostream>

#include "oam2c/log.h"
#include "oam2c/macros.h"

namespace oam2c {

namespace {

TypeRef intType() { return allocType(TINT, -1); }

// The list type as the builtin list union of its element.
TypeRef listUnion(const TypeRef& t) {
  TypeRef u = allocType(TUNION, 1);
  u->u = findUnion("list");
  u->sub[0] = t->sub[0];
  return u;
}

TypeRef unsized(const TypeRef& t) {
  // The type is shared through its pointer, so the size is cleared in a copy; writing to t would
  // change it for every other holder.
  auto n = std::make_shared<Type>(*t);
  n->size = -1;
  return n;
}

TypeRef cmpNorm(const TypeRef& t) {
  switch (t->tag) {
    case TFLOAT: case TSTRING: case TVECT: return unsized(t);
    case TLIST: return listUnion(t);
    // A union without any constructor that has fields is a bare cell, so it shares the function of
    // the integers.
    case TUNION: return wrapsInUnion(t->u) > 0 ? t : intType();
    case TINT: case TWORD: case TCHAR: case TBOOL: return intType();
    default: return t;
  }
}

void cmpHead(std::ostream& o, int n) { o << "static res_e cmp" << n << "(HEAP x, HEAP y, boolean less)"; }

// The comparison of a value with parts starts the walk (when none is under
// way) and leaves its parts to it, the first pushed last: a value of any depth
// is compared without recursion.
void cmpStart(std::ostream& o, int n) { o << "\tif(!cmpWalking()) return cmpWalk(cmp" << n << ", x, y, less);\n"; }

void cmpLater(std::ostream& o, const char* indent, const std::vector<int>& parts, size_t offset) {
  // Counting down makes part 0 the last one pushed. With parts {4, 7} and offset 1 it writes cmp7
  // on hp[2], then cmp4 on hp[1].
  for (size_t i = parts.size(); i-- > 0;)
    o << indent << "cmpLater(cmp" << parts[i] << ", x.hp[" << i + offset << "], y.hp[" << i + offset << "]);\n";
}

void cmpUnion(std::ostream& o, const TypeRef& t, int n, const std::vector<int>& needs) {
  const Union* u = t->u;
  bool tagged = wrapsInUnion(u) > 1;
  int order = orderTag(u);
  cmpHead(o, n);
  o << " { /* union '" << *u->name << "' type */\n";
  cmpStart(o, n);
  // Equal order numbers must mean the same constructor: from there on only x is tested, and y is
  // read at the same offsets. The ISPTR test has to precede any read of x.hp, since a constructor
  // without fields has no cells.
  o << "\tuint16 ex = ordFor(x, " << order << ");\n"
    << "\tuint16 ey = ordFor(y, " << order << ");\n"
    << "\tif(less && (ex < ey)) return RES_LESS;\n"
    << "\tif(ex != ey) return RES_NEQ;\n"
    << "\tif(!ISPTR(x)) return RES_EQ;\n";
  if (tagged) o << "\tswitch(x.hp[0].lv) {\n";
  auto cells = constructorNeeds(u, needs);
  for (size_t i = 0; i < u->constrs.size(); ++i) {
    if (isEnumUnionC(u->constrs[i])) continue;
    if (tagged) o << "\t\tcase " << tagForUnionC(u->constrs[i]) << ":\n";
    // tagged serves as the offset: 1 skips the tag cell, 0 starts at the first cell.
    cmpLater(o, "\t\t\t", cells[i], tagged);
    if (tagged) o << "\t\t\tbreak;\n";
  }
  if (tagged) o << "\t\tdefault: break; /* unreachable*/\n\t}\n";
  o << "\treturn RES_EQ;\n}\n";
}

void cmpOut(std::ostream& o, const TypeRef& t, int n, const std::vector<int>& needs) {
  switch (t->tag) {
    case TINT: expandMacro(o, "cmp.i", {{"idx", n}}); break;
    case TFLOAT: expandMacro(o, "cmp.f", {{"idx", n}}); break;
    case TSTRING: expandMacro(o, "cmp.s", {{"idx", n}}); break;
    case TVECT: expandMacro(o, "cmp.v", {{"sub", needs[0]}, {"idx", n}}); break;
    case TTUPLE:
      cmpHead(o, n);
      o << " {\n";
      cmpStart(o, n);
      cmpLater(o, "\t", needs, 0);
      o << "\treturn RES_EQ;\n}\n";
      break;
    case TUNION: cmpUnion(o, t, n, needs); break;
    default: fatalLog("invalid type in cmp");
  }
}

void cmpProto(std::ostream& o, const TypeRef& t, int n) {
  // These two kinds name the functions of their parts, which in a recursive type may be defined
  // further down.
  if (t->tag != TTUPLE && t->tag != TUNION) return;
  cmpHead(o, n);
  o << ";\n";
}

Gen& cmpgen() {
  static Gen gen;
  return gen;
}

}  // namespace

void resetCmp() { cmpgen() = Gen{cmpOut, cmpNorm, cmpProto, {}, {}}; }

int makeCmp(std::ostream* out, const std::string& typeText) {
  // An empty out marks a Gen that was never filled, so the first use sets it up.
  if (!cmpgen().out) resetCmp();
  return lookupGen(out, cmpgen(), normalizeGen(parseType(typeText), {}, cmpgen().norm));
}

void makeCmpCall(std::ostream& out, const std::string& op, const std::string& typeText) {
  char letter = typeText.empty() ? 'x' : typeText[0];
  if (letter == 'n') letter = 'w';  // a nat is ordered as a word, without sign
  int idx = 0;
  // Letters in this list pick their macro directly: op "lt" on a type "n" gives CallPrim "lt.w".
  // Only the letter x needs a comparison function; for the others idx stays 0.
  if (std::string("fiwcb").find(letter) == std::string::npos) {
    letter = simpleTypeStr(&typeText) ? 'i' : 'x';
    if (letter == 'x') idx = makeCmp(&out, typeText);
  }
  expandMacro(out, "CallPrim \"" + op + "." + letter + "\"", {{"idx", idx}});
}

}  // namespace oam2c
