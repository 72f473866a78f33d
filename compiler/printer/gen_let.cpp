/*
 * Builds one let node from name and value pairs, all bindings in a single declaration list rather
 * than in nested lets.
 */
#include "printer/gen_let.h"

#include "syntax/annotations.h"

namespace TrafosAux {

AbsSyn::ExpP mkGLetE(const std::vector<std::pair<std::string, AbsSyn::ExpP>>& bindings, const AbsSyn::ExpP& e) {
  if (bindings.empty()) return e;
  AbsSyn::Decls decls;
  for (const auto& [name, value] : bindings) decls.push_back(AbsSyn::mkDecl(AbsSyn::FunD0{name, value}));
  return AbsSyn::mkExp(AbsSyn::GLetE{std::move(decls), e}, AbsSyn::annotof(e));
}

}  // namespace TrafosAux
