// Printing environments and short renderings for the printer tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "syntax/type_ops.h"

namespace pptest {

inline Typing::TypeScheme mono(TypeDefs::TypeP t) { return Typing::TypeScheme{{}, std::move(t)}; }

// The environment of the given entries.
inline Typing::TEnv envOf(const std::vector<std::pair<std::string, TypeDefs::TypeP>>& entries) {
  Typing::TEnv env;
  for (const auto& [name, type] : entries) env = env.insert(name, mono(type));
  return env;
}

// The environment with the key that asks for types.
inline Typing::TEnv withTypesIn(const Typing::TEnv& env) { return env.insert("WITHTYPES", mono(TypeDefs::intTy())); }
inline const Typing::TEnv typesOn = withTypesIn(Typing::TEnv());

inline AbsSyn::Annots intAnnot() { return AbsSyn::Annots({AbsSyn::AType{TypeDefs::intTy()}}); }

template <class T>
std::string shown(const T& x, const Typing::TEnv& env = Typing::TEnv()) {
  return Pretty::renderDoc(Pretty::ppPrime(env, x));
}
template <class T>
std::string typedShown(const T& x, const Typing::TEnv& env = Typing::TEnv()) {
  return shown(x, withTypesIn(env));
}

}  // namespace pptest
