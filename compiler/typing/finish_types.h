// The finishing pass: once declarations are checked, every type annotation
// is brought up to the current substitution, and applications of builtin
// operators whose types are still open are reported on the debug trace.
// Nothing is inferred and no environment grows; the trees are rebuilt.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// Every visited node's type under the current substitution; the
// declarations of a let go through tcDecl after its body.
AbsSyn::ExpP finishExpTypes(TcM& m, const AbsSyn::ExpP& e);
// 0 fully determined, 1 only vector sizes open, 2 a type variable elsewhere.
int typeDefectLevel(const TypeDefs::TypeP& t);

// The declaration's own annotation (when it has a set) and every expression
// it holds finished, in order.
AbsSyn::DeclP tcDecl(TcM& m, const AbsSyn::DeclP& d);
AbsSyn::Link finishLink(TcM& m, const AbsSyn::Link& l);
AbsSyn::LinkProp finishLinkProp(TcM& m, const AbsSyn::LinkProp& p);

}  // namespace Typing
