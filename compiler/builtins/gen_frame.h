// What every builtin generator shares: the builtin type and kind
// environments, the polymorphic type of a builtin and its instantiation at
// the instance type, fresh names, the one-type annotation set, the argument
// types of the instance and the [FunTypeD, FunD] pair of a generated function.
#pragma once

#include <string>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/subst.h"
#include "syntax/tc_types.h"

namespace Builtins {

// The primitive schemes (integer index), then those of the helpers only
// generated code calls; made once.
const Typing::TEnv& genTypeEnv();
// The primitive kinds (integer index); made once.
const Typing::GlobalEnv& genGlobalEnv();

// The scheme's type; for the plain int of a name without a scheme, the
// name's type in genTypeEnv when it has one there.
TypeDefs::TypeP polyType(const std::string& name, const Typing::TypeScheme& scheme);

// The polymorphic type unified with the instance type, and put under the
// substitution; the substitution also gives the instances of its variables.
struct Instantiated {
  TypeDefs::TSubst subst;
  TypeDefs::TypeP type;
};
enum class PolyTrace {
  None,
  TryingToUnify,  // first "..%+ <name>: trying to unify with poly type <poly>"
};
// Types that do not unify stop the compiler with the checker's text.
Instantiated instantiate(const std::string& name, const TypeDefs::TypeP& poly, const TypeDefs::TypeP& instance,
                         PolyTrace trace);

// Fresh names "?<base>_<n>", drawn one at a time as a generator takes them.
class NameSupply {
 public:
  explicit NameSupply(std::string base) : base_(std::move(base)) {}
  std::string next() const;
  std::vector<std::string> next(size_t count) const;

 private:
  std::string base_;
};

// The annotation set holding only the type t.
AbsSyn::Annots typed(const TypeDefs::TypeP& t);

// The k-th argument type of the instance (from 1); an instance without it
// stops: "PANIC: mkBuiltinFct: <builtin>: instance type <type> has no argument <k>".
TypeDefs::TypeP argAt(const std::string& builtin, const TypeDefs::TypeP& instance, size_t k);

// [FunTypeD name type, FunD name params body], the type written in source form.
AbsSyn::Decls funDecls(const std::string& name, const TypeDefs::TypeP& type, AbsSyn::Exps params, AbsSyn::ExpP body);

}  // namespace Builtins
