// The local declarations of a box body, as a scope that a pass rewrites.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/absyn.h"
#include "syntax/share.h"

namespace AbsSyn {

// The box with the local declarations of its UnfairB or FairB body replaced
// by f(declarations); any other declaration, a box with an RFairB body, and a
// box whose declarations f returns unchanged, is returned as it is.
template <class F>
DeclP withLocalDecls(const DeclP& d, F f) {
  auto* box = as<BoxD>(d);
  if (!box || std::holds_alternative<RFairB>(box->body)) return d;
  BoxD out = *box;
  bool changed = false;
  std::visit(
      [&](auto& body) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(body)>, RFairB>) update(body.decls, f(body.decls), changed);
      },
      out.body);
  return changed ? mkDecl(std::move(out)) : d;
}

}  // namespace AbsSyn
