#include "typing/under_subst.h"

#include <algorithm>

#include "syntax/annotations.h"

namespace Typing {

bool typeStandsFirst(const AbsSyn::AnnotList& list) {
  auto isType = [](const AbsSyn::Annot& a) { return std::holds_alternative<AbsSyn::AType>(a); };
  return !list.empty() && isType(list[0]) && std::none_of(list.begin() + 1, list.end(), isType);
}

AbsSyn::ExpP underSubst(const TypeDefs::TSubst& s, const AbsSyn::ExpP& e) {
  std::optional<TypeDefs::TypeP> t = AbsSyn::getAType(e);
  if (!t) return e;
  TypeDefs::TypeP now = TypeDefs::applySubst(s, *t);
  // Nothing changes: the node would be rebuilt equal to itself.
  if (now.same(*t) && typeStandsFirst(e->annots.list())) return e;
  return AbsSyn::setAType(e, std::move(now));
}

}  // namespace Typing
