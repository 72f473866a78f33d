/*
 * Records the types, coercions and functions that need generated code, each kind in its own list
 * of the state. New entries go to the front and repeats are kept, so whoever reads a list has to
 * remove them. Types with fresh type variables are dropped without a message, because no definite
 * declaration could be made from them.
 */
#include "trafos/recording.h"

#include "printer/fixed_types.h"
#include "printer/type_texts.h"
#include "syntax/state.h"
#include "syntax/type_text.h"
#include "trafos/type_list_text.h"

namespace TraMonad {

using TrafosAux::allHaveNoFreshTyVars;
using TrafosAux::hasNoFreshTyVars;
using TrafosAux::showTy;

namespace {

// Puts x in front of list and writes the trace line.
template <class T, class Line>
void record(PList<T>& list, T x, Line&& line) {
  // debugTrace passes its second argument through, so the longer list is what gets assigned.
  // Moving x is harmless to the trace text, as the callers' lambdas read their own arguments and
  // not x.
  list = orvo::debugTrace(line, list.pushFront(std::move(x)));
}

}  // namespace

void addCoercion(TraM& m, const Coercion& fromTo) {
  if (!hasNoFreshTyVars(fromTo.first) || !hasNoFreshTyVars(fromTo.second)) return;
  record(m.state.coercions, fromTo,
         [&] { return "-- NOTE: adding coercion " + showTy(fromTo.first) + " --> " + showTy(fromTo.second); });
}

void addListTy(TraM& m, const TypeP& element) {
  if (!hasNoFreshTyVars(element)) return;
  record(m.state.listTys, element, [&] { return "-- NOTE: adding list over " + TypeDefs::tyText(element); });
}

// Takes the whole vector type, sizes included, whereas addListTy takes just the element.
void addVectorTy(TraM& m, const TypeP& vector) {
  if (!hasNoFreshTyVars(vector)) return;
  record(m.state.vectorTys, vector, [&] { return "-- NOTE: adding vector " + TypeDefs::tyText(vector); });
}

void addTupleTy(TraM& m, const std::vector<TypeP>& components) {
  // The empty list needs its own test, since it has no component that could fail the check for
  // fresh variables.
  if (components.empty() || !allHaveNoFreshTyVars(components)) return;
  record(m.state.tupleTys, components, [&] { return "-- NOTE: adding tuple " + typeListText(components); });
}

void addBundleTy(TraM& m, const std::vector<TypeP>& components) {
  if (components.empty() || !allHaveNoFreshTyVars(components)) return;
  record(m.state.bundleTys, components, [&] { return "-- NOTE: adding bundle " + typeListText(components); });
}

void addWireTy(TraM& m, const TypeP& t) {
  if (!hasNoFreshTyVars(t)) return;
  record(m.state.wireTys, t, [&] { return "-- NOTE: adding wire " + TypeDefs::tyText(t); });
}

void addLiftedFct(TraM& m, const std::string& name) {
  // These operators are left out of the list with a warning, and the run goes on.
  if (isDivModInt(name)) {
    orvo::debugTrace([&] { return "-- WARNING: ignoring an attempted addLiftedFct for : " + name; }, 0);
    return;
  }
  record(m.state.liftedFcts, name, [&] { return "-- NOTE: adding fct to list of lifted fcts:  " + name; });
}

void addBuiltinFct(TraM& m, const std::string& name, const TypeP& t) {
  // The type is recorded as it comes, without the check for fresh variables that the type lists
  // have.
  record(m.state.builtinFcts, BuiltinUse(name, t),
         [&] { return "-- NOTE: adding fct to list of builtin-fcts: " + name + " applied to " + showTy(t); });
}

}  // namespace TraMonad
