/*
 * Reads the recorded type of an expression, declaration or link from its annotation, leaving a
 * missing one to typeOrNullT.
 */
#include "typing/type_of.h"

#include "syntax/annotations.h"
#include "syntax/type_ops.h"

namespace Typing {

TypeDefs::TypeP typeOf(const AbsSyn::ExpP& e) { return TypeDefs::typeOrNullT(AbsSyn::getAType(e)); }
TypeDefs::TypeP typeOf(const AbsSyn::DeclP& d) { return TypeDefs::typeOrNullT(AbsSyn::getAType(d)); }
TypeDefs::TypeP typeOf(const AbsSyn::Link& l) { return TypeDefs::typeOrNullT(AbsSyn::getAType(l)); }

}  // namespace Typing
