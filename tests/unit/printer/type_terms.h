// Short builders of internal types for the type-helper tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "syntax/typedefs.h"

namespace typeterms {

using namespace TypeDefs;

// A size is itself a type without arguments, so it can be passed wherever a type argument is
// expected.
inline TypeP sz(int64_t n) { return mkTcon(mkTsize(n)); }
inline TypeP data(const std::string& name, std::vector<TypeP> args = {}) {
  return mkTcon(mkTdata(name), std::move(args));
}
inline TypeP var(const std::string& n) { return mkTvar(mkIdName(n)); }
// A generated variable, printed as t4 for n = 4, in contrast to the source name that var takes.
inline TypeP fresh(int64_t n) { return mkTvar(mkSymName(n)); }
// Functions of several arguments nest to the right: arrow(a, arrow(b, c)) takes a, then b.
inline TypeP arrow(TypeP a, TypeP b) { return mkTarrow(std::move(a), std::move(b)); }
inline TypeP tuple(std::vector<TypeP> ts) { return mkTcon(TagKind::Ttuple, std::move(ts)); }
inline TypeP vec(int64_t n, TypeP e) { return mkSizedVectorTy(n, std::move(e)); }
inline TypeP list(TypeP e) { return mkListTy(std::move(e)); }
inline TypeP sized(TagKind k, int64_t n) { return mkTcon(k, {sz(n)}); }

}  // namespace typeterms
