/*
 * Regroups a two-argument application by prepending its operator and left operand to the chain
 * built from its right operand.
 */
#include "frontend/reassoc.h"

#include "frontend/infix_chain.h"

namespace OpPrec {

using namespace AbsSyn;

ExpP reassocInfix(const ExpP& e) {
  const ApE* outer = as<ApE>(e);
  if (!outer || outer->args.size() != 2) return e;
  InfixChain chain(outer->args[1]);
  chain.prepend(outer->name, e->annots, outer->args[0]);
  return chain.tree();
}

}  // namespace OpPrec
