// The state of a type-checking run and the computation context that owns it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/subst.h"
#include "syntax/tc_types.h"

namespace Typing {

using TypeDefs::TSubst;

// When a binding of the current substitution was made, and the time up to
// which the variables its type names were followed (typing/bindings.h). A
// binding without times was set from outside: both are 0.
struct BindingTimes {
  int64_t made = 0, seen = 0;
};

// Five fields, and the times of the substitution's bindings; the maps are
// persistent, so a copy is a cheap snapshot.
struct TcState {
  int64_t counter = 0;  // the number of the next fresh type variable
  TSubst subst;         // the current substitution, grown by unification
  TSubst savedSubst;    // read when types are recorded; set once by the declaration driver
  TEnv typeEnv;
  GlobalEnv globalEnv;
  orvo::Env<TypeDefs::TName, BindingTimes> times{};
  int64_t clock = 0;  // the time of the last binding
  // Some binding's type names a variable bound before it, or the
  // substitution was set from outside: the times decide what is followed.
  bool namesBound = false;
};

// The names of the entries of the type environment `of` whose types mention
// a variable that their schemes do not quantify. No other entry has free
// variables under any substitution, so only these are searched for the
// variables free in the environment.
struct OpenEntries {
  TEnv of;
  orvo::Env<std::string, std::monostate> names;
};

// The distinct variables of a type, when they are few (typing/few_vars.h).
struct FewVars {
  bool many = false;
  std::vector<TypeDefs::TName> names;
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
  // Kept by the environment operations; rebuilt whenever the type
  // environment was replaced otherwise.
  OpenEntries openEntries;
  // The open sizes of the literals met since they were last settled, each
  // with the literal's kind and the literal, and how many were ever made.
  struct OpenLiteral {
    TypeDefs::TName size;
    TypeDefs::TagKind kind;
    AbsSyn::ExpP literal;
  };
  std::vector<OpenLiteral> literalSizes;
  int64_t literalSizeCount = 0;
  // The types brought to their ends under the substitution `of`, by node
  // (typing/bindings.cpp), and whether they are kept.
  struct ResolvedTypes {
    TSubst of;
    std::unordered_map<const TypeDefs::Type*, std::pair<TypeDefs::TypeP, TypeDefs::TypeP>> ends;
    bool keep = false;
  } resolved;
  // The variables of the types met, while they are few (typing/few_vars.h).
  std::unordered_map<const TypeDefs::Type*, std::pair<TypeDefs::TypeP, FewVars>> typeVars;
};

}  // namespace Typing
