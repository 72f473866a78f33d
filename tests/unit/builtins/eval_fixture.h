// Helpers of the tests that run generated builtins in the evaluator.
#pragma once

#include "gen_eval.h"
#include "gen_fixture.h"

namespace genterms {

// The declarations of the uses, one program.
inline AbsSyn::Decls program(const std::vector<BuiltinUse>& uses) {
  AbsSyn::Decls out;
  for (const auto& [name, t] : uses) {
    AbsSyn::Decls ds = generate(name, t);
    out.insert(out.end(), ds.begin(), ds.end());
  }
  return out;
}

// The list of ints, built with ?C1int and ?N1int.
inline geneval::Value ints(const std::vector<int64_t>& ns) {
  geneval::Values vs;
  for (int64_t n : ns) vs.push_back(geneval::intV(n));
  return geneval::listV("?C1int", "?N1int", vs);
}

}  // namespace genterms
