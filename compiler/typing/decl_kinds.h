// The typings of the top-level declaration kinds that the dispatch of
// t_global_decl hands each declaration to. Each enters what later
// declarations need to know of its name and gives back the declaration with
// its types recorded.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// A box: name -> GlBox of its typed wires, and its box type.
AbsSyn::DeclP t_box_decl(TcM& m, const AbsSyn::BoxD& box);
// The links of a box's wiring, and a box's initial wire values.
AbsSyn::DeclP t_wire_decl(TcM& m, const AbsSyn::WireD& wire);
AbsSyn::DeclP t_initial_decl(TcM& m, const AbsSyn::InitialD& initial);

AbsSyn::DeclP t_exn_decl(TcM& m, const AbsSyn::DeclP& d, const AbsSyn::ExnD& exn);
AbsSyn::DeclP t_expr_decl(TcM& m, const AbsSyn::ExprD& expr);
// A signature, checked against the type its function was given, if any.
AbsSyn::DeclP t_funtype_decl(TcM& m, const AbsSyn::DeclP& d, const AbsSyn::FunTypeD& sig);
// A data type: its name and constructors.
AbsSyn::DeclP t_union_decl(TcM& m, const AbsSyn::DeclP& d, const AbsSyn::UnionD& u);
// A foreign function, taken at its written type.
AbsSyn::DeclP t_foreign_decl(TcM& m, const AbsSyn::DeclP& d, const AbsSyn::ForeignImpD& f);

// A function of clauses, and a name defined by one expression.
AbsSyn::DeclP t_mfun_decl(TcM& m, const AbsSyn::DeclP& d, const AbsSyn::MFunD& f);
AbsSyn::DeclP t_fun0_decl(TcM& m, const AbsSyn::FunD0& f);

}  // namespace Typing
