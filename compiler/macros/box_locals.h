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
  if (!box || std::holds_alternative<RFairB>(*box->body)) return d;
  Body body = *box->body;
  bool changed = false;
  std::visit(
      [&](auto& b) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(b)>, RFairB>) update(b.decls, f(b.decls), changed);
      },
      body);
  if (!changed) return d;
  BoxD out = *box;
  out.body = std::move(body);
  return mkDecl(std::move(out));
}

}  // namespace AbsSyn
