// What the generators of the vector combinators and their workers share:
// the instances of the polymorphic type's variables, the stop for types
// that do not agree, the function's own name, and the two pieces of the
// workers' count-down loop.
#pragma once

#include <functional>
#include <string>

#include "builtins/gen_frame.h"
#include "syntax/absyn.h"

namespace Builtins {

// The instance of the polymorphic type's variable t<k> under the substitution.
TypeDefs::TypeP varInstance(const Instantiated& in, int64_t k);

// "PANIC: mkBuiltinFct: <builtin>: inconsistent types in making builtin code
// for '<name quoted>' :: <instance>" and a newline.
[[noreturn]] void inconsistentTypes(const std::string& builtin, const std::string& name,
                                    const TypeDefs::TypeP& instance);

// The name of the function generated at the instantiated type t under base.
std::string ownName(const std::string& base, const TypeDefs::TypeP& t);

// let vone = 1; vn1 = an; kept = from; vz1 = vn1 < vone in if vz1 then kept
// else step(kept), all typed res but the index and the kept value; the four
// names are drawn from locals before step runs.
AbsSyn::ExpP countDown(const NameSupply& locals, const std::string& an, const TypeDefs::TypeP& index,
                       const std::string& from, const TypeDefs::TypeP& keptType, const TypeDefs::TypeP& res,
                       const std::function<AbsSyn::ExpP(const std::string& kept)>& step);

// vn4 = an; vone2 = 1; next = vn4 - vone2: the bindings, then next.
struct Decrement {
  AbsSyn::Decls bindings;
  std::string next;
};
Decrement decrement(const NameSupply& locals, const std::string& an, const TypeDefs::TypeP& index);

}  // namespace Builtins
