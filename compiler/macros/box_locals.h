// The local declarations of a box body, as a scope that a pass rewrites.
#pragma once

#include <utility>
#include <variant>

#include "syntax/absyn.h"
#include "syntax/share.h"

namespace AbsSyn {

// The local declarations of d's UnfairB or FairB body, or null for any other
// declaration and a box with an RFairB body.
inline const Decls* localDecls(const DeclP& d) {
  auto* box = as<BoxD>(d);
  if (!box || std::holds_alternative<RFairB>(*box->body)) return nullptr;
  return &std::visit([](const auto& b) -> const Decls& { return b.decls; }, *box->body);
}

// The box with the local declarations of its UnfairB or FairB body replaced
// by f(declarations); any other declaration, a box with an RFairB body, and a
// box whose declarations f returns unchanged, is returned as it is.
template <class F>
DeclP withLocalDecls(const DeclP& d, F f) {
  const Decls* decls = localDecls(d);
  if (!decls) return d;
  // The body is copied only when its declarations change.
  Decls now = f(*decls);
  if (sameNode(*decls, now)) return d;
  auto* box = as<BoxD>(d);
  Body body = *box->body;
  std::visit([&](auto& b) { b.decls = std::move(now); }, body);
  BoxD out = *box;
  out.body = std::move(body);
  return mkDecl(std::move(out));
}

}  // namespace AbsSyn
