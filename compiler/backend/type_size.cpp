/*
 * Estimates the heap space of a value from its type, and converts source space amounts to words.
 * typesize starts sizeOf with an empty path; sizeOf and unionSize then call each other, and the
 * path holds the unions now being sized. For each constructor field, substField puts in the
 * union's arguments and cuts recursion before the field is sized. Each call works on its own
 * extended copy of the path, so a union used in two separate fields is sized both times.
 */
#include "backend/type_size.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "syntax/first_bindings.h"
#include "backend/int_arith.h"
#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;

namespace {

using Path = std::set<std::string>;
using Subst = std::map<std::string, AbsSyn::TypeP>;

Cost heapOf(int64_t n) { return costWith(&Cost::heap, n); }

// Declared ahead because unionSize and sizeOf call each other.
Cost sizeOf(const TypeDefTable& defs, const AbsSyn::TypeP& t, const Path& path);

// A constructor's field type with the union's parameters replaced; a union
// on the sizing path is replaced by the empty tuple.
AbsSyn::TypeP substField(const Subst& subst, const Path& path, const AbsSyn::TypeP& t) {
  auto sub = [&](const AbsSyn::TypeP& x) { return substField(subst, path, x); };
  auto subAll = [&](const std::vector<AbsSyn::TypeP>& xs) {
    std::vector<AbsSyn::TypeP> out;
    for (const AbsSyn::TypeP& x : xs) out.push_back(sub(x));
    return out;
  };
  return std::visit(overloaded{
                        [&](const FunT& f) { return mkType(FunT{sub(f.domain), sub(f.range)}); },
                        [&](const ListT& l) { return mkType(ListT{sub(l.element)}); },
                        [&](const TupleT& x) { return mkType(TupleT{subAll(x.components)}); },
                        [&](const VectorT& v) { return mkType(VectorT{v.size, sub(v.element)}); },
                        [&](const VarT& v) {
                          auto it = subst.find(v.name);
                          if (it == subst.end()) fatal("undefined type variable " + v.name);
                          // The argument is returned as it stands, without a look at the path. A
                          // union U applied to U Int therefore still has its inner U Int sized.
                          return it->second;
                        },
                        [&](const ConT& c) {
                          if (path.count(c.name)) {
                            // This message and the one below go to standard error and do not
                            // affect the size.
                            std::cerr << "aborting recursive substitution for: " << c.name << "\n";
                            // An empty tuple still costs 2 words in sizeOf, so the place of the
                            // recursive field is not free.
                            return mkType(TupleT{});
                          }
                          std::cerr << "substituting: \"" << c.name << "\"\n";
                          return mkType(ConT{c.name, subAll(c.args)});
                        },
                        [&](const auto&) { return t; },
                    },
                    t->v);
}

Cost unionSize(const TypeDefTable& defs, const ConT& c, const Path& path) {
  const TypeDef* def = defs.find(c.name);
  if (!def) fatal("Type " + c.name + " not defined");
  Subst subst;
  // Stops at the shorter list. A parameter left without an argument is reported by substField only
  // if a field uses it.
  for (size_t i = 0; i < def->params.size() && i < c.args.size(); ++i) subst.emplace(def->params[i], c.args[i]);
  Path inner = path;
  // Must be added before the fields are substituted, or a recursive union would be expanded
  // without end.
  inner.insert(c.name);
  Cost size = costOf(0);
  for (const Constr& k : def->constrs) {
    std::vector<Cost> fields;
    for (const AbsSyn::TypeP& f : k.args) fields.push_back(sizeOf(defs, substField(subst, inner, f), inner));
    // A constructor costs its fields plus their number plus 3. For a union with an empty
    // constructor and one holding an integer and the union itself, the first takes 3 and the
    // second 2 + 2 + 5 = 9, so the union takes 9.
    size = maxCost(size, sumCosts(fields) + heapOf(wrapAdd(static_cast<int64_t>(k.args.size()), 3)));
  }
  return size;
}

Cost sizeOf(const TypeDefTable& defs, const AbsSyn::TypeP& t, const Path& path) {
  return std::visit(overloaded{
                        [&](const TupleT& x) {
                          std::vector<Cost> cs;
                          for (const AbsSyn::TypeP& c : x.components) cs.push_back(sizeOf(defs, c, path));
                          // A pair of integers takes 2 + 2 for its components and 2 + 2 for the
                          // tuple, 8 words.
                          return sumCosts(cs) + heapOf(static_cast<int64_t>(x.components.size()) + 2);
                        },
                        [&](const VectorT& v) {
                          // Three integers take 3 * 2 for the elements and 3 + 2 for the vector,
                          // 11 words.
                          return costOf(v.size) * sizeOf(defs, v.element, path) + heapOf(wrapAdd(v.size, 2));
                        },
                        [](const StringT& s) {
                          if (!s.size) return heapOf(50);
                          // A string of length 10 takes 14 / 4 = 3 words rounded down, plus 1, so
                          // 4. Length 3 gives 2 and length 4 already gives 3.
                          return heapOf(wrapAdd(floorDiv(wrapAdd(*s.size, 4), 4), 1));
                        },
                        [&](const ConT& c) { return unionSize(defs, c, path); },
                        [](const auto&) { return heapOf(2); },
                    },
                    t->v);
}

}  // namespace

TypeDefTable unionTypeDefs(const Decls& decls) {
  std::vector<std::pair<std::string, TypeDef>> defs;
  for (const DeclP& d : decls)
    if (const UnionD* u = as<UnionD>(d)) defs.emplace_back(u->name, TypeDef{u->params, u->constrs});
  return AbsSyn::withFirstBindings(TypeDefTable(), std::move(defs));
}

Cost typesize(const TypeDefTable& defs, const AbsSyn::TypeP& t) { return sizeOf(defs, t, {}); }

// Needs no definition table, because it looks only at the arguments of a union and not at the
// fields of its constructors. Empty tuples and unions without arguments give false.
bool holdsFunction(const AbsSyn::TypeP& t) {
  auto any = [](const std::vector<AbsSyn::TypeP>& ts) { return std::any_of(ts.begin(), ts.end(), holdsFunction); };
  return std::visit(overloaded{
                        [](const FunT&) { return true; },
                        [&](const TupleT& x) { return any(x.components); },
                        [](const ListT& l) { return holdsFunction(l.element); },
                        [](const VectorT& v) { return holdsFunction(v.element); },
                        [&](const ConT& c) { return any(c.args); },
                        [](const auto&) { return false; },
                    },
                    t->v);
}

int64_t toBytes(const Amount& amount) {
  const auto& [n, unit] = amount;
  // Has no value in the last branch below, so the code relies on fatal not returning.
  int64_t bytes;
  if (unit == "B" || unit == " B")
    bytes = n;
  else if (unit == "KB" || unit == " KB")
    bytes = wrapMul(n, 1024);
  else if (unit == "MB" || unit == " MB")
    bytes = wrapMul(n, 1024 * 1024);
  else
    fatal("cannot convert " + std::to_string(n) + unit + " to a number of bytes");
  // Rounds up to whole words, so the result is a word count and not bytes: 5 B gives 8 / 4 = 2 and
  // 1 KB gives 256.
  return floorDiv(wrapAdd(bytes, 3), 4);
}

}  // namespace orvo
