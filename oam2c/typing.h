// Value types of the OAM text (compact type strings), the union table with
// its builtin unions and constructor tags, and the registry that numbers the
// types whose print, compare and copy functions are generated.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "oam2c/parse.h"

namespace oam2c {

// TUNKNOWN stands for what the C code cannot hold: functions, generated type
// variables and named type variables.
enum TypeKind { TINT = 0, TFLOAT, TWORD, TCHAR, TBOOL, TSTRING, TLIST, TVECT, TTUPLE, TUNION, TARG, TUNKNOWN };

struct Union;
struct Type;
using TypeRef = std::shared_ptr<Type>;

struct Type {
  TypeKind tag = TINT;
  // As written after the kind letter, -1 for none; a tuple's component
  // count, a union type's argument count, a type argument's index.
  int size = -1;
  Union* u = nullptr;
  std::vector<TypeRef> sub;
  bool natural = false;  // a nat: an int that prints without sign ("n")
};

struct UnionC {
  const std::string* name;
  TypeRef type;  // a tuple of the fields, read once every union is known
  Union* parent;
  bool builtin;
  int position;  // in its union, from 0
  const std::string* typeText;
};

struct Union {
  const std::string* name;
  int arity;  // -1 while only constructors name it
  bool builtin;
  std::vector<UnionC*> constrs;
};

// The number of sub-types a type of that kind and size holds.
int elemsType(TypeKind kind, int size);
TypeRef allocType(TypeKind kind, int size);
TypeRef cloneType(const TypeRef& t);
bool eqType(const TypeRef& a, const TypeRef& b);

// Reads one type of text from pos and moves pos past it.
TypeRef parseType(const std::string& text, size_t& pos);
TypeRef parseType(const std::string& text);
// The short form (the type string) and the long form of the listings.
std::string showType(const TypeRef& t);
std::string printType(const TypeRef& t);

bool simpleType(const TypeRef& t);
bool simpleTypeStr(const std::string* text);
// Whether t holds an open type ("?"), here or in a union it names, which
// the unboxed value functions cannot handle.
bool holdsUnknown(const TypeRef& t);

// The builtin unions, every Union and UnionC of the program in order, then
// the language's own exceptions that the program raises or catches without
// declaring them; last the constructor types, so a field may name a union
// declared after it.
void initUnions(const InstrList& list);
Union* addUnion(const std::string& name, int arity, bool builtin);
// Declares a constructor; its type text is read by parseConstructorTypes.
UnionC* addUnionC(const std::string& unionName, const std::string& name, const std::string& type, bool builtin);
void parseConstructorTypes();
Union* findUnion(const std::string& name);
UnionC* findUnionC(const std::string& name);
// The unions, newest first.
const std::vector<Union*>& allUnions();

bool isEnumUnionC(const UnionC* c);
int countInUnion(const Union* u, bool enums);
inline int wrapsInUnion(const Union* u) { return countInUnion(u, false); }
inline int enumsInUnion(const Union* u) { return countInUnion(u, true); }
int tagForUnionC(const UnionC* c);
int tagForSingleWrap(const Union* u);
// The tag that ordFor orders u's values by: -1 for a union of one wrapping
// constructor alone, which has no tag cell.
int orderTag(const Union* u);
// What ordFor gives for a value of c: the one wrap of a union 0, else c's tag.
int conOrder(const UnionC* c);

// The verbose listing of the union table, on standard output.
void dumpUnions();

// One generator of per-type C functions: the types registered so far with
// their numbers, the writer of one function, its prototype (written when the
// number is handed out, so mutually recursive functions can call each
// other), and the normalisation of component types before they are looked up.
struct Gen {
  using Out = std::function<void(std::ostream&, const TypeRef&, int, const std::vector<int>&)>;
  Out out;
  std::function<TypeRef(const TypeRef&)> norm;
  std::function<void(std::ostream&, const TypeRef&, int)> proto;
  std::vector<std::pair<TypeRef, int>> map;  // oldest first
  std::unordered_map<std::string, int> index;  // type string to number
};

// The number of t in gen, registering and writing it (and what it needs)
// first when it is new; without an output t must be registered already.
int lookupGen(std::ostream* os, Gen& gen, const TypeRef& t);
void doGen(std::ostream& os, Gen& gen, const TypeRef& t, int number);
// The component numbers of each constructor of a union type, from the
// numbers doGen passes (a -1 before each constructor's).
std::vector<std::vector<int>> constructorNeeds(const Union* u, const std::vector<int>& needs);
// t with its type arguments replaced by args and norm applied to every
// rebuilt node, innermost first.
TypeRef normalizeGen(const TypeRef& t, const std::vector<TypeRef>& args,
                     const std::function<TypeRef(const TypeRef&)>& norm);

}  // namespace oam2c
