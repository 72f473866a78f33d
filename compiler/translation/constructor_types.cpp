/*
 * Finds the argument types of a constructor in the type environment, and joins two cases over one
 * variable. getConstructorTypes makes two lookups: the vars of the data type's entry serve as its
 * list of constructors, and the constructor's own entry gives the arrow whose arguments are
 * wanted. atApplication then puts the type arguments of the application in place of the union's
 * parameters.
 */
#include "translation/constructor_types.h"

#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/subst.h"
#include "syntax/type_text.h"

namespace Trafos {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// A named data type stands under its name (a parameterised one too), any
// other type under its text.
std::string entryKey(const TypeP& d) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(d);
  return c && c->tag.kind == TypeDefs::TagKind::Tdata ? c->tag.name : TypeDefs::tyText(d);
}

// The argument types of a constructor of type ctor at the application's
// type t: a parameterised union's parameters take t's arguments.
std::vector<TypeP> atApplication(std::vector<TypeP> args, const TypeP& ctor, const TypeP& t) {
  const TypeDefs::Tcon* own = TypeDefs::asTcon(TrafosAux::finalResultTy(ctor));
  const TypeDefs::Tcon* at = TypeDefs::asTcon(t);
  if (!own || !at || own->tag.kind != TypeDefs::TagKind::Tdata || !(own->tag == at->tag) ||
      own->args.size() != at->args.size())
    return args;
  TypeDefs::TSubst s;
  for (size_t i = 0; i < own->args.size(); ++i)
    if (const TypeDefs::Tvar* v = TypeDefs::asTvar(own->args[i])) s = s.insert(v->name, at->args[i]);
  for (TypeP& a : args) a = TypeDefs::applySubst(s, a);
  return args;
}

// Null for an expression that is no case and for a case over anything but an identifier, so one
// test by the caller covers both.
const IdE* caseVariable(const ExpP& e) {
  const auto* c = as<CaseE>(e);
  return c ? as<IdE>(c->scrutinee) : nullptr;
}

}  // namespace

std::vector<TypeP> getConstructorTypes(const Typing::TEnv& env, const std::string& c, const TypeP& t) {
  // The entry is sought under the reduced and normalised type, but atApplication gets t as passed.
  // A t whose tag differs from that of the constructor's result therefore leaves the argument
  // types at their parameters.
  TypeP d = TrafosAux::normaliseGeneratedTy(TrafosAux::redTy(t));
  const Typing::TypeScheme* typeEntry = env.find(entryKey(d));
  if (!typeEntry)
    orvo::fatal("PANIC: getConstructorTypes: no constructors found for type '" + TypeDefs::tyText(d) +
                "' (unreduced type was '" + TrafosAux::showTy(t) + "'); supposed to be type of constructor '" + c +
                "'");
  std::vector<TypeP> out;
  for (const TypeDefs::TName& name : typeEntry->vars) {
    // A numbered name is never a constructor's.
    const auto* id = std::get_if<TypeDefs::Id>(&name);
    if (!id || id->name != c) continue;
    const Typing::TypeScheme* constrEntry = env.find(c);
    if (!constrEntry) orvo::fatal("PANIC: getConstructorTypes: unknown type for constructor " + c);
    std::vector<TypeP> args = atApplication(TrafosAux::argTypes(constrEntry->type), constrEntry->type, t);
    out.insert(out.end(), args.begin(), args.end());
  }
  // Empty both for a constructor without arguments and for one the type does not list. Callers
  // tell them apart by comparing the size with the number of arguments they hold.
  return out;
}

std::optional<ExpP> mergeCasesShallow(const ExpP& e1, const ExpP& e2) {
  const IdE* x1 = caseVariable(e1);
  const IdE* x2 = caseVariable(e2);
  if (!x1 || !x2 || x1->name != x2->name)
    orvo::fatal("mergeCasesShallow: trying to merge 2 non-Case Exps:\n " + ShowAnnot::ashow(e1) + "\n " +
                ShowAnnot::ashow(e2));
  const auto& c1 = std::get<CaseE>(e1->v);
  Matches rules = c1.rules;
  const Matches& more = std::get<CaseE>(e2->v).rules;
  // The rules are joined end to end and not compared, so two alternatives with the same pattern
  // both stay.
  rules.insert(rules.end(), more.begin(), more.end());
  return mkExp(CaseE{c1.scrutinee, std::move(rules)}, e1->annots);
}

}  // namespace Trafos
