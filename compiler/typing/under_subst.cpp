/*
 * Renews a node's recorded type: underSubst applies the substitution to it and hands the result to
 * withType, which calls setAType only if that type is not already there, first and alone.
 */
#include "typing/under_subst.h"

#include <algorithm>

#include "syntax/annotations.h"

namespace Typing {

bool typeStandsFirst(const AbsSyn::AnnotList& list) {
  auto isType = [](const AbsSyn::Annot& a) { return std::holds_alternative<AbsSyn::AType>(a); };
  // The empty test comes first because list[0] and begin() + 1 need an element.
  return !list.empty() && isType(list[0]) && std::none_of(list.begin() + 1, list.end(), isType);
}

AbsSyn::ExpP withType(const AbsSyn::ExpP& e, TypeDefs::TypeP t) {
  const AbsSyn::AnnotList& list = e->annots.list();
  if (typeStandsFirst(list) && std::get<AbsSyn::AType>(list[0]).type.same(t)) return e;
  return AbsSyn::setAType(e, std::move(t));
}

AbsSyn::ExpP underSubst(const TypeDefs::TSubst& s, const AbsSyn::ExpP& e) {
  std::optional<TypeDefs::TypeP> t = AbsSyn::getAType(e);
  return t ? withType(e, TypeDefs::applySubst(s, *t)) : e;
}

}  // namespace Typing
