/*
 * Writes C functions that copy a value, cell by cell, to the free pointer *hp of a wire's region.
 * makeWireCopy normalises the type and looks it up in a shared Gen, where types that fit in one
 * cell all lead to the number -1 and so to no function. In the lists of needs, -1 therefore means
 * a plain assignment, and any other number a call of that copy function. Every generated function
 * takes its own cells before it copies its parts, so the parts land behind it.
 */
#include "oam2c/ubcopy.h"

#include <algorithm>
#include <ostream>

#include "oam2c/log.h"

namespace oam2c {

namespace {

TypeRef intType() { return allocType(TINT, -1); }

// Everything held in a single cell turns into the integer type, and with it into number -1.
// Strings and vectors lose their size, because the generated code reads the length from the value
// itself.
TypeRef copyNorm(const TypeRef& t) {
  switch (t->tag) {
    case TINT: case TFLOAT: case TWORD: case TCHAR: case TBOOL: return intType();
    case TSTRING: case TVECT: {
      auto n = std::make_shared<Type>(*t);
      n->size = -1;
      return n;
    }
    case TLIST: {
      TypeRef u = allocType(TUNION, 1);
      u->u = findUnion("list");
      u->sub[0] = t->sub[0];
      return u;
    }
    // A tuple without fields has no cells to follow, so it is copied as a plain cell.
    case TTUPLE: return t->size == 0 ? intType() : t;
    case TUNION: return wrapsInUnion(t->u) == 0 ? intType() : t;
    default: return t;
  }
}

void head(std::ostream& o, int n) { o << "void copy" << n << "(HEAP **hp, HEAP *dest, HEAP src)"; }

void define(std::ostream& o, int n) {
  head(o, n);
  o << " {";
}

// The region check before cells are taken; cells is C text.
std::string reserve(const std::string& indent, const std::string& cells) {
  // The test comes before the first write. Filling the region exactly up to copyLimit is allowed.
  return indent + "if(*hp + " + cells + " > copyLimit) throwException(WireOverflow);\n";
}

// result.hp at the free pointer, stored through dest, cells taken.
std::string take(const std::string& indent, const std::string& cells) {
  // The order matters: result.hp must keep the old free pointer, and *hp must have moved on before
  // any part is copied, or the parts would overwrite these cells.
  return reserve(indent, cells) + indent + "result.hp = *hp;\n" + indent + "*dest = result;\n" + indent + "(*hp) += " +
         cells + ";\n";
}

void copyUnion(std::ostream& o, const TypeRef& t, int n, const std::vector<int>& needs) {
  const Union* u = t->u;
  bool tagged = wrapsInUnion(u) > 1;
  o << " /* union '" << *u->name << "' type */\n\tHEAP result;\ntailrecurse:\n";
  // A constructor without fields is copied as it is; past this test src.hp can be read.
  if (enumsInUnion(u) > 0) o << "\tif(!ISPTR(src)) { *dest = src; return; }\n";
  if (tagged) o << "\tswitch(src.hp[0].lv) {\n";
  auto fields = constructorNeeds(u, needs);
  for (size_t i = 0; i < u->constrs.size(); ++i) {
    const UnionC* c = u->constrs[i];
    if (isEnumUnionC(c)) continue;
    std::vector<int> cells = fields[i];
    // The tag is copied like a plain field, and putting it in front shifts the others to their
    // real offsets: {5, -1} becomes {-1, 5, -1}, three cells.
    if (tagged) cells.insert(cells.begin(), -1);  // the tag cell
    if (tagged) o << "\t\tcase " << tagForUnionC(c) << ": /* " << *c->name << " */\n";
    o << take("\t\t\t", std::to_string(cells.size()));
    // Finds the last field of the union's own type, whose copy becomes a jump instead of a call,
    // so a long list doesn't use up the C stack. For n = 7, {7, -1, 7} gives index 2, and the
    // field at index 0 is still copied by a call.
    auto rec = std::find(cells.rbegin(), cells.rend(), n);
    int recursive = rec == cells.rend() ? -1 : static_cast<int>(cells.rend() - rec - 1);
    if (std::all_of(cells.begin(), cells.end(), [](int k) { return k == -1; })) {
      o << "\t\t\tmemcpy(result.hp, src.hp, sizeof(HEAP)*" << cells.size() << ");\n";
    } else {
      for (size_t k = 0; k < cells.size(); ++k) {
        // Left until the other fields are done, because the jump replaces src and result.
        if (static_cast<int>(k) == recursive) continue;
        if (cells[k] == -1) o << "\t\t\tresult.hp[" << k << "] = src.hp[" << k << "];\n";
        else o << "\t\t\tcopy" << cells[k] << "(hp, &result.hp[" << k << "], src.hp[" << k << "]);\n";
      }
    }
    // dest now points into the cells just taken, so the next round stores its result in this
    // field. A case that jumps needs no break.
    if (recursive >= 0)
      o << "\t\t\tdest = &result.hp[" << recursive << "];\n\t\t\tsrc = src.hp[" << recursive
        << "];\n\t\t\tgoto tailrecurse;\n";
    else if (tagged)
      o << "\t\t\tbreak;\n";
  }
  if (tagged) o << "\t\tdefault: break; /* @TODO - PANIC!!! */\n\t}\n";
  o << "}\n";
}

void copyOut(std::ostream& o, const TypeRef& t, int n, const std::vector<int>& needs) {
  switch (t->tag) {
    case TINT: return;  // the plain cell, number -1
    case TSTRING:
      // The length cell and the characters, eight to a cell.
      define(o, n);
      // The first cell holds the length in bytes. With 8-byte cells, 9 characters give (9+7)/8 + 1
      // = 3 cells, and an empty string takes just the length cell.
      o << " /* string */\n\tuint32 size = (src.hp[0].lv+sizeof(HEAP)-1)/sizeof(HEAP) + 1;\n\tHEAP result;\n"
        << take("\t", "size") << "\tmemcpy(result.hp, src.hp, sizeof(HEAP)*size);\n}\n";
      return;
    case TVECT:
      define(o, n);
      // Elements that are plain cells can be moved in one block together with the length cell.
      if (needs[0] == -1) {
        o << " /*simple  vector */\n\tHEAP result;\n\tuint32 size = src.hp[0].lv + 1;\n" << take("\t", "size")
          << "\tmemcpy(result.hp, src.hp, sizeof(HEAP)*size);\n}\n";
      } else {
        // Index 0 is the length cell, so the elements run from 1: a vector of 3 has size 4 and
        // copies indices 1 to 3.
        o << " /* vector */\n\tHEAP result;\n\tuint32 size = src.hp[0].lv + 1;\n\tuint32 i;\n" << take("\t", "size")
          << "\tresult.hp[0] = src.hp[0];\n\tfor(i = 1; i < size; i++) copy" << needs[0]
          << "(hp, &result.hp[i], src.hp[i]);\n}\n";
      }
      return;
    case TTUPLE: {
      define(o, n);
      bool simple = std::all_of(needs.begin(), needs.end(), [](int k) { return k == -1; });
      std::string size = std::to_string(t->size);
      o << (simple ? " /* simple tuple */\n" : " /* tuple */\n") << "\tHEAP result;\n" << take("\t", size);
      if (simple) {
        o << "\tmemcpy(result.hp, src.hp, sizeof(HEAP)*" << size << ");\n";
      } else {
        for (size_t j = 0; j < needs.size(); ++j) {
          if (needs[j] == -1) o << "\tresult.hp[" << j << "] = src.hp[" << j << "];\n";
          else o << "\tcopy" << needs[j] << "(hp, &result.hp[" << j << "], src.hp[" << j << "]);\n";
        }
      }
      o << "}\n";
      return;
    }
    case TUNION:
      define(o, n);
      copyUnion(o, t, n, needs);
      return;
    default: fatalLog("invalid type in copy");
  }
}

void copyProto(std::ostream& o, const TypeRef& t, int n) {
  // No function is ever written for the plain cell, so it must not be declared either.
  if (t->tag == TINT) return;
  head(o, n);
  o << ";\n";
}

Gen& copygen() {
  static Gen gen;
  return gen;
}

}  // namespace

void resetCopy() {
  copygen() = Gen{copyOut, copyNorm, copyProto, {}, {}};
  // Plain cells need no function: they all share the number -1.
  TypeRef plain = intType();
  // The plain type is entered in both the map and the index, under the same number; the two have
  // to stay in step.
  copygen().map.emplace_back(plain, -1);
  copygen().index.emplace(showType(plain), -1);
}

int makeWireCopy(std::ostream* out, const TypeRef& t) {
  // Without this first fill the plain type would have no entry, and -1 would not come back for it.
  if (!copygen().out) resetCopy();
  return lookupGen(out, copygen(), normalizeGen(t, {}, copygen().norm));
}

}  // namespace oam2c
