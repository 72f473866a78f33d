// The lifted copies of functions and the rules of box bodies.
#include "printer/lifted_marking.h"

#include "printer/fun_types.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace TrafosAux {

using namespace AbsSyn;

LiftedTypes liftedTypes(const std::vector<std::pair<std::string, TypeDefs::TypeP>>& lifted) {
  LiftedTypes out;
  out.reserve(lifted.size());
  // emplace leaves an existing entry alone, which is why the first of two pairs for one name
  // counts.
  for (const auto& [name, type] : lifted) out.emplace(name, type);
  return out;
}

// The name is looked up first in lifted and only then in tenv, so a function that is not to be
// lifted needs no known type, while one that is to be lifted must have one.
std::pair<DeclP, std::vector<std::pair<std::string, Typing::TypeScheme>>> markOnlyLiftedFcts(const Typing::TEnv& tenv,
                                                                                             const LiftedTypes& lifted,
                                                                                             const DeclP& decl) {
  // Points into decl, which outlives its use here; null stands for a declaration that is not a
  // function.
  const std::string* function =
      std::visit(orvo::overloaded{[](const FunD& f) { return &f.name; }, [](const MFunD& f) { return &f.name; },
                                  [](const FunD0& f) { return &f.name; },
                                  [](const auto&) -> const std::string* { return nullptr; }},
                 decl->v);
  if (!function) return {noDecl(), {}};
  const std::string& name = *function;
  const auto found = lifted.find(name);
  if (found == lifted.end()) return {noDecl(), {}};
  const TypeDefs::TypeP& t = found->second;
  const Typing::TypeScheme* scheme = tenv.find(name);
  if (!scheme) orvo::fatal("PANIC: markOnlyLiftedFcts: unknown type for function '" + name + "'");
  std::string liftedName = name + "_LIFTED";
  // topLevelFunction reads this property back with getAFunProp to print a function as "(lifted)".
  const auto mark = [&](const ExpP& body) { return setAFunProp(body, t); };
  const auto copy = [&] {
    if (const auto* f = as<FunD>(decl)) return mkDecl(FunD{liftedName, f->params, mark(f->body)});
    if (const auto* m = as<MFunD>(decl)) {
      std::vector<Clause> clauses;
      clauses.reserve(m->clauses.size());
      for (const Clause& c : m->clauses) clauses.emplace_back(c.first, mark(c.second));
      return mkDecl(MFunD{liftedName, std::move(clauses)});
    }
    // The get cannot fail: function is non-null only for three forms, and the other two have
    // returned above.
    return mkDecl(FunD0{liftedName, mark(std::get<FunD0>(decl->v).body)});
  };
  // Must run before liftedName is moved into the entry below, because copy reads it.
  DeclP made = copy();
  std::vector<std::pair<std::string, Typing::TypeScheme>> entry;
  // The empty quantifier list makes the scheme monomorphic. A function of type a -> b -> c with
  // lifted result t gets a -> b -> t.
  entry.emplace_back(std::move(liftedName), Typing::TypeScheme{{}, TypeDefs::mkArrowTy(argTypes(scheme->type), t)});
  return {std::move(made), std::move(entry)};
}

Exps patternComponents(const ExpP& p) {
  if (const auto* t = as<TupleE>(p)) return t->components;
  if (const auto* c = as<ConstrE>(p); c && c->constr.starts_with("?T")) return c->args;
  return {p};
}

// Each rule becomes one clause: two rules in the first list and one in rules2 give three clauses
// in that order, with nothing to show where the second list begins.
std::vector<Clause> bodyMatchPairs(const Body& body) {
  std::vector<Clause> out;
  const auto add = [&](const Matches& rules) {
    for (const Match& r : rules) out.emplace_back(patternComponents(r.first), r.second);
  };
  std::visit([&](const auto& b) { add(b.rules); }, body);
  if (const auto* semiFair = std::get_if<RFairB>(&body)) add(semiFair->rules2);
  return out;
}

}  // namespace TrafosAux
