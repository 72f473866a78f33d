// The generators of the vector combinators vecmap, vecmake, vecfoldr and
// vecdef (with its stand-in vecdef_HACK) and of their count-down workers
// vecmapn, vecmaken, vecfoldrn and vecdefn. Each takes the name that reached
// it, the scheme and the instance type, and returns [signature, definition];
// the code calls the other generated functions by the names their own
// generators give them.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Builtins {

// vecmap v f = vecmapn (length v) v (mkVector (length v)) f
AbsSyn::Decls genVecmap(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
// vecmapn n v r f: r with f (v @ i) stored at i = n, n-1, ..., 1
AbsSyn::Decls genVecmapn(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
// vecmake n f x = vecmaken n (mkVector n) f x
AbsSyn::Decls genVecmake(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
// vecmaken n v f x: v with f i x stored at i = n, n-1, ..., 1
AbsSyn::Decls genVecmaken(const std::string& name, const Typing::TypeScheme& scheme,
                          const TypeDefs::TypeP& instance);
// vecfoldr v x f = vecfoldrn (length v) v x f
AbsSyn::Decls genVecfoldr(const std::string& name, const Typing::TypeScheme& scheme,
                          const TypeDefs::TypeP& instance);
// vecfoldrn n v x f: f (v @ 1) (... (f (v @ n) x))
AbsSyn::Decls genVecfoldrn(const std::string& name, const Typing::TypeScheme& scheme,
                           const TypeDefs::TypeP& instance);
// vecdef n f = vecdefn n (mkVector n) f
AbsSyn::Decls genVecdef(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);
// vecdef_HACK n f = mkVector n, defined under vecdef's name
AbsSyn::Decls genVecdefHack(const std::string& name, const Typing::TypeScheme& scheme,
                            const TypeDefs::TypeP& instance);
// vecdefn n v f: v with f i stored at i = n, n-1, ..., 1
AbsSyn::Decls genVecdefn(const std::string& name, const Typing::TypeScheme& scheme, const TypeDefs::TypeP& instance);

}  // namespace Builtins
