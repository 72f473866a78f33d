// Helpers of the vector-builtin tests: the declarations of a list of uses as
// the transformation state makes them, and the generated functions that
// declarations call.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "builtins/needed_builtins.h"
#include "gen_fixture.h"
#include "trafo_state/recording.h"
#include "trafo_state/required_builtins.h"

namespace vectorterms {

using namespace genterms;

// The uses recorded and closed over the dependency table, each pair
// generated once, helpers ahead of their callers.
inline AbsSyn::Decls closureDecls(const std::vector<BuiltinUse>& uses) {
  const TraMonad::BuiltinGenerator gen{
      [](const BuiltinUse& u) { return Builtins::neededBuiltinFcts(u.first, u.second); },
      [](const std::string& name, const TypeScheme& scheme, const TypeP& t) {
        return Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), name, scheme, t);
      },
      [](const TypeP&, const TypeP&) { return AbsSyn::Decls{}; },
  };
  return TraMonad::runTraMonad(TraMonad::initialTRAS(), [&](TraMonad::TraM& m) {
           for (const BuiltinUse& u : uses) TraMonad::addBuiltinFct(m, u.first, u.second);
           return TraMonad::required_builtin_fcts(m, gen);
         })
      .first;
}

// The generated functions the declarations apply: neither the operators
// nor the parameters and bindings, whose fresh names begin with "?".
inline std::set<std::string> calledFunctions(const AbsSyn::Decls& ds) {
  static const std::set<std::string> operators = {"<", "-", ">=", "<=", "&&", "+", "=="};
  std::set<std::string> out;
  for (const std::string& a : usedNames(ds).applied)
    if (!operators.count(a) && a[0] != '?') out.insert(a);
  return out;
}

}  // namespace vectorterms
