// Helpers of the vector-builtin tests: the declarations of a list of uses
// closed over the dependency table, and the names generated code applies.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "builtins/needed_builtins.h"
#include "gen_fixture.h"
#include "syntax/traversal.h"
#include "syntax/type_ops.h"

namespace vectorterms {

using namespace genterms;

// Every use closed over the dependency table, each pair generated at its
// first occurrence only, helpers ahead of their callers.
inline AbsSyn::Decls closureDecls(const std::vector<BuiltinUse>& uses) {
  std::vector<BuiltinUse> made;
  AbsSyn::Decls out;
  for (const BuiltinUse& use : uses)
    for (const BuiltinUse& u : Builtins::neededBuiltinFcts(use.first, use.second)) {
      bool seen = false;
      for (const BuiltinUse& m : made) seen = seen || (m.first == u.first && TypeDefs::typesFun2(m.second, u.second));
      if (seen) continue;
      made.push_back(u);
      for (const AbsSyn::DeclP& d : generate(u.first, u.second)) out.push_back(d);
    }
  return out;
}

// The names that ApE and ApETC nodes apply, and the names that parameters
// and bindings introduce.
struct Names {
  std::vector<std::string> applied;
  std::set<std::string> bound;
};

inline void collect(const AbsSyn::ExpP& e, Names& names) {
  if (const auto* a = AbsSyn::as<AbsSyn::ApE>(e)) names.applied.push_back(a->name);
  if (const auto* a = AbsSyn::as<AbsSyn::ApETC>(e)) names.applied.push_back(*a->name);
  AbsSyn::forEachChild(e, orvo::overloaded{[&](const AbsSyn::ExpP& c) { collect(c, names); },
                                           [&](const AbsSyn::DeclP& d) {
                                             if (const auto* b = AbsSyn::as<AbsSyn::FunD0>(d))
                                               names.bound.insert(b->name);
                                             AbsSyn::forEachChild(d, [&](const AbsSyn::ExpP& c) { collect(c, names); });
                                           }});
}

inline Names namesOf(const AbsSyn::Decls& decls) {
  Names names;
  for (const AbsSyn::DeclP& d : decls)
    if (const auto* f = AbsSyn::as<AbsSyn::FunD>(d)) {
      for (const AbsSyn::ExpP& p : f->params)
        if (const auto* id = AbsSyn::as<AbsSyn::IdE>(p)) names.bound.insert(id->name);
      collect(f->body, names);
    }
  return names;
}

}  // namespace vectorterms
