/*
 * Turns the vector types and coercions recorded in the state into generated declarations. For
 * vectors, mkVectorTys removes repeated types, adds the inner vectors from mkSubVectors, and has
 * mkVectorTy build a one-constructor union for each. For coercions, mkCoercionFcts flattens both
 * types of each pair, removes repeats and lets the generator build the functions. The state is
 * only read here, so the recording must be finished before either is called.
 */
#include "trafo_state/vector_types.h"

#include <algorithm>
#include <string>

#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/red_ty.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/derived_types.h"
#include "trafo_state/type_keys.h"
#include "trafo_state/type_list_text.h"

namespace TraMonad {

using namespace TypeDefs;
using TrafosAux::showTy;

namespace {

// Accepts the built-in vector tag only. A generated ?vector type is a data type, so it fails here
// and makes both callers stop.
bool isPlainVector(const TypeP& t) {
  const Tcon* c = asTcon(t);
  return c && c->tag.kind == TagKind::Tvector;
}

}  // namespace

AbsSyn::DeclP mkVectorTy(const TypeP& t) {
  if (!isPlainVector(t)) orvo::fatal("PANIC: mkVectorTy: applied to non-vector type " + showTy(t));
  TrafosAux::ReducedVector r = TrafosAux::redVecTy(t);
  TypeP field = r.element;
  // With several dimensions the field refers to the rest by its generated name only: sizes 2 and 3
  // leave rest = {3} and a field type beginning with ?vector3_. That type needs a declaration of
  // its own, which is why mkVectorTys adds the sub-vectors.
  if (r.sizes.size() > 1) {
    std::vector<int64_t> rest(r.sizes.begin() + 1, r.sizes.end());
    std::string base = "?vector" + TrafosAux::vectorSizeText(rest) + "_";
    field = mkTcon(mkTdata(TrafosAux::genName(base, {r.element}, TrafosAux::NameMode::Stop)));
  }
  AbsSyn::TypeP fieldAtype = TrafosAux::type2atype(field);
  // A negative size becomes 0 before the cast, as size_t would turn it into a huge count. Size 0
  // gives a constructor without fields.
  std::vector<AbsSyn::TypeP> fields(static_cast<size_t>(std::max<int64_t>(r.sizes[0], 0)), fieldAtype);
  return AbsSyn::mkDecl(AbsSyn::UnionD{r.typeName, {}, {AbsSyn::Constr{r.conName, std::move(fields)}}});
}

std::vector<TypeP> mkSubVectors(const TypeP& t) {
  if (!isPlainVector(t)) orvo::fatal("PANIC: mkSubVectors: applied to non-vector type " + showTy(t));
  auto [sizes, element] = TrafosAux::flattenVectorTypes(t);
  // Also guards the loop below, where sizes.size() - 1 would wrap round for an empty list.
  if (sizes.empty())
    orvo::fatal("PANIC: mkSubVectors: unknown size of vector of type " + showTy(t) + "; elem_tys: " + showTy(element));
  // Vectors nest one dimension a level: the suffix from i on is built from
  // the innermost dimension outwards.
  std::vector<TypeP> subs;
  TypeP inner = element;
  // For sizes 2, 3, 4 over int, i = 2 builds vector 4 of int and i = 1 builds vector 3 of that.
  // The loop stops before 0, since that would be t itself, so a one-dimensional vector yields
  // nothing.
  for (size_t i = sizes.size() - 1; i > 0; --i) {
    inner = mkSizedVectorTy(sizes[i], inner);
    subs.push_back(inner);
  }
  return std::vector<TypeP>(subs.rbegin(), subs.rend());
}

AbsSyn::Decls mkVectorTys(TraM& m) {
  std::vector<TypeP> vs = distinctTypes(m.state.vectorTys.toVector());
  std::vector<TypeP> subs;
  for (const TypeP& v : vs)
    for (TypeP& s : mkSubVectors(v)) subs.push_back(std::move(s));
  orvo::debugTrace([&] { return "==%% mkVectorTys for:\n" + typeListText(vs); }, 0);
  orvo::debugTrace([&] { return "==%% and derived vectors:\n" + typeListText(subs); }, 0);
  vs.insert(vs.end(), subs.begin(), subs.end());
  AbsSyn::Decls out;
  // The joined list is filtered again because an inner vector may equal a recorded one: vector 3
  // of int can be recorded itself and also come out of vector 2 of vector 3 of int.
  for (const TypeP& v : distinctTypes(vs)) out.push_back(mkVectorTy(v));
  return firstOfEachName(out);
}

AbsSyn::Decls mkCoercionFcts(TraM& m, const BuiltinGenerator& gen) {
  // Flattening comes before the comparison, so that pairs which become equal only when flattened
  // get their functions once.
  std::vector<Coercion> flat;
  for (const auto& [from, to] : m.state.coercions)
    flat.emplace_back(TrafosAux::flattenGeneratedTy(from), TrafosAux::flattenGeneratedTy(to));
  // One numbering serves both sides of all the pairs; numbers from separate instances could not be
  // compared.
  TypeNumbers numbers;
  flat =
      firstOccurrences(flat, [&](const Coercion& c) { return std::pair(numbers.of(c.first), numbers.of(c.second)); });
  orvo::debugTrace(
      [&] {
        std::vector<std::string> items;
        for (const auto& [a, b] : flat) items.push_back("(" + tyText(a) + "," + tyText(b) + ")");
        return "==== mkCoercionFcts:\n" + orvo::showList(items);
      },
      0);
  AbsSyn::Decls out;
  for (const auto& [a, b] : flat) {
    AbsSyn::Decls ds = gen.mkToFctDecls(a, b);
    out.insert(out.end(), ds.begin(), ds.end());
  }
  return out;
}

}  // namespace TraMonad
