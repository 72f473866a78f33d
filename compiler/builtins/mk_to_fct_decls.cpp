/*
 * Builds a one-parameter function for a coercion between two types, unless both reduce to the same
 * type name, in which case the list is empty.
 */
#include "builtins/mk_to_fct_decls.h"

#include "builtins/canon_elem.h"
#include "builtins/gen_trees.h"
#include "printer/builtin_fct_names.h"
#include "printer/generated_names.h"
#include "printer/red_ty.h"
#include "syntax/annotations.h"

namespace Builtins {

// a ?_xc = canon of b
AbsSyn::Decls mkToFctDecls(const TypeDefs::TypeP& from, const TypeDefs::TypeP& to) {
  const TypeDefs::TypeP a = TrafosAux::redTy(from), b = TrafosAux::redTy(to);
  if (TrafosAux::tyname(a) == TrafosAux::tyname(b)) return {};
  const std::string x = NameSupply("?_xc").next();
  // The name is made from the types as given, while signature and body use the reduced ones.
  return funDecls(TrafosAux::coercionFctName(from, to), TypeDefs::mkTarrow(a, b), {idE(x, a)},
                  AbsSyn::setAType(canon_elem(b), b));
}

}  // namespace Builtins
