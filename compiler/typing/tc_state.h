// The state of a type-checking run and the computation context that owns it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "syntax/subst.h"
#include "syntax/tc_types.h"

namespace Typing {

using TypeDefs::TSubst;

// Five fields; the maps are persistent, so a copy is a cheap snapshot.
struct TcState {
  int64_t counter = 0;  // the number of the next fresh type variable
  TSubst subst;         // the current substitution, grown by unification
  TSubst savedSubst;    // read when types are recorded; set once by the declaration driver
  TEnv typeEnv;
  GlobalEnv globalEnv;
};

// For each type variable, the keys of the substitution `of` whose range
// types mention it (possibly more: entries are not removed when a range
// changes). Lets a new binding rewrite only the ranges it affects.
struct SubstIndex {
  TSubst of;
  std::map<TypeDefs::TName, std::vector<TypeDefs::TName>> mentions;
};

// The names of the entries of the type environment `of` whose types mention
// a variable that their schemes do not quantify. No other entry has free
// variables under any substitution, so only these are searched for the
// variables free in the environment.
struct OpenEntries {
  TEnv of;
  orvo::Env<std::string, std::monostate> names;
};

// A running computation: a computation is any callable taking TcM&. Its
// steps change the state in place; a TcError thrown by a step leaves the
// state as that step reached it. Not copyable, so that no step works on a
// stray copy of the state.
class TcM {
 public:
  explicit TcM(TcState s) : state(std::move(s)) {}
  TcM(const TcM&) = delete;
  TcM& operator=(const TcM&) = delete;

  TcState state;
  // Kept by unification; rebuilt whenever the substitution was replaced.
  SubstIndex substIndex;
  // Kept by the environment operations; rebuilt whenever the type
  // environment was replaced otherwise.
  OpenEntries openEntries;
  // The open sizes of the literals met since they were last settled, and how
  // many were ever made.
  std::vector<TypeDefs::TName> literalSizes;
  int64_t literalSizeCount = 0;
};

}  // namespace Typing
