// Helpers of the generator tests: a builtin generated through the
// compiler's dispatch with fresh names counted from 1, and the source
// display of declarations.
#pragma once

#include <set>
#include <string>

#include "builtins/builtin_table.h"
#include "builtins/mk_builtin_fct.h"
#include "fixture.h"
#include "printer/show_annot.h"
#include "syntax/traversal.h"
#include "typing/global_decls.h"

namespace genterms {

using namespace builtinterms;

// The scheme the transformation state passes: the builtin's entry in the
// type environment, or the plain int for a name it lacks.
inline Typing::TypeScheme schemeOf(const std::string& name) {
  static const Typing::TEnv builtins = Typing::builtinTypeEnv(false);
  const Typing::TypeScheme* found = builtins.find(name);
  return found ? *found : Typing::TypeScheme{{}, intTy()};
}

inline AbsSyn::Decls generate(const std::string& name, const TypeP& instance) {
  return Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), name, schemeOf(name), instance);
}

// The declarations, one a line, annotations shown.
inline std::string declsText(const AbsSyn::Decls& ds) {
  std::string out;
  for (const AbsSyn::DeclP& d : ds) out += ShowAnnot::ashow(d) + "\n";
  return out;
}

// generate's declarations shown, fresh names counted from 1.
inline std::string generated(const std::string& name, const TypeP& instance) {
  orvo::resetFreshNameCountersForTests();
  return declsText(generate(name, instance));
}

// The canonical element shown, fresh names counted from 1.
inline std::string shownFresh(const std::function<AbsSyn::ExpP()>& make) {
  orvo::resetFreshNameCountersForTests();
  return ShowAnnot::ashow(make());
}

// The constructors built or matched and the functions applied (ApE and
// ApETC) in the declarations.
struct UsedNames {
  std::set<std::string> constructors, applied;
};
inline void collectUsed(const AbsSyn::ExpP& e, UsedNames& out) {
  if (const auto* c = AbsSyn::as<AbsSyn::ConstrE>(e)) out.constructors.insert(c->constr);
  if (const auto* a = AbsSyn::as<AbsSyn::ApE>(e)) out.applied.insert(a->name);
  if (const auto* a = AbsSyn::as<AbsSyn::ApETC>(e)) out.applied.insert(*a->name);
  AbsSyn::forEachChild(e, orvo::overloaded{[&](const AbsSyn::ExpP& x) { collectUsed(x, out); },
                                           [&](const AbsSyn::DeclP& d) {
                                             AbsSyn::forEachChild(d, [&](const AbsSyn::ExpP& x) { collectUsed(x, out); });
                                           }});
}
inline UsedNames usedNames(const AbsSyn::Decls& ds) {
  UsedNames out;
  for (const AbsSyn::DeclP& d : ds) AbsSyn::forEachChild(d, [&](const AbsSyn::ExpP& x) { collectUsed(x, out); });
  return out;
}

}  // namespace genterms
