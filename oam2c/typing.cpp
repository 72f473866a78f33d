/*
 * Reads compact type strings into trees of Type nodes, keeps one process-wide table of unions and
 * constructors, and numbers the types that need generated C functions. initUnions has to fill the
 * table first, because a union type holds a pointer into it and takes its argument count from it.
 * Constructor types stay null until parseConstructorTypes has run, and the wrap counts, tags and
 * value function code all read them. Tags follow from a constructor's position in its union, so
 * declaration order matters. lookupGen and doGen call each other down through a type's components,
 * with the text of showType as the key.
 */
#include "oam2c/typing.h"

#include <deque>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "oam2c/log.h"

namespace oam2c {

namespace {

// Types and both maps hold plain pointers into the two stores. A deque does not move its elements
// when one is added at the end, so those pointers last until the table is replaced; a vector here
// would break them.
struct UnionTable {
  std::deque<Union> unionStore;
  std::deque<UnionC> constrStore;
  std::vector<Union*> unions;  // newest first
  std::unordered_map<std::string, Union*> byName;
  std::unordered_map<std::string, UnionC*> constrByName;
};

UnionTable& table() {
  static UnionTable t;
  return t;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The optional size behind a kind letter.
int readSize(const std::string& s, size_t& pos) {
  if (pos < s.size() && s[pos] == '?') {
    ++pos;
    return -1;
  }
  // A leading 0 is a whole size by itself, so in "a01" the size is 0 and the 1 is left for the
  // next read, while "t10" gives 10.
  if (pos < s.size() && s[pos] == '0') {
    ++pos;
    return 0;
  }
  if (pos >= s.size() || !isDigit(s[pos])) return -1;
  int64_t n = 0;
  while (pos < s.size() && isDigit(s[pos])) {
    n = n * 10 + (s[pos++] - '0');
    // Checked after every digit, so n is at most INT32_MAX before the next step and the 64-bit
    // product cannot overflow.
    if (n > INT32_MAX) fatalLog("size too large in type '" + s + "'");
  }
  return static_cast<int>(n);
}

bool nameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}

// Takes the name up to ':' or ')' and leaves pos on that character, which the caller inspects to
// see whether arguments follow.
Union* parseUnion(const std::string& s, size_t& pos) {
  size_t end = s.find_first_of(":)", pos);
  if (end == std::string::npos) end = s.size();
  std::string name = s.substr(pos, end - pos);
  pos = end;
  Union* u = findUnion(name);
  if (!u) fatalLog("unknown union '" + name + "'");
  return u;
}

}  // namespace

int elemsType(TypeKind kind, int size) {
  switch (kind) {
    case TLIST: case TVECT: return 1;
    case TTUPLE: case TUNION: return size > 0 ? size : 0;
    default: return 0;
  }
}

// The sub-types start as null references, as many as elemsType says, and the caller fills them in.
// Characters and booleans drop their size, so two of them never differ by it in eqType or
// showType.
TypeRef allocType(TypeKind kind, int size) {
  auto t = std::make_shared<Type>();
  t->tag = kind;
  t->size = kind == TCHAR || kind == TBOOL ? -1 : size;
  t->sub.resize(elemsType(kind, size));
  return t;
}

// Copying the node copies only references to its sub-types, so each is then replaced by its own
// clone. The Union pointer stays shared, as eqType compares unions by address.
TypeRef cloneType(const TypeRef& t) {
  if (!t) return nullptr;
  auto c = std::make_shared<Type>(*t);
  for (TypeRef& s : c->sub) s = cloneType(s);
  return c;
}

// Sizes and the natural flag count: "i" and "i32" differ, and so do "i" and "n". Two null
// references are equal, a null and a type are not.
bool eqType(const TypeRef& a, const TypeRef& b) {
  if (a == b) return true;
  if (!a || !b || a->tag != b->tag || a->size != b->size || a->natural != b->natural ||
      a->sub.size() != b->sub.size())
    return false;
  if (a->tag == TUNION && a->u != b->u) return false;
  for (size_t i = a->sub.size(); i-- > 0;)
    if (!eqType(a->sub[i], b->sub[i])) return false;
  return true;
}

TypeRef parseType(const std::string& s, size_t& pos) {
  if (pos >= s.size() || s[pos] == ')') fatalLog("type incomplete");
  char kind = s[pos++];
  switch (kind) {
    case 'i': case 'f': case 'w': case 's': {
      static const std::string letters = "ifws";
      static const TypeKind kinds[] = {TINT, TFLOAT, TWORD, TSTRING};
      return allocType(kinds[letters.find(kind)], readSize(s, pos));
    }
    case 'n': {
      TypeRef t = allocType(TINT, readSize(s, pos));
      t->natural = true;
      return t;
    }
    case 'c': case 'b': case 'p': {  // time and space amounts are integers
      // The size is read only to move pos past it; the type is built with none.
      readSize(s, pos);
      return allocType(kind == 'c' ? TCHAR : kind == 'b' ? TBOOL : TINT, -1);
    }
    case 'a': {
      // A letter or underscore behind the 'a' makes it a named variable, whose name runs on to the
      // first character that cannot be in a name. A digit, '?' or anything else makes it a type
      // argument: "a2" is argument 2, "ab2" is unknown.
      if (pos < s.size() && !isDigit(s[pos]) && s[pos] != '?' && nameChar(s[pos])) {
        while (pos < s.size() && nameChar(s[pos])) ++pos;  // a named type variable
        return allocType(TUNKNOWN, -1);
      }
      return allocType(TARG, readSize(s, pos));
    }
    case '?': return allocType(TUNKNOWN, -1);
    case 'm': {  // a function: argument and result
      // Both halves are parsed and thrown away, because pos must end up behind the whole function
      // type.
      parseType(s, pos);
      parseType(s, pos);
      return allocType(TUNKNOWN, -1);
    }
    case 'l': case 'v': {
      // A list takes no size, so whatever follows the 'l' is already its element type; a vector
      // may have one, as in "v8i".
      TypeRef t = allocType(kind == 'l' ? TLIST : TVECT, kind == 'l' ? -1 : readSize(s, pos));
      t->sub[0] = parseType(s, pos);
      return t;
    }
    case 't': {
      int n = readSize(s, pos);
      if (n < 0) fatalLog("tuple without size in type '" + s + "'");
      TypeRef t = allocType(TTUPLE, n);
      for (TypeRef& c : t->sub) c = parseType(s, pos);
      return t;
    }
    case '(': {
      // A number before the union name is skipped; the argument count comes from the union's
      // declaration instead.
      readSize(s, pos);
      Union* u = parseUnion(s, pos);
      // The arity decides how many arguments are read below, so a union known only through its
      // constructors cannot be used in a type yet.
      if (u->arity < 0) fatalLog("union '" + *u->name + "' of unknown arity in type '" + s + "'");
      TypeRef t = allocType(TUNION, u->arity);
      t->u = u;
      if (pos < s.size() && s[pos] == ':') {
        ++pos;
        for (TypeRef& a : t->sub) a = parseType(s, pos);
      } else if (u->arity > 0) {
        fatalLog("type missing ':'");
      }
      if (pos >= s.size() || s[pos] != ')') fatalLog("type missing ')'");
      ++pos;
      return t;
    }
    default: fatalLog(std::string("type unexpected '") + kind + "'");
  }
}

// Reads the first type only; text left behind it is not reported.
TypeRef parseType(const std::string& text) {
  size_t pos = 0;
  return parseType(text, pos);
}

// Also the key under which lookupGen registers a type, so a difference that needs its own
// generated function must show in this text. An absent size is left out, and function types and
// named variables both come out as "?".
std::string showType(const TypeRef& t) {
  if (!t) return "?";
  auto sized = [&](const char* letter) {
    std::string text = letter;
    if (t->size >= 0) text += std::to_string(t->size);
    return text;
  };
  std::string out;
  switch (t->tag) {
    case TINT: return sized(t->natural ? "n" : "i");
    case TFLOAT: return sized("f");
    case TWORD: return sized("w");
    case TSTRING: return sized("s");
    case TARG: return sized("a");
    case TCHAR: return "c";
    case TBOOL: return "b";
    case TUNKNOWN: return "?";
    case TLIST: return sized("l") + showType(t->sub[0]);
    case TVECT: return sized("v") + showType(t->sub[0]);
    case TTUPLE:
      out = std::string("t") + std::to_string(t->size);
      for (const TypeRef& c : t->sub) out += showType(c);
      return out;
    case TUNION:
      if (t->sub.empty()) return "(" + *t->u->name + ")";
      out = "(" + *t->u->name + ":";
      for (const TypeRef& c : t->sub) out += showType(c);
      return out + ")";
  }
  return out;
}

std::string printType(const TypeRef& t) {
  if (!t) return "?";
  auto sized = [&](const char* word) { return t->size != -1 ? std::string(word) + " " + std::to_string(t->size) : std::string(word); };
  std::string out;
  switch (t->tag) {
    case TINT: return sized(t->natural ? "nat" : "int");
    case TFLOAT: return sized("float");
    case TWORD: return sized("word");
    case TCHAR: return sized("char");
    case TBOOL: return sized("boolean");
    case TSTRING: return sized("string");
    case TUNKNOWN: return "unknown";
    case TARG: return out.append("a").append(std::to_string(t->size));
    case TLIST:
      out = "[";
      if (t->size != -1) out.append(std::to_string(t->size)).append(" ");
      return out.append(printType(t->sub[0])).append("]");
    case TVECT:
      out = "vector ";
      if (t->size != -1) out.append(std::to_string(t->size)).append(" ");
      return out.append("of ").append(printType(t->sub[0]));
    case TTUPLE:
      out = "(";
      for (size_t i = 0; i < t->sub.size(); ++i) out += (i ? ", " : "") + printType(t->sub[i]);
      return out + ")";
    case TUNION:
      out = *t->u->name;
      for (const TypeRef& a : t->sub) {
        out += " ";
        out += printType(a);
      }
      return out;
  }
  return out;
}

bool simpleType(const TypeRef& t) {
  if (!t) return false;
  // Relies on the order of TypeKind: the kinds up to TBOOL are simple, and TSTRING and later ones
  // are not unless a test below says so.
  if (t->tag <= TBOOL) return true;
  if (t->tag == TTUPLE) return t->size == 0;
  // A union is simple when none of its constructors carries fields. Counting them needs the
  // constructor types to have been read.
  if (t->tag == TUNION) return wrapsInUnion(t->u) == 0;
  return false;
}

namespace {

bool holdsUnknown(const TypeRef& t, std::vector<const Union*>& seen) {
  if (!t) return false;
  if (t->tag == TUNKNOWN) return true;
  // The arguments are checked even for a union already seen, since each use may bring different
  // ones.
  for (const TypeRef& s : t->sub)
    if (holdsUnknown(s, seen)) return true;
  if (t->tag == TUNION && std::find(seen.begin(), seen.end(), t->u) == seen.end()) {
    // Marked before its constructors are visited, or a union that contains itself would recurse
    // without end. Skipping it later loses nothing, because an unknown found inside ends the whole
    // search with true.
    seen.push_back(t->u);
    for (const UnionC* c : t->u->constrs)
      if (holdsUnknown(c->type, seen)) return true;
  }
  return false;
}

}  // namespace

bool holdsUnknown(const TypeRef& t) {
  std::vector<const Union*> seen;
  return holdsUnknown(t, seen);
}

bool simpleTypeStr(const std::string* text) {
  // Null and open types are answered here, without parsing. An empty string goes on to parseType,
  // which reports it as incomplete.
  if (!text || (!text->empty() && (*text)[0] == '?')) return false;
  return simpleType(parseType(*text));
}

void initUnions(const InstrList& list) {
  // Destroys the old unions and constructors, so a Type, Union or UnionC pointer obtained before
  // this call must not be used after it.
  table() = UnionTable();
  // The order fixes the tags: StackOverflow is at position 0 and gets tag 1, ExpressionWithin at
  // position 11 gets 12. An insertion in the middle shifts every tag behind it.
  static const char* const exceptions[] = {
      "StackOverflow", "HeapOverflow", "WireOverflow",     "MatchFail",  "Div0",
      "InternalError", "OutOfBounds",  "BoxWithin",        "BoxTimeout", "WireWithin",
      "WireTimeout",   "ExpressionWithin", "EndOfFile",    "#SoftStackOverflow", "#SoftHeapOverflow"};
  addUnion("#exception", 0, true);
  for (const char* e : exceptions) addUnionC("#exception", e, "t1t0", true);
  addUnion("list", 1, true);
  addUnionC("list", "[]", "t0", true);
  // The head is argument 0 and the tail a list of argument 0. The text is only stored here and
  // parsed at the end.
  addUnionC("list", ":", "t2a0la0", true);
  std::unordered_set<std::string> raised;
  for (const Instr& in : list) {
    if (in.type == OP_UNION) addUnion(textAt(in, 0), static_cast<int>(intAt(in, 1, 0, INT32_MAX, "union arity")), false);
    if (in.type == OP_UNIONC) addUnionC(textAt(in, 0), textAt(in, 1), textAt(in, 2), false);
    // Names are only collected for now, since the program may declare the exception further down.
    if (in.type == OP_RAISE || in.type == OP_MATCHEXN || in.type == OP_WITHIN || in.type == OP_WITHINSTACK ||
        in.type == OP_WITHINHEAP)
      raised.insert(textAt(in, 0));
  }
  // Goes through a fixed array, not the set, so the positions and tags of these exceptions do not
  // depend on hash order. One the program declared itself is found and left alone.
  for (const char* e : {"Overflow", "Underflow", "undefined"})
    if (raised.count(e) && !findUnionC(e)) addUnionC("#exception", e, "t1t0", false);
  parseConstructorTypes();
}

// An arity of -1 means that a constructor merely names the union: it creates the entry if needed
// and otherwise changes nothing. A real declaration may fill in a missing arity once; a second one
// is fatal even with the same arity.
Union* addUnion(const std::string& name, int arity, bool builtin) {
  UnionTable& tb = table();
  Union* u = findUnion(name);
  if (!u) {
    u = &tb.unionStore.emplace_back(Union{findString(name), arity, builtin, {}});
    tb.unions.insert(tb.unions.begin(), u);
    tb.byName.emplace(name, u);
  } else if (u->arity == -1) {
    u->arity = arity;
  } else if (arity != -1) {
    fatalLog(std::string(u->builtin ? "builtin " : "") + "union '" + name + "' redeclared");
  }
  return u;
}

UnionC* addUnionC(const std::string& unionName, const std::string& name, const std::string& type, bool builtin) {
  UnionTable& tb = table();
  Union* u = addUnion(unionName, -1, builtin);
  bool exn = unionName == "#exception";
  // The language's Timeout is the runtime's ExpressionWithin.
  if (exn && name == "Timeout" && !builtin) return findUnionC(name);
  std::string what = exn ? "exception" : "union constructor";
  // The lookup covers all unions and also maps Timeout, so an ordinary union cannot have a
  // constructor of that name either.
  if (UnionC* old = findUnionC(name))
    fatalLog(std::string(old->builtin ? "builtin " : "") + what + " '" + name +
             "' redeclared (must be unique across all unions)");
  if (type.empty() || type[0] != 't') fatalLog(what + " '" + name + "' type should take a tuple");
  if (exn && (type.size() < 2 || type[1] != '1')) fatalLog("exception '" + name + "' type should take a tuple of 1");
  UnionC* c = &tb.constrStore.emplace_back(
      UnionC{findString(name), nullptr, u, builtin, static_cast<int>(u->constrs.size()), findString(type)});
  u->constrs.push_back(c);
  tb.constrByName.emplace(name, c);
  return c;
}

void parseConstructorTypes() {
  for (UnionC& c : table().constrStore)
    if (!c.type) c.type = parseType(*c.typeText);
}

Union* findUnion(const std::string& name) {
  auto it = table().byName.find(name);
  return it == table().byName.end() ? nullptr : it->second;
}

UnionC* findUnionC(const std::string& name) {
  auto it = table().constrByName.find(name == "Timeout" ? "ExpressionWithin" : name);
  return it == table().constrByName.end() ? nullptr : it->second;
}

const std::vector<Union*>& allUnions() { return table().unions; }

// Needs the type to be parsed. "t0" is an enum, but an exception's "t1t0" has one field, though an
// empty one, and counts as a wrap.
bool isEnumUnionC(const UnionC* c) { return c->type->size == 0; }

int countInUnion(const Union* u, bool enums) {
  int n = 0;
  for (const UnionC* c : u->constrs) n += isEnumUnionC(c) == enums;
  return n;
}

// Exceptions get 1, 2, 3 and so on, other constructors 1, 5, 9. No tag is 0, which leaves 0 free
// for conOrder's single wrap and for "no such tag" in tagForSingleWrap.
int tagForUnionC(const UnionC* c) {
  return *c->parent->name == "#exception" ? c->position + 1 : c->position * 4 + 1;
}

// Gives the tag of the first enum constructor if exactly one other constructor wraps fields, else
// 0. For list it is 1, the tag of "[]"; with the wrap declared first and the enum second it would
// be 5.
int tagForSingleWrap(const Union* u) {
  if (wrapsInUnion(u) != 1) return 0;
  for (const UnionC* c : u->constrs)
    if (isEnumUnionC(c)) return tagForUnionC(c);
  return 0;
}

int orderTag(const Union* u) { return wrapsInUnion(u) == 1 && enumsInUnion(u) == 0 ? -1 : tagForSingleWrap(u); }

// For list, ":" gives 0 and "[]" gives 1, its tag.
int conOrder(const UnionC* c) {
  return !isEnumUnionC(c) && wrapsInUnion(c->parent) == 1 ? 0 : tagForUnionC(c);
}

void dumpUnions() {
  std::cout << "Unions:\n";
  for (const Union* u : allUnions()) {
    std::cout << "\tdata " << *u->name;
    for (int i = 0; i < u->arity; ++i) std::cout << " a" << i;
    std::cout << " =";
    for (size_t i = 0; i < u->constrs.size(); ++i) {
      const UnionC* c = u->constrs[i];
      std::cout << (i ? " |" : "") << " " << *c->name;
      if (!isEnumUnionC(c)) std::cout << " " << printType(c->type);
    }
    int wraps = wrapsInUnion(u), enums = enumsInUnion(u);
    // The tests run in this order, so a lone wrap without enums is listed as "tagged wraps" and
    // "untagged wrap" is left for one wrap beside enums. The builtin list prints as "data list a0
    // = [] | : (a0, [a0]); -- untagged wrap".
    const char* kind = wraps == 0      ? "enumeration"
                       : enums == 0    ? "tagged wraps"
                       : wraps == 1    ? "untagged wrap"
                                       : "tagged mixture";
    std::cout << "; -- " << kind << "\n";
  }
}

int lookupGen(std::ostream* os, Gen& gen, const TypeRef& t) {
  auto it = gen.index.find(showType(t));
  if (it != gen.index.end()) return it->second;
  if (!os) fatalLog("internal error: no value function written for type '" + showType(t) + "'");
  // doGen appends to the map at once, so a type's number is also its index there.
  int number = static_cast<int>(gen.map.size());
  doGen(*os, gen, t, number);
  return number;
}

void doGen(std::ostream& os, Gen& gen, const TypeRef& t, int number) {
  TypeRef own = cloneType(t);
  // Registered before any component is looked up: a recursive type then finds its own number
  // instead of generating itself forever. The clone keeps the entry unchanged if the caller later
  // alters t.
  gen.map.emplace_back(own, number);
  gen.index.emplace(showType(own), number);
  if (gen.proto) gen.proto(os, t, number);
  std::vector<int> needs;
  switch (t->tag) {
    // Components are written before the function that uses them. From an empty registry, "li"
    // takes number 0 and "i" 1, but the body for 1 comes out first.
    case TLIST: case TVECT: needs.push_back(lookupGen(&os, gen, t->sub[0])); break;
    case TTUPLE:
      for (const TypeRef& c : t->sub) needs.push_back(lookupGen(&os, gen, c));
      break;
    case TUNION:
      if (t->size != t->u->arity)
        fatalLog("union type '" + showType(t) + "' does not have the arity of its union");
      for (const UnionC* c : t->u->constrs) {
        needs.push_back(-1);
        // Fields are declared in terms of the union's arguments, so these are put in before the
        // lookup. If "(list:i)" is number 0 and there is no norm, "i" becomes 1 and "li" 2, and
        // needs is -1, -1, 1, 2. Only constructor fields pass through norm here; list and tuple
        // components are looked up as they stand.
        for (const TypeRef& field : c->type->sub) needs.push_back(lookupGen(&os, gen, normalizeGen(field, t->sub, gen.norm)));
      }
      break;
    case TARG: fatalLog("unexpected TARG");
    default: break;
  }
  gen.out(os, t, number, needs);
}

// Walks the flat list in the same constructor and field order doGen used to build it: -1, -1, 1, 2
// for list splits into an empty group for "[]" and 1, 2 for ":".
std::vector<std::vector<int>> constructorNeeds(const Union* u, const std::vector<int>& needs) {
  std::vector<std::vector<int>> out;
  size_t k = 0;
  for (const UnionC* c : u->constrs) {
    ++k;  // the marker
    out.emplace_back(needs.begin() + k, needs.begin() + k + c->type->sub.size());
    k += c->type->sub.size();
  }
  return out;
}

TypeRef normalizeGen(const TypeRef& t, const std::vector<TypeRef>& args,
                     const std::function<TypeRef(const TypeRef&)>& norm) {
  if (t->tag == TARG) {
    if (t->size < 0 || static_cast<size_t>(t->size) >= args.size()) fatalLog("unexpected TARG in normalize");
    // The argument goes in as a copy without norm being applied to it, so it must already have the
    // form the registry expects.
    return cloneType(args[t->size]);
  }
  // Works on a copy of the node, because t is usually part of a constructor's type, which every
  // use of the union shares.
  auto n = std::make_shared<Type>(*t);
  for (TypeRef& s : n->sub) s = normalizeGen(s, args, norm);
  return norm ? norm(n) : n;
}

}  // namespace oam2c
