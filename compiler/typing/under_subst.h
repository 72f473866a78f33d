// Re-recording a checked node's type under a substitution.
#pragma once

#include "syntax/absyn.h"
#include "syntax/subst.h"

namespace Typing {

// Whether the set's type annotation is its first and only one: setting the
// same type again would give the same set.
bool typeStandsFirst(const AbsSyn::AnnotList& list);

// The node recording t: the node itself when t is the type it records,
// first and alone.
AbsSyn::ExpP withType(const AbsSyn::ExpP& e, TypeDefs::TypeP t);

// The node with its own recorded type, if any, under the substitution; its
// sub-nodes are left as they are.
AbsSyn::ExpP underSubst(const TypeDefs::TSubst& s, const AbsSyn::ExpP& e);

}  // namespace Typing
