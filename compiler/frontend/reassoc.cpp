#include "frontend/reassoc.h"

#include "frontend/precedence.h"
#include "syntax/fatal.h"

namespace OpPrec {

using namespace AbsSyn;

ExpP reassocInfix(const ExpP& e) {
  const ApE* outer = as<ApE>(e);
  if (!outer || outer->args.size() != 2) return e;
  const ExpP& right = outer->args[1];
  const ApE* inner = as<ApE>(right);
  if (!inner || inner->args.size() != 2) return e;
  const std::string &f = outer->name, &g = inner->name;
  int64_t pf = opPrecedence(f), pg = opPrecedence(g);
  if (pf < 0 || pg < 0 || pf < pg) return e;
  Assoc af = opAssociativity(f), ag = opAssociativity(g);
  if (pf == pg && af == Assoc::RAssoc && ag == Assoc::RAssoc) return e;
  if (pf == pg && !(af == Assoc::LAssoc && ag == Assoc::LAssoc))
    orvo::fatal("incorrect use of associative operators " + f + " and " + g);
  // f binds tighter (or both group to the left): (a f b) g c.
  ExpP left = reassocInfix(mkExp(ApE{f, {outer->args[0], inner->args[0]}}, e->annots));
  ExpP regrouped = mkExp(ApE{g, {left, inner->args[1]}}, right->annots);
  return pf > pg ? reassocInfix(regrouped) : regrouped;
}

}  // namespace OpPrec
