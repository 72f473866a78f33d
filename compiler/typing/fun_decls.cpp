#include "typing/fun_decls.h"

#include <algorithm>

#include "frontend/decl_utils.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/one_of.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/traversal.h"
#include "syntax/type_text.h"
#include "typing/decl_kinds.h"
#include "typing/finish_types.h"
#include "typing/fun_alts.h"
#include "typing/hm_pat.h"
#include "typing/location.h"
#include "typing/schemes.h"
#include "typing/tc.h"
#include "typing/tc_display.h"
#include "typing/type_of.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TName;
using TypeDefs::TypeP;

namespace {

// How a definition was checked: its traces, how its type is generalised and
// what an earlier entry of another kind stops with.
enum class Form { Recursive, NonRecursive, Expression };

std::string clauseLocation(const MFunD& f) { return f.clauses.empty() ? "??" : getALex(f.clauses.front().second); }

void trace(Form form, const char* tag, const std::string& name, const TypeP& t) {
  orvo::debugTrace(
      [&] {
        const std::string head = form == Form::Recursive      ? std::string("MFunD (rec)") + tag + " :"
                                 : form == Form::NonRecursive ? std::string("MFunD (non-rec) ")
                                                              : std::string();
        return head + name + " :: " + TypeDefs::tyText(t);
      },
      0);
}

// Enters the name's final scheme. An earlier GlFun0 entry (a signature, a
// foreign import, an earlier definition) holds a declared type, which the
// inferred one must match; declared, when given, is its scheme, else the
// name's current entry is. Any other earlier kind is a redeclaration.
void settle(TcM& m, Form form, const std::string& name, const TypeP& inferred, const std::optional<GlobalKind>& prior,
            const std::optional<TypeScheme>& declared, const std::string& location, const std::vector<TName>& envVars) {
  auto scheme = [&](const TypeP& t) {
    return form == Form::Expression ? generaliseOver(t, envVars) : generaliseAll(t);
  };
  if (form == Form::Recursive) trace(form, "", name, inferred);
  if (!prior) {
    trace(form, "N", name, inferred);
    tcExtendTypeEnv(m, name, scheme(inferred));
    return;
  }
  if (!std::holds_alternative<GlFun0>(*prior)) {
    if (form == Form::Expression)
      orvo::fatal("PANIC: t_global_decl: unexpected GlEntry in global env for FunD0 of " + name + ": " +
                  showGlobalKind(*prior));
    orvo::fatal("\"function \"" + name + " redeclared/built-in?");
  }
  if (declared) tcExtendTypeEnv(m, name, *declared);
  const TypeP inst = hm_patt(m, name);
  tcLocated(location);
  matchDeclared(m, inferred, inst);
  const TypeP ty = applyCurrentSubst(m, inst);
  trace(form, "J", name, ty);
  tcExtendTypeEnv(m, name, scheme(ty));
}

// A fresh instance of the name's declared type (its signature, a foreign
// import, an earlier definition), which its clauses' parameters start from.
std::optional<TypeP> declaredInstance(TcM& m, const std::string& name) {
  const std::optional<GlobalKind> prior = tcQuery2(m, name);
  if (!prior || !std::holds_alternative<GlFun0>(*prior) || !tcLookupMaybe(m, name)) return std::nullopt;
  return hm_patt(m, name);
}

bool mayUse(const ExpP& e, const std::string& name);

bool anyChildMayUse(const ExpP& e, const std::string& name) {
  bool found = false;
  forEachChild(e, [&](const ExpP& c) { found = found || mayUse(c, name); });
  return found;
}

// Whether the name stands anywhere in e as an identifier or as the name of
// an application or as-pattern, or e holds local declarations: true wherever
// the free names of e hold the name, and found without building them.
bool mayUse(const ExpP& e, const std::string& name) {
  return std::visit(orvo::overloaded{
                        [&](const IdE& x) { return x.name == name; },
                        [&](const orvo::OneOf<ApE, AsE> auto& x) { return x.name == name || anyChildMayUse(e, name); },
                        [&](const ApETC& x) { return *x.name == name || anyChildMayUse(e, name); },
                        [](const orvo::OneOf<LetE, GLetE> auto&) { return true; },
                        [&](const auto&) { return anyChildMayUse(e, name); },
                    },
                    e->v);
}

bool callsItself(const MFunD& f) {
  // Most functions never name themselves: the names used are built only
  // when a body may hold the function's own.
  if (std::none_of(f.clauses.begin(), f.clauses.end(), [&](const Clause& c) { return mayUse(c.second, f.name); }))
    return false;
  const Names used = astDeclQuery(f.clauses);
  return std::find(used.begin(), used.end(), f.name) != used.end();
}

DeclP recursiveFun(TcM& m, const MFunD& f, int64_t arity) {
  const std::optional<TypeP> params = declaredInstance(m, f.name);
  const TypeP tv = tcFreshTvar(m);
  const std::optional<TypeScheme> entry = tcLookupMaybe(m, f.name);
  const std::optional<GlobalKind> prior = tcQuery2(m, f.name);
  // A declared type is what the clauses' own calls see.
  const bool declared = entry && prior && std::holds_alternative<GlFun0>(*prior);
  if ((orvo::hacksSwitch(true) && entry) || declared)
    unify(m, entry->type, tv);
  else
    tcExtendTypeEnv(m, f.name, TypeScheme{{}, tv});
  tcExtendGlobalEnv(m, f.name, GlFun{arity});
  auto [t1, clauses] = tcFunAlts(m, f.clauses, params);
  tcLocated(clauseLocation(f));
  unify(m, tv, t1);
  const TypeP ty = applyCurrentSubst(m, tv);
  tcExtendTypeEnv(m, f.name, generaliseAll(ty));
  settle(m, Form::Recursive, f.name, ty, prior, declared ? entry : std::nullopt, clauseLocation(f), {});
  return mkDecl(MFunD{f.name, std::move(clauses)});
}

std::vector<Clause> finishedClauses(TcM& m, std::vector<Clause> clauses) {
  for (auto& [pats, body] : clauses) {
    body = finishExpTypes(m, body);
    for (ExpP& p : pats) p = finishExpTypes(m, p);
  }
  return clauses;
}

DeclP nonRecursiveFun(TcM& m, const MFunD& f, int64_t arity) {
  auto [t1, clauses] = tcFunAlts(m, f.clauses, declaredInstance(m, f.name));
  settle(m, Form::NonRecursive, f.name, t1, tcQuery2(m, f.name), std::nullopt, clauseLocation(f), {});
  std::vector<Clause> finished = finishedClauses(m, std::move(clauses));
  tcExtendGlobalEnv(m, f.name, GlFun{arity});
  return mkDecl(MFunD{f.name, std::move(finished)});
}

// A definition of a group while it is checked: its name, its fresh type and
// what its name stood for before the group.
struct Member {
  std::string name;
  TypeP type;
  std::optional<GlobalKind> prior;
  std::optional<TypeScheme> declared;
};

// The name and defining expression of an expression definition or constant.
std::optional<std::pair<std::string, ExpP>> expressionDef(const DeclP& d) {
  if (const FunD0* f = as<FunD0>(d)) return std::pair{f->name, f->body};
  if (const ConstantD* c = as<ConstantD>(d)) return std::pair{c->name, c->value};
  return std::nullopt;
}

}  // namespace

DeclP t_mfun_decl(TcM& m, const DeclP& d, const MFunD& f) {
  const int64_t arity = declArity(d);
  return callsItself(f) ? recursiveFun(m, f, arity) : nonRecursiveFun(m, f, arity);
}

DeclP t_fun0_decl(TcM& m, const FunD0& f) {
  ExpP e = tc(m, f.body);
  const TypeP ty = applyCurrentSubst(m, typeOf(e));
  // Without variables in the type there is nothing to generalise; the
  // declared type it is checked against then has none either.
  const std::vector<TName> env = generalisable(ty).empty() ? std::vector<TName>{} : tcInstantiate(m);
  settle(m, Form::Expression, f.name, ty, tcQuery2(m, f.name), std::nullopt, getALex(f.body), env);
  tcExtendGlobalEnv(m, f.name, GlFun0{});
  return mkDecl(FunD0{f.name, finishExpTypes(m, e)});
}

Decls t_fun_group(TcM& m, const Decls& members) {
  const bool expressions = std::any_of(members.begin(), members.end(), [](const DeclP& d) { return !as<MFunD>(d); });
  const std::vector<TName> envVars = expressions ? tcInstantiate(m) : std::vector<TName>{};
  std::vector<Member> entered;
  std::vector<std::optional<TypeP>> params;
  for (const DeclP& d : members) {
    const MFunD* f = as<MFunD>(d);
    const std::string name = f ? f->name : expressionDef(d)->first;
    params.push_back(f ? declaredInstance(m, name) : std::nullopt);
    entered.push_back({name, tcFreshTvar(m), tcQuery2(m, name), tcLookupMaybe(m, name)});
    const Member& x = entered.back();
    if (x.declared && x.prior && std::holds_alternative<GlFun0>(*x.prior)) unify(m, x.declared->type, x.type);
    tcExtendTypeEnv(m, name, TypeScheme{{}, entered.back().type});
    if (f)
      tcExtendGlobalEnv(m, name, GlFun{declArity(d)});
    else
      tcExtendGlobalEnv(m, name, GlFun0{});
  }

  Decls typed;
  for (size_t i = 0; i < members.size(); ++i) {
    if (const MFunD* f = as<MFunD>(members[i])) {
      auto [t1, clauses] = tcFunAlts(m, f->clauses, params[i]);
      tcLocated(clauseLocation(*f));
      unify(m, entered[i].type, t1);
      typed.push_back(mkDecl(MFunD{f->name, std::move(clauses)}));
    } else {
      const ExpP body = expressionDef(members[i])->second;
      ExpP e = tc(m, body);
      tcLocated(getALex(body));
      unify(m, entered[i].type, typeOf(e));
      typed.push_back(as<ConstantD>(members[i]) ? mkDecl(ConstantD{entered[i].name, e})
                                                : mkDecl(FunD0{entered[i].name, e}));
    }
  }

  const std::vector<TName> env = freeUnderSubst(m, envVars);
  for (size_t i = 0; i < members.size(); ++i) {
    const Member& x = entered[i];
    const MFunD* f = as<MFunD>(members[i]);
    const std::string location = f ? clauseLocation(*f) : getALex(expressionDef(members[i])->second);
    settle(m, f ? Form::Recursive : Form::Expression, x.name, applyCurrentSubst(m, x.type), x.prior, x.declared,
           location, env);
    if (f) continue;
    const auto [name, e] = *expressionDef(typed[i]);
    typed[i] = as<ConstantD>(typed[i]) ? mkDecl(ConstantD{name, finishExpTypes(m, e)})
                                       : mkDecl(FunD0{name, finishExpTypes(m, e)});
  }
  return typed;
}

}  // namespace Typing
