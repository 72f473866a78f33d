/*
 * Sends a top-level declaration to the typing routine for its kind and returns the declaration
 * that routine builds. Device declarations share one path, constants take the path of expression
 * definitions, and unlisted kinds fall through untouched. A group either goes whole to t_fun_group
 * or is typed member by member through the same dispatch, each member seeing what earlier ones
 * left in m.
 */
#include "typing/global_decl.h"

#include <algorithm>

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "typing/decl_kinds.h"
#include "typing/fun_decls.h"
#include "typing/links.h"

namespace Typing {

using namespace AbsSyn;

namespace {

// Types the constant as an expression definition of the same name, then rewraps the typed body.
// The cast finds a FunD0 because t_fun0_decl returns no other kind.
DeclP t_constant_decl(TcM& m, bool verbose, const ConstantD& c) {
  const DeclP r = t_global_decl(m, verbose, mkDecl(FunD0{c.name, c.value}));
  return mkDecl(ConstantD{c.name, as<FunD0>(r)->body});
}

template <class Device>
DeclP streamDecl(TcM& m, const DeclP& d, const Device& x) {
  return t_stream_decl(m, d, std::get<1>(*x.dev));
}

bool isDefinition(const DeclP& d) { return as<MFunD>(d) || as<FunD0>(d) || as<ConstantD>(d); }

}  // namespace

DeclP t_global_decl(TcM& m, bool verbose, const DeclP& d) {
  return std::visit(
      orvo::overloaded{
          [&](const BoxD& x) { return t_box_decl(m, x); },
          [&](const WireD& x) { return t_wire_decl(m, x); },
          [&](const InitialD& x) { return t_initial_decl(m, x); },
          [&](const ConstantD& x) { return t_constant_decl(m, verbose, x); },
          [&](const ExnD& x) { return t_exn_decl(m, d, x); },
          [&](const ExprD& x) { return t_expr_decl(m, x); },
          [&](const FunD& x) -> DeclP {
            orvo::fatal("PANIC " + orvo::showString(getALex(x.body)) +
                        ": t_global_decl: omitting type-inference for FunD '" + ShowAnnot::show(d) + "'");
          },
          [&](const FunTypeD& x) { return t_funtype_decl(m, d, x); },
          [&](const UnionD& x) { return t_union_decl(m, d, x); },
          [&](const StreamD& x) { return streamDecl(m, d, x); },
          [&](const PortD& x) { return streamDecl(m, d, x); },
          [&](const FifoD& x) { return streamDecl(m, d, x); },
          [&](const InterruptD& x) { return streamDecl(m, d, x); },
          [&](const MMapD& x) { return streamDecl(m, d, x); },
          [&](const ForeignImpD& x) { return t_foreign_decl(m, d, x); },
          [&](const MFunD& x) { return t_mfun_decl(m, d, x); },
          [&](const FunD0& x) { return t_fun0_decl(m, x); },
          [&](const auto&) { return d; },
      },
      d->v);
}

Decls t_group_decls(TcM& m, bool verbose, const Decls& members) {
  // One member of another kind is enough to send the whole group, its functions included, down the
  // member-by-member path below.
  if (std::all_of(members.begin(), members.end(), isDefinition)) return t_fun_group(m, members);
  for (const DeclP& d : members)
    if (const UnionD* u = as<UnionD>(d)) tcExtendGlobalEnv(m, u->name, GlUnion{});
  // Results keep the members' order, since t_global_decls pairs typed[i] with unit[i].
  Decls out;
  for (const DeclP& d : members) out.push_back(t_global_decl(m, verbose, d));
  return out;
}

}  // namespace Typing
