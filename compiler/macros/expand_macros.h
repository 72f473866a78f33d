// Expression macro expansion: macro applications, constants and parameterless
// macros are replaced by their expansions, macro marks removed, and vector
// sizes written as expressions computed.
//
// A macro argument keeps the meaning it has where the macro is applied: it
// is expanded there, once per use of its parameter. A macro's body sees its
// own parameters and the macros and constants of the place of use, but not
// the parameters of the macros around that place. Names bound by patterns,
// by a let and by a for loop hide macros and constants of the same name.
#pragma once

#include <memory>
#include <string>

#include "macros/macro_env.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// The whole program, with the macros and constants of its declaration list.
AModule expandMacros(const AModule& m);
// One expression, identifiers included (not a pattern).
ExpP macroExp(const MacroEnv& env, const ExpP& e);

// The macros and constants in scope at one place, built once for the many
// expressions expanded there.
class MacroScope {
 public:
  explicit MacroScope(MacroEnv env);
  // The scope with env's entries in front.
  MacroScope inner(MacroEnv env) const;
  // The scope without the entries of the name.
  MacroScope hiding(const std::string& name) const;

  struct Data;

 private:
  explicit MacroScope(Data data);
  friend ExpP macroExp(const MacroScope& scope, const ExpP& e);
  std::shared_ptr<const Data> data_;
};
ExpP macroExp(const MacroScope& scope, const ExpP& e);

}  // namespace AbsSyn
