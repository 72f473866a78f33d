#include "typing/under_subst.h"

#include "syntax/annotations.h"

namespace Typing {

AbsSyn::ExpP underSubst(const TypeDefs::TSubst& s, const AbsSyn::ExpP& e) {
  std::optional<TypeDefs::TypeP> t = AbsSyn::getAType(e);
  return t ? AbsSyn::setAType(e, TypeDefs::applySubst(s, *t)) : e;
}

}  // namespace Typing
