#include "printer/lifted_marking.h"

#include "printer/fixed_types.h"
#include "printer/fun_types.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/type_ops.h"

namespace TrafosAux {

using namespace AbsSyn;
using namespace TypeDefs;
using TypeDefs::TypeP;

LiftedFcts::LiftedFcts(const std::vector<std::pair<std::string, TypeP>>& pairs) {
  types_.reserve(pairs.size());
  for (const auto& [name, t] : pairs) types_.emplace(name, t);
}

const TypeP* LiftedFcts::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::pair<DeclP, std::vector<std::pair<std::string, Typing::TypeScheme>>> markOnlyLiftedFcts(const Typing::TEnv& tenv,
                                                                                             const LiftedFcts& lifted,
                                                                                             const DeclP& decl) {
  if (!is<FunD, MFunD, FunD0>(decl)) return {noDecl(), {}};
  const std::string& name = nameofD(decl);
  const TypeP* t = lifted.find(name);
  if (!t) return {noDecl(), {}};
  const std::string liftedName = name + "_LIFTED";
  const Typing::TypeScheme* scheme = tenv.find(name);
  if (!scheme) orvo::fatal("PANIC: markOnlyLiftedFcts: unknown type for function '" + name + "'");
  TypeP type = mkArrowTy(argTypes(scheme->type), *t);
  auto mark = [&](const ExpP& body) { return setAFunProp(body, *t); };
  auto copy = [&]() -> DeclP {
    if (const FunD* f = as<FunD>(decl)) return mkDecl(FunD{liftedName, f->params, mark(f->body)});
    if (const MFunD* f = as<MFunD>(decl)) {
      std::vector<Clause> clauses;
      clauses.reserve(f->clauses.size());
      for (const auto& [patterns, body] : f->clauses) clauses.emplace_back(patterns, mark(body));
      return mkDecl(MFunD{liftedName, std::move(clauses)});
    }
    return mkDecl(FunD0{liftedName, mark(as<FunD0>(decl)->body)});
  };
  return {copy(), {{liftedName, Typing::TypeScheme{{}, type}}}};
}

namespace {

const TypeP& argumentAt(const std::vector<TypeP>& as, size_t i, const ExpP& e, const TypeP& ty) {
  if (as.size() <= i)
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: too few argument types in '" + ShowAnnot::ashow(e) + "' :: " + showTy(ty));
  return as[i];
}

std::optional<TypeP> fixIndexing(const ApE& ap, const ExpP& e, const TypeP& ty) {
  if (ap.args.empty() || !getAType(ap.args[0])) return std::nullopt;
  std::vector<TypeP> as = argTypes(ty);
  const TypeP& r = resType(ty);
  if (hasNoFreshTyVars(r)) {
    std::optional<int64_t> n = get_size(argumentAt(as, 1, e, ty));
    if (!n)
      orvo::fatal("PANIC: fixTypeOfBuiltinFct: no size annotation in index of '@' in expr '" + ShowAnnot::ashow(e));
    return mkArrowTy({mkSizedVectorTy(*n, r), intTy()}, r);
  }
  if (allHaveNoFreshTyVars(as)) return mkArrowTy(as, baseTy(argumentAt(as, 0, e, ty)));
  return std::nullopt;
}

std::optional<TypeP> fixVecdef(const ExpP& e, const TypeP& ty) {
  std::vector<TypeP> as = argTypes(ty);
  const TypeP& r = resType(ty);
  if (hasNoFreshTyVars(r))
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: vecdef: don't know how to fix polymorphic type " + showTy(ty) +
                " for expression " + ShowAnnot::ashow(e));
  const Tcon* v = asTcon(r);
  if (!v || v->tag.kind != TagKind::Tvector || v->args.size() != 2) return std::nullopt;
  const TypeP& generator = argumentAt(as, 1, e, ty);
  if (asTvar(v->args[0]))
    // The size position holds a variable, so the result names no size.
    orvo::fatal("PANIC: fixTypeOfBuiltinFct: no size annotation in result of 'vecdef' in expr '" + ShowAnnot::ashow(e) +
                " of type " + showTy(ty));
  return mkArrowTy(as, mkTcon(v->tag, {v->args[0], resType(generator)}));
}

}  // namespace

std::optional<TypeP> fixTypeOfBuiltinFct(const ExpP& e, const TypeP& ty) {
  if (hasNoFreshTyVars(ty)) return ty;
  const ApE* ap = as<ApE>(e);
  if (!ap) return std::nullopt;
  if (ap->name == "@" || ap->name == "nth") return fixIndexing(*ap, e, ty);
  if (ap->name == "vecdef") return fixVecdef(e, ty);
  return std::nullopt;
}

Exps patternComponents(const ExpP& p) {
  if (const TupleE* t = as<TupleE>(p)) return t->components;
  if (const ConstrE* c = as<ConstrE>(p); c && c->constr.compare(0, 2, "?T") == 0) return c->args;
  return {p};
}

std::vector<std::pair<Exps, ExpP>> bodyMatchPairs(const Body& body) {
  std::vector<std::pair<Exps, ExpP>> pairs;
  auto add = [&](const Matches& rules) {
    for (const auto& [pattern, result] : rules) pairs.emplace_back(patternComponents(pattern), result);
  };
  std::visit(
      [&](const auto& b) {
        add(b.rules);
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, RFairB>) add(b.rules2);
      },
      body);
  return pairs;
}

}  // namespace TrafosAux
