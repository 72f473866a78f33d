/*
 * Each function here filters its argument, then puts it in front of one list of the state through
 * record, which also writes the trace line. Types that still hold fresh type variables are dropped
 * before anything else happens, except in addBuiltinFct. Where vector sizes matter, representable
 * runs before the recording and ends the run on a vector that is too large, so such a type does
 * not enter those lists.
 */
#include "trafo_state/recording.h"

#include "printer/fixed_types.h"
#include "printer/type_texts.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/type_list_text.h"

namespace TraMonad {

using TrafosAux::allHaveNoFreshTyVars;
using TrafosAux::hasNoFreshTyVars;
using TrafosAux::showTy;

namespace {

// The analysis writes a vector as one constructor with a field per element.
constexpr int64_t kMaxVectorElements = 65536;

// The elements a vector type of t holds, nested vectors multiplied, over
// kMaxVectorElements stop the path.
void representable(const TraM& m, const TypeP& t, int64_t outer = 1) {
  // Both sides of an arrow start again with a count of 1, since the domain's elements do not
  // multiply the range's.
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) {
    representable(m, a->domain);
    representable(m, a->range);
    return;
  }
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return;
  int64_t inner = 1;
  if (c->tag.kind == TypeDefs::TagKind::Tvector) {
    std::optional<int64_t> n = TypeDefs::get_size(t);
    // Dividing the limit avoids an overflowing product, and outer is at least 1, so the division
    // is defined. A vector of 256 vectors of 256 passes, as 256 is not above 65536 / 256 = 256;
    // with 257 inside it stops.
    if (n && (*n > kMaxVectorElements / outer))
      orvo::fatal("the resource analysis cannot represent the vector type " + TypeDefs::tyText(t) +
                  (m.state.currFct ? " in '" + *m.state.currFct + "'" : std::string()) + ": it takes vectors of up to " +
                  std::to_string(kMaxVectorElements) + " elements");
    // A size that is unknown or 0 leaves the count as it was, which keeps outer from becoming 0.
    // Under a constructor other than a vector, inner stays 1 and the arguments are counted afresh.
    inner = n && *n > 0 ? outer * *n : outer;
  }
  for (const TypeP& x : c->args) representable(m, x, inner);
}

// Puts x in front of list and writes the trace line.
template <class T, class Line>
void record(PList<T>& list, T x, Line&& line) {
  // By the time line runs, x has been moved into the new node, so line must read the caller's own
  // argument and not x.
  list = orvo::debugTrace(line, list.pushFront(std::move(x)));
}

}  // namespace

void addCoercion(TraM& m, const Coercion& fromTo) {
  // One side that is not fixed is enough to drop the whole coercion.
  if (!hasNoFreshTyVars(fromTo.first) || !hasNoFreshTyVars(fromTo.second)) return;
  representable(m, fromTo.first);
  representable(m, fromTo.second);
  record(m.state.coercions, fromTo,
         [&] { return "-- NOTE: adding coercion " + showTy(fromTo.first) + " --> " + showTy(fromTo.second); });
}

void addListTy(TraM& m, const TypeP& element) {
  if (!hasNoFreshTyVars(element)) return;
  record(m.state.listTys, element, [&] { return "-- NOTE: adding list over " + TypeDefs::tyText(element); });
}

void addVectorTy(TraM& m, const TypeP& vector) {
  if (!hasNoFreshTyVars(vector)) return;
  representable(m, vector);
  record(m.state.vectorTys, vector, [&] { return "-- NOTE: adding vector " + TypeDefs::tyText(vector); });
}

void addTupleTy(TraM& m, const std::vector<TypeP>& components) {
  // An empty component list is dropped as well, so an entry of tupleTys made here has at least one
  // component.
  if (components.empty() || !allHaveNoFreshTyVars(components)) return;
  record(m.state.tupleTys, components, [&] { return "-- NOTE: adding tuple " + typeListText(components); });
}

void addBundleTy(TraM& m, const std::vector<TypeP>& components) {
  if (components.empty() || !allHaveNoFreshTyVars(components)) return;
  record(m.state.bundleTys, components, [&] { return "-- NOTE: adding bundle " + typeListText(components); });
}

void addWireTy(TraM& m, const TypeP& t) {
  if (!hasNoFreshTyVars(t)) return;
  representable(m, t);
  record(m.state.wireTys, t, [&] { return "-- NOTE: adding wire " + TypeDefs::tyText(t); });
}

void addLiftedFct(TraM& m, const std::string& name) {
  // An operator name leaves only a warning in the trace; liftedFcts stays unchanged and the caller
  // is not told.
  if (isDivModInt(name)) {
    orvo::debugTrace([&] { return "-- WARNING: ignoring an attempted addLiftedFct for : " + name; }, 0);
    return;
  }
  record(m.state.liftedFcts, name, [&] { return "-- NOTE: adding fct to list of lifted fcts:  " + name; });
}

void addBuiltinFct(TraM& m, const std::string& name, const TypeP& t) {
  // Without the filter for fresh type variables, the size limit is the only check made here.
  representable(m, t);
  record(m.state.builtinFcts, BuiltinUse(name, t),
         [&] { return "-- NOTE: adding fct to list of builtin-fcts: " + name + " applied to " + showTy(t); });
}

}  // namespace TraMonad
