/*
 * Turns the type lists recorded in the state into union declarations. Each mk function copies its
 * recorded lists, drops repeated types, traces the rest and builds one declaration per list;
 * bundles, tuples and lists are then filtered by union name as well. Wires take a different path,
 * because bundle constructors refer to them by name and those names have to be declared too.
 */
#include "trafo_state/derived_types.h"

#include <algorithm>
#include <set>
#include <string>

#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "trafo_state/generated_unions.h"
#include "trafo_state/type_keys.h"
#include "trafo_state/type_list_text.h"
#include "trafo_state/wire_forms.h"

namespace TraMonad {

namespace {

using TypeLists = std::vector<std::vector<TypeP>>;

// The union builders take a component list, so a single wire or element type is wrapped as a list
// of one.
TypeLists singletons(const std::vector<TypeP>& ts) {
  TypeLists out;
  out.reserve(ts.size());
  for (const TypeP& t : ts) out.push_back({t});
  return out;
}

void trace(const char* heading, const TypeLists& tss) {
  orvo::debugTrace([&] { return heading + typeListsText(tss); }, 0);
}

template <class Builder>
AbsSyn::Decls built(const TypeLists& tss, Builder&& builder) {
  AbsSyn::Decls out;
  out.reserve(tss.size());
  for (const auto& ts : tss) out.push_back(builder(ts));
  return out;
}

bool anySize(const std::vector<TypeP>& ts) { return std::any_of(ts.begin(), ts.end(), TypeDefs::isSizeTy); }

// The component lists of the bundles, in the order they are declared:
// every recorded tuple is a bundle too.
TypeLists bundleLists(const TRAS& s) {
  // Bundles come before tuples and repeats are dropped: bundles [int] and tuples [int, bool],
  // [int] give [int], [int, bool].
  TypeLists all = s.bundleTys.toVector();
  for (const std::vector<TypeP>& tuple : s.tupleTys) all.push_back(tuple);
  return distinctLists(all);
}

// Gives the same name as mkNWire does for {t}, so a set of these names tells which wires are
// already declared.
std::string wireName(const TypeP& t) { return TrafosAux::genName("?wire", {t}, TrafosAux::NameMode::Stop); }

}  // namespace

std::vector<std::vector<TypeP>> distinctLists(const std::vector<std::vector<TypeP>>& tss) {
  // The numbers are compared with each other, so one TypeNumbers has to serve the whole call.
  TypeNumbers numbers;
  return firstOccurrences(tss, [&](const std::vector<TypeP>& ts) { return numbers.of(ts); });
}

std::vector<TypeP> distinctTypes(const std::vector<TypeP>& ts) {
  TypeNumbers numbers;
  return firstOccurrences(ts, [&](const TypeP& t) { return numbers.of(t); });
}

AbsSyn::Decls firstOfEachName(const AbsSyn::Decls& ds) {
  // Expects union declarations only: std::get throws on another kind. Types that differ can still
  // share a name, as when mkNTuple reduces them before naming, and then the first declaration
  // stays.
  return firstOccurrences(ds, [](const AbsSyn::DeclP& d) { return std::get<AbsSyn::UnionD>(d->v).name; });
}

AbsSyn::Decls mkAllNWires(TraM& m) {
  std::vector<TypeP> wires = m.state.wireTys.toVector();
  for (const std::vector<TypeP>& bundle : m.state.bundleTys)
    if (bundle.size() == 1 && TraMonad::isTupleTy(bundle[0])) {
      // A bundle of the single component (int, bool) adds wires for int and for bool.
      std::vector<TypeP> components = TrafosAux::tupleComponentTys(bundle[0]);
      wires.insert(wires.end(), components.begin(), components.end());
    }
  std::vector<TypeP> declared = distinctTypes(wires);
  // Each wire a bundle's constructor names is declared as well, once.
  std::set<std::string> names;
  for (const TypeP& t : declared) names.insert(wireName(t));
  // With the wire int declared, a bundle [int, bool] adds only bool, since the insert of ?wire1int
  // fails. Skipping this loop could leave a bundle constructor naming a wire without a
  // declaration.
  for (const std::vector<TypeP>& bundle : bundleLists(m.state))
    for (const TypeP& t : bundle)
      if (names.insert(wireName(t)).second) declared.push_back(t);
  TypeLists tss = singletons(declared);
  trace("==%% mkAllNWires:\n", tss);
  return built(tss, mkNWire);
}

AbsSyn::Decls mkBundleTys(TraM& m) {
  TypeLists tss = bundleLists(m.state);
  trace("==%% mkBundleTys for:\n", tss);
  return firstOfEachName(built(tss, mkNBundle));
}

AbsSyn::Decls mkTupleTys(TraM& m) {
  // Fetched through the checking function, so a size type or an empty tuple stops here, before a
  // name is built from it. The wire types are checked too, though only the tuples are used.
  TypeLists recorded = get_required_tuples_and_wires(m.state).first;
  TypeLists tss = distinctLists(recorded);
  trace("==%% tuples:\n", recorded);
  trace("==%% mkTupleTys for:\n", tss);
  return firstOfEachName(built(tss, mkNTuple));
}

AbsSyn::Decls mkListTys(TraM& m) {
  TypeLists tss = singletons(distinctTypes(m.state.listTys.toVector()));
  trace("==%% mkListTys for:\n", tss);
  return firstOfEachName(built(tss, mkNList));
}

std::pair<TypeLists, std::vector<TypeP>> get_required_tuples_and_wires(const TRAS& s) {
  TypeLists tuples = s.tupleTys.toVector();
  std::vector<TypeP> wires = s.wireTys.toVector();
  if (std::any_of(tuples.begin(), tuples.end(), anySize))
    orvo::fatal("get_required_tuples_and_wires: found size-tag in global tuples list: " + typeListsText(tuples));
  if (anySize(wires))
    orvo::fatal("get_required_tuples_and_wires: found size-tag in global wires list: " + typeListText(wires));
  // An empty list passes the size check above, as any_of is false on it, so it needs this test of
  // its own.
  if (std::any_of(tuples.begin(), tuples.end(), [](const auto& ts) { return ts.empty(); }))
    orvo::fatal("get_required_tuples_and_wires: found empty sub-list in list of tuple types: " + typeListsText(tuples));
  return {std::move(tuples), std::move(wires)};
}

}  // namespace TraMonad
