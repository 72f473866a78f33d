// The local declarations of a box body, as a scope that a pass rewrites.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/absyn.h"

namespace AbsSyn {

// The box with the local declarations of its UnfairB or FairB body replaced
// by f(declarations); any other declaration, and a box with an RFairB body,
// is returned as it is.
template <class F>
DeclP withLocalDecls(const DeclP& d, F f) {
  auto* box = as<BoxD>(d);
  if (!box || std::holds_alternative<RFairB>(box->body)) return d;
  BoxD out = *box;
  std::visit(
      [&](auto& body) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(body)>, RFairB>) body.decls = f(body.decls);
      },
      out.body);
  return mkDecl(std::move(out));
}

}  // namespace AbsSyn
