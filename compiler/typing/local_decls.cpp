#include "typing/local_decls.h"

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "typing/convtype.h"
#include "typing/dependency.h"
#include "typing/hm_pat.h"
#include "typing/location.h"
#include "typing/schemes.h"
#include "typing/tc.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TName;
using TypeDefs::TypeP;

namespace {

void signature(TcM& m, const DeclP& d, const FunTypeD& sig) {
  TypeP declared = renamedApart(m, convtype(m, sig.type));
  std::vector<TName> envVars = tcInstantiate(m);
  TypeP inferred = hm_patt(m, sig.name);
  tcLocated(getALex(d));
  matchDeclared(m, inferred, declared);
  TypeP refined = applyCurrentSubst(m, inferred);
  tcSetField5(m, sig.name);
  tcExtendTypeEnv(m, sig.name, generaliseOver(refined, envVars));
}

DeclP definition(TcM& m, const FunD0& def) {
  ExpP e = tc(m, def.body);
  std::optional<TypeP> t = getAType(e);
  if (!t) orvo::fatal("PANIC: tcLocalDecl: no type inferred for the local definition of " + def.name);
  orvo::debugTrace(
      [&] {
        return ".... typechecking local def of '" + def.name + "' gives this annotated exp\n" + ShowAnnot::ashow(e);
      },
      0);
  // The recorded type can name variables that the checking of e bound later
  // (a conditional records its then-branch's type as it was): generalise the
  // type as it stands now, or a variable tied to the environment becomes free.
  TypeP now = applyCurrentSubst(m, *t);
  tcExtendTypeEnv(m, def.name, generaliseInEnv(m, now));
  return mkDecl(MFunD{def.name, {{{}, e}}});
}

}  // namespace

DeclP tcLocalDecl(TcM& m, const DeclP& d) {
  if (const FunTypeD* sig = as<FunTypeD>(d)) {
    signature(m, d, *sig);
    return d;
  }
  if (const FunD0* def = as<FunD0>(d)) return definition(m, *def);
  orvo::fatal("invalid local declaration");
}

Decls tcLocalDecls(TcM& m, const Decls& decls) {
  Decls out;
  for (const DeclP& d : depSCCGroups(decls)) out.push_back(tcLocalDecl(m, d));
  return out;
}

}  // namespace Typing
