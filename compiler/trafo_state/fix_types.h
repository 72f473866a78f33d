// Type fixing of function declarations: the types of the final type
// environment written into the tree. A function's variable parameters get
// the types of their argument positions, and its result type is pushed
// through conditionals, case expressions over a variable and local
// definitions down to the branches. A lifted function must still carry
// the marker of a lifted body.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace TraMonad {

// Fixes declarations against one environment; its lifted functions are
// read once, at the first FunD.
class TypeFixer {
 public:
  explicit TypeFixer(const Typing::TEnv& env) : env_(env) {}
  // Other declarations than FunD and MFunD come back unchanged.
  AbsSyn::DeclP decl(const AbsSyn::DeclP& d) { return decl(env_, d); }
  AbsSyn::ExpP exp(const TypeDefs::TypeP& t, const AbsSyn::ExpP& e) { return exp(env_, t, e); }

 private:
  AbsSyn::DeclP decl(const Typing::TEnv& env, const AbsSyn::DeclP& d);
  AbsSyn::ExpP exp(const Typing::TEnv& env, const TypeDefs::TypeP& t, const AbsSyn::ExpP& e);
  AbsSyn::DeclP funD(const Typing::TEnv& env, const AbsSyn::FunD& f, const AbsSyn::DeclP& d);
  AbsSyn::DeclP mFunD(const Typing::TEnv& env, const AbsSyn::MFunD& f, const AbsSyn::DeclP& d);
  bool lifted(const std::string& name);

  const Typing::TEnv& env_;
  std::optional<std::unordered_set<std::string>> lifted_;
};

AbsSyn::DeclP fixASTPrime(const Typing::TEnv& env, const AbsSyn::DeclP& d);
// e fixed, given that t is the type it must have.
AbsSyn::ExpP fixExpType(const Typing::TEnv& env, const TypeDefs::TypeP& t, const AbsSyn::ExpP& e);

}  // namespace TraMonad
