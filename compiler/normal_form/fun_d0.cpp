/*
 * Reduces declarations without parameters to plain bindings and adds a missing NAME entry to a
 * type environment; both functions give back their input where there is nothing to change.
 */
#include "normal_form/fun_d0.h"

#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"

namespace Trafos {

using namespace AbsSyn;

DeclP funD2funD0(const DeclP& d) {
  if (const auto* f = as<FunD>(d)) return f->params.empty() ? mkDecl(FunD0{f->name, f->body}) : d;
  const auto* m = as<MFunD>(d);
  if (!m) return d;
  // A FunD0 has room for neither patterns nor a second clause, so dropping them silently would
  // change the function.
  if (m->clauses.size() != 1 || !m->clauses[0].first.empty())
    orvo::fatal("PANIC: funD2funD0: unexpected MFunD: " + ShowAnnot::ashow(d));
  orvo::debugTrace(
      [] {
        return "WARNING: found MFunD (bad!) with empty pattern-list (good!) in let bindings; changing into a FunD0: ";
      },
      0);
  return mkDecl(FunD0{m->name, m->clauses[0].second});
}

Typing::TEnv setNameInTE(const Typing::TEnv& te, const std::string& name) {
  if (te.find("NAME")) return te;
  return te.insert("NAME", Typing::TypeScheme{{}, TypeDefs::mkTcon(TypeDefs::mkTdata(name))});
}

}  // namespace Trafos
