/*
 * Writes C functions that print a heap value to a FILE, one for each normalised type. makePrint
 * looks the type up in a shared Gen, filled on first use, with printOut as the writer of a body.
 * Simple types, lists and vectors come from macros, while tuples and unions are written out here
 * and call the dump functions of their parts by number.
 */
#include "oam2c/ubprint.h"

#include <ostream>

#include "oam2c/log.h"
#include "oam2c/macros.h"

namespace oam2c {

namespace {

TypeRef printNorm(const TypeRef& t) {
  // Only tags up to TVECT lose their size, in a copy because the type is shared. Later tags are
  // returned untouched.
  if (t->tag > TVECT || t->size == -1) return t;
  auto n = std::make_shared<Type>(*t);
  n->size = -1;
  return n;
}

void printUnion(std::ostream& o, const TypeRef& t, int n, const std::vector<int>& needs) {
  const Union* u = t->u;
  int c = enumsInUnion(u), w = wrapsInUnion(u);
  bool tagged = w > 1;
  o << "static void dump" << n << "(FILE *file, HEAP v) { /* union '" << *u->name << "' type */\n";
  if (c > 0) {
    // The pointer test is needed only when both kinds of constructor exist. With no fields
    // anywhere, v.lv is the constructor's number and is read at once.
    if (w > 0) o << "\tif(!ISPTR(v)) {\n";
    if (c > 1) o << "\t\tswitch(v.lv) {\n";
    for (const UnionC* k : u->constrs) {
      if (!isEnumUnionC(k)) continue;
      // A single constructor without fields needs no switch, since its name is the only possible
      // output.
      if (c == 1) o << "\t\tfprintf(file, \"" << *k->name << "\");\n";
      else o << "\t\t\tcase " << tagForUnionC(k) << ": fprintf(file, \"" << *k->name << "\"); break;\n";
    }
    // An unknown number is printed as an error text, so the dump carries on.
    if (c > 1) o << "\t\t\tdefault: fprintf(file, \"ERR(tag=%d)\", v.lv);\n\t\t}\n";
    if (w > 0) o << "\t\treturn;\n\t}\n";
  }
  if (tagged) o << "\tswitch(v.hp[0].lv) {\n";
  auto cells = constructorNeeds(u, needs);
  for (size_t i = 0; i < u->constrs.size(); ++i) {
    const UnionC* k = u->constrs[i];
    if (isEnumUnionC(k)) continue;
    if (tagged) o << "\t\tcase " << tagForUnionC(k) << ":\n";
    o << "\t\t\tfputs(\"(" << *k->name << "\", file);\n";
    // The first field sits at hp[1] behind a tag and at hp[0] without one. A constructor Pair with
    // two fields prints as "(Pair a b)".
    for (size_t f = 0; f < cells[i].size(); ++f)
      o << "\t\t\tfputs(\" \", file);\n\t\t\tdump" << cells[i][f] << "(file, v.hp[" << f + tagged << "]);\n";
    o << "\t\t\tfputs(\")\", file);\n";
    if (tagged) o << "\t\t\tbreak;\n";
  }
  if (tagged) o << "\t\tdefault: fprintf(file, \"ERR(ptag=%d)\", v.hp[0].lv);\n\t}\n";
  o << "}\n";
}

// A nat prints as a word does, without sign.
void printOut(std::ostream& o, const TypeRef& t, int n, const std::vector<int>& needs) {
  // Indexed by the type's tag, so the entries must follow the order of the tags from TINT to
  // TSTRING.
  static const char* const simple[] = {"dump.i", "dump.f", "dump.w", "dump.c", "dump.b", "dump.s"};
  switch (t->tag) {
    case TINT: case TFLOAT: case TWORD: case TCHAR: case TBOOL: case TSTRING:
      expandMacro(o, t->natural ? "dump.w" : simple[t->tag], {{"idx", n}});
      break;
    case TLIST: case TVECT:
      expandMacro(o, t->tag == TLIST ? "dump.l" : "dump.v", {{"sub", needs[0]}, {"idx", n}});
      break;
    case TTUPLE:
      o << "static void dump" << n << "(FILE *file, HEAP v) {\n\tfprintf(file, \"(\");\n";
      // The separator goes before each field but the first, which gives "(a, b, c)".
      for (size_t i = 0; i < needs.size(); ++i)
        o << (i ? "\tfprintf(file, \", \");\n" : "") << "\tdump" << needs[i] << "(file, v.hp[" << i << "]);\n";
      o << "\tfprintf(file, \")\");\n}\n";
      break;
    case TUNION: printUnion(o, t, n, needs); break;
    default: fatalLog("invalid type in print");
  }
}

// Tuples and unions call functions that may come later.
void printProto(std::ostream& o, const TypeRef& t, int n) {
  if (t->tag == TTUPLE || t->tag == TUNION) o << "static void dump" << n << "(FILE *file, HEAP v);\n";
}

Gen& printgen() {
  static Gen gen;
  return gen;
}

}  // namespace

void resetPrint() { printgen() = Gen{printOut, printNorm, printProto, {}, {}}; }

int makePrint(std::ostream* out, const TypeRef& t) {
  if (!printgen().out) resetPrint();
  return lookupGen(out, printgen(), normalizeGen(t, {}, printgen().norm));
}

}  // namespace oam2c
