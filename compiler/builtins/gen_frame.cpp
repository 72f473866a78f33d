/*
 * Provides the common path of the generators: the polymorphic type is chosen, unified with the
 * instance type and put under the resulting substitution, and a finished body is paired with its
 * type declaration. The two environments that unification reads are built at their first use and
 * shared by later calls.
 */
#include "builtins/gen_frame.h"

#include "builtins/unify_light.h"
#include "printer/fun_types.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/prim_env.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "typing/global_decls.h"

namespace Builtins {

using TypeDefs::TypeP;

const Typing::TEnv& genTypeEnv() {
  static const Typing::TEnv env = [] {
    orvo::TypeEntries entries = orvo::primEnvB(false);
    const orvo::TypeEntries& aux = orvo::primAuxFcts();
    entries.insert(entries.end(), aux.begin(), aux.end());
    return orvo::envFromList(entries);
  }();
  return env;
}

const Typing::GlobalEnv& genGlobalEnv() {
  static const Typing::GlobalEnv env = Typing::builtinTypeEnv2(false);
  return env;
}

TypeP polyType(const std::string& name, const Typing::TypeScheme& scheme) {
  // Plain int marks a name that came without a scheme. A name that genTypeEnv does not know either
  // falls through and keeps int.
  if (*scheme.type == *TypeDefs::intTy())
    if (const Typing::TypeScheme* helper = genTypeEnv().find(name)) return helper->type;
  return scheme.type;
}

Instantiated instantiate(const std::string& name, const TypeP& poly, const TypeP& instance, PolyTrace trace) {
  if (trace == PolyTrace::TryingToUnify)
    orvo::debugTrace([&] { return "..%+ " + name + ": trying to unify with poly type " + TrafosAux::showTy(poly); }, 0);
  TypeDefs::TSubst subst = unify_light(genTypeEnv(), genGlobalEnv(), poly, instance);
  // This has to come before the return, which moves subst away.
  TypeP type = TypeDefs::applySubst(subst, poly);
  return {std::move(subst), std::move(type)};
}

// The supply holds just the base and no counter, so drawing a name can be const; the numbering is
// left to mkGenName.
std::string NameSupply::next() const { return orvo::mkGenName(base_); }

std::vector<std::string> NameSupply::next(size_t count) const {
  std::vector<std::string> names;
  names.reserve(count);
  for (size_t i = 0; i < count; ++i) names.push_back(next());
  return names;
}

AbsSyn::Annots typed(const TypeP& t) { return AbsSyn::setAType(AbsSyn::Annots(), t); }

TypeP argAt(const std::string& builtin, const TypeP& instance, size_t k) {
  std::vector<TypeP> args = TrafosAux::argTypes(instance);
  // Zero needs its own test: k is unsigned, so k - 1 would wrap round to a huge index. With two
  // arguments, k may be 1 or 2.
  if (k == 0 || k > args.size())
    orvo::fatal("PANIC: mkBuiltinFct: " + builtin + ": instance type " + TrafosAux::showTy(instance) +
                " has no argument " + std::to_string(k));
  return args[k - 1];
}

AbsSyn::Decls funDecls(const std::string& name, const TypeP& type, AbsSyn::Exps params, AbsSyn::ExpP body) {
  return {AbsSyn::mkDecl(AbsSyn::FunTypeD{name, TrafosAux::type2atype(type)}),
          AbsSyn::mkDecl(AbsSyn::FunD{name, std::move(params), std::move(body)})};
}

}  // namespace Builtins
