/*
 * Each function here types one small kind of top-level declaration by converting its written types
 * and entering names in two places: the type environment, which holds the scheme, and the global
 * environment, which holds the kind of thing the name is. Other rules consult both, so the entries
 * have to agree. A signature is the one case that depends on what came before, as it either
 * introduces its name or refines the type the name already has.
 */
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "typing/convtype.h"
#include "typing/decl_kinds.h"
#include "typing/hm_pat.h"
#include "typing/schemes.h"
#include "typing/tc.h"
#include "typing/type_of.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

void trace(const std::string& name, const TypeP& t, const char* suffix) {
  orvo::debugTrace([&] { return name + " :: " + TypeDefs::tyText(t) + suffix; }, 0);
}

}  // namespace

DeclP t_exn_decl(TcM& m, const DeclP& d, const ExnD& exn) {
  TypeP ty = convtype(m, exn.argType);
  // A handler's code cannot tell the values of such a payload apart.
  if (!TypeDefs::tyVars(ty).empty())
    orvo::fatal("exception " + orvo::showString(exn.name) +
                " carries a value whose type has type variables, which cannot be compiled: " + TypeDefs::tyText(ty));
  // The entry holds the type of the carried value, not a function type: raise unifies it directly
  // with the type of its argument.
  tcExtendTypeEnv(m, exn.name, TypeScheme{{}, ty});
  tcExtendGlobalEnv(m, exn.name, GlExn{});
  orvo::debugTrace([&] { return "exception " + exn.name + " :: " + TypeDefs::tyText(ty); }, 0);
  return d;
}

DeclP t_expr_decl(TcM& m, const ExprD& expr) {
  ExpP e = tc(m, expr.exp);
  orvo::debugTrace([&] { return "expression :: " + TypeDefs::tyText(typeOf(e)); }, 0);
  return mkDecl(ExprD{e});
}

DeclP t_funtype_decl(TcM& m, const DeclP& d, const FunTypeD& sig) {
  // Asked before anything is entered, since the answer decides between introducing the name and
  // refining it.
  const bool known = tcQuery2(m, sig.name).has_value();
  // Fresh variables are free nowhere else, so all of them are quantified.
  const TypeP ty = renamedApart(m, convtype(m, sig.type));
  if (!known) {
    tcExtendTypeEnv(m, sig.name, generaliseAll(ty));
    tcExtendGlobalEnv(m, sig.name, GlFun0{});
    trace(sig.name, ty, "(non-GLOBAL)");
    return d;
  }
  TypeP inst = hm_patt(m, sig.name);
  // The match works on an instance of the known scheme and may narrow it: with a -> a known and
  // Int -> Int declared, the instance becomes Int -> Int, which is what gets entered.
  matchDeclared(m, inst, ty);
  TypeP refined = applyCurrentSubst(m, inst);
  tcSetField5(m, sig.name);
  // The refined type can share variables with the environment, and those must not be quantified,
  // so generaliseAll would be too generous here.
  tcExtendTypeEnv(m, sig.name, generaliseInEnv(m, refined));
  trace(sig.name, refined, "(GLOBAL)");
  return d;
}

DeclP t_union_decl(TcM& m, const DeclP& d, const UnionD& u) {
  tcExtendGlobalEnv(m, u.name, GlUnion{});
  std::vector<TypeDefs::TName> params;
  std::vector<TypeP> paramTys;
  // The same variable names are quantified in the schemes and used as the arguments of the data
  // type, in declaration order, so an instance renames both together.
  for (const std::string& p : u.params) {
    params.push_back(TypeDefs::mkIdName(p));
    paramTys.push_back(TypeDefs::mkTvar(params.back()));
  }
  const TypeP data = TypeDefs::mkTcon(TypeDefs::mkTdata(u.name), paramTys);
  std::vector<std::pair<std::string, std::vector<TypeP>>> constrs;
  for (const Constr& c : u.constrs) {
    std::vector<TypeP> args;
    for (const AbsSyn::TypeP& t : c.args) args.push_back(convtype(m, t));
    constrs.emplace_back(c.name, std::move(args));
  }
  // Nullary constructors first, so that one with arguments wins a shared name.
  for (bool nullary : {true, false})
    for (const auto& [name, args] : constrs) {
      // The environments are extended in two passes, and an entry made in the second replaces one
      // of the same name from the first.
      if (args.empty() != nullary) continue;
      std::vector<TypeP> tuple{data};
      tuple.insert(tuple.end(), args.begin(), args.end());
      // A constructor C of T a with arguments a and Int is entered as a -> Int -> T a for
      // expressions, and under "#C" as the tuple (T a, a, Int), which patterns take apart by
      // position.
      tcExtendTypeEnv(m, name, TypeScheme{params, TypeDefs::mkArrowTy(args, data)});
      tcExtendTypeEnv(m, "#" + name, TypeScheme{params, TypeDefs::mkTupleTy(std::move(tuple))});
      // The number of arguments decides later whether the bare name is a complete value: 0 is, 2
      // is not.
      tcExtendGlobalEnv(m, name, GlCons{static_cast<int64_t>(args.size())});
    }
  return d;
}

DeclP t_foreign_decl(TcM& m, const DeclP& d, const ForeignImpD& f) {
  const TypeP t = convtype(m, f.type);
  // Nothing is inferred for a foreign name, so its written type is taken as it stands.
  tcExtendTypeEnv(m, f.name, generaliseInEnv(m, t));
  tcExtendGlobalEnv(m, f.name, GlFun0{});
  orvo::debugTrace([&] { return "ffi " + f.name + " :: " + TypeDefs::tyText(t); }, 0);
  return d;
}

}  // namespace Typing
