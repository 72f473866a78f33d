// States with recorded types for the generator tests, and the union names
// of generated declarations.
#pragma once

#include <string>
#include <vector>

#include "trafo_state/tras.h"

namespace trafostest {

using TraMonad::TRAS;
using TypeDefs::TypeP;
using Types = std::vector<TypeP>;

// Each list recorded in the order given, so the last one is newest.
struct Recorded {
  Types wires = {};
  std::vector<Types> bundles = {}, tuples = {};
  Types lists = {}, vectors = {};
  std::vector<TraMonad::Coercion> coercions = {};
  std::vector<TraMonad::BuiltinUse> builtins = {};
};

inline TRAS stateOf(const Recorded& r) {
  TRAS s = TraMonad::initialTRAS();
  for (const TypeP& t : r.wires) s.wireTys = s.wireTys.pushFront(t);
  for (const Types& ts : r.bundles) s.bundleTys = s.bundleTys.pushFront(ts);
  for (const Types& ts : r.tuples) s.tupleTys = s.tupleTys.pushFront(ts);
  for (const TypeP& t : r.lists) s.listTys = s.listTys.pushFront(t);
  for (const TypeP& t : r.vectors) s.vectorTys = s.vectorTys.pushFront(t);
  for (const auto& c : r.coercions) s.coercions = s.coercions.pushFront(c);
  for (const auto& b : r.builtins) s.builtinFcts = s.builtinFcts.pushFront(b);
  return s;
}

// The result of a generator run on the state, which it leaves unchanged.
template <class G>
AbsSyn::Decls generated(const TRAS& s, G&& generator) {
  return TraMonad::runTraMonad(s, generator).first;
}

inline std::vector<std::string> unionNames(const AbsSyn::Decls& ds) {
  std::vector<std::string> out;
  for (const AbsSyn::DeclP& d : ds) out.push_back(std::get<AbsSyn::UnionD>(d->v).name);
  return out;
}

}  // namespace trafostest
