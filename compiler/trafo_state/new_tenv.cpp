/*
 * Builds the environment as a chain of new values: transformedTEnv erases exception entries from
 * the incoming one, folds in through merged what mkTEnv yields for the declarations of ds, reduces
 * the constants' types, and has withSpecial add the listing entries. Erasing must come before
 * merging, because merged can keep an old entry in place of a new one. A listing entry carries its
 * names in the scheme's variable list, with int as its type.
 */
#include "trafo_state/new_tenv.h"

#include <set>
#include <vector>

#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/tenv_of_decl.h"

namespace TraMonad {

using namespace AbsSyn;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

std::string schemeText(const TypeScheme& s) {
  std::vector<std::string> vars;
  for (const TypeDefs::TName& v : s.vars) vars.push_back(TypeDefs::showTName(v));
  return orvo::showPair(orvo::showList(vars), TypeDefs::tyText(s.type));
}

// The small environment next merged into the running one.
TEnv merged(TEnv running, const TEnv& next) {
  // An entry that already lists names wins; one with an empty list gives way to y, even when y
  // lists nothing either. So ([], int) is replaced by a later ([A], t), while ([A], t) stays
  // against a later ([], int).
  next.forEach([&](const std::string& key, const TypeScheme& y) {
    const TypeScheme* x = running.find(key);
    if (!x) {
      running = running.insert(key, y);
      return;
    }
    const TypeScheme& kept = x->vars.empty() ? y : *x;
    orvo::debugTrace(
        [&] {
          return "==** key '" + key + "' with 2 possb values '" + schemeText(*x) + "' and '" + schemeText(y) +
                 "' using '" + schemeText(kept) + "'";
        },
        0);
    // The addresses tell which value was chosen; when it is *x, running already holds it.
    if (&kept == &y) running = running.insert(key, y);
  });
  return running;
}

template <class P>
std::vector<std::string> namesOf(const Decls& decls, P&& pred) {
  std::vector<std::string> out;
  for (const DeclP& d : decls)
    if (pred(d)) out.push_back(nameofD(d));
  return out;
}

// Oldest first, each name once.
std::vector<std::string> liftedNames(const PList<std::string>& newestFirst) {
  // The input is newest first, so it is walked from the back: [f, h, f, g] is read as g, f, h, f
  // and gives [g, f, h].
  std::vector<std::string> all = newestFirst.toVector(), out;
  std::set<std::string> seen;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (seen.insert(*it).second) out.push_back(*it);
  return out;
}

// An entry already present under key is returned as it is, and names is then ignored.
TEnv withSpecial(const TEnv& env, const std::string& key, const char* trace, const std::vector<std::string>& names) {
  if (env.find(key)) return env;
  orvo::debugTrace(
      [&] {
        std::vector<std::string> quoted;
        for (const std::string& n : names) quoted.push_back(orvo::showString(n));
        return trace + orvo::showList(quoted);
      },
      0);
  std::vector<TypeDefs::TName> vars;
  vars.reserve(names.size());
  for (const std::string& n : names) vars.push_back(TypeDefs::mkIdName(n));
  return env.insert(key, TypeScheme{std::move(vars), TypeDefs::mkTcon(TypeDefs::TagKind::Tint)});
}

}  // namespace

TEnv transformedTEnv(const TEnv& te, const Decls& decls, const Decls& ds, const PList<std::string>& lifted) {
  TEnv env = te;
  for (const DeclP& d : decls)
    if (const auto* x = as<ExnD>(d)) env = env.erase(x->name);
  // A raised builtin exception is a constructor of ?excns too.
  for (const DeclP& d : ds)
    if (const auto* u = as<UnionD>(d); u && u->name == "?excns")
      for (const AbsSyn::Constr& c : u->constrs) env = env.erase(c.name);
  orvo::debugTrace(
      [&] {
        std::string out = "@@@@@ ds to run mkTEnv on :";
        for (const DeclP& d : ds) out += ShowAnnot::show(d);
        return out;
      },
      0);
  // Going backwards lets the later declaration win where entries list names, and the earlier one
  // where they list none: of two signatures of f, the first one's type ends up in env, unless te's
  // entry for f lists names.
  for (auto it = ds.rbegin(); it != ds.rend(); ++it) env = merged(env, mkTEnv(*it));
  std::vector<std::string> constants = namesOf(decls, [](const DeclP& d) { return is<ConstantD>(d); });
  // Comes after the merging, so a type brought in by ds is reduced too; a constant without an
  // entry is passed over.
  for (const std::string& c : constants)
    if (const TypeScheme* s = env.find(c)) env = env.insert(c, TypeScheme{s->vars, TrafosAux::redTy(s->type)});
  env = withSpecial(env, "CONSTANTS", "== adding top-level CONSTANTS to TEnv: ", constants);
  env = withSpecial(env, "GLOBALS", "== adding top-level fcts GLOBALS to TEnv: ",
                    namesOf(decls, [](const DeclP& d) { return is<FunD, MFunD>(d); }));
  env = withSpecial(env, "BOXES", "== adding top-level BOXES to TEnv: ", namesOf(decls, isBoxD));
  // Only a program that imports functions has the entry.
  std::vector<std::string> imports;
  for (const DeclP& d : decls)
    if (const auto* f = as<ForeignImpD>(d)) imports.push_back(f->name);
  if (!imports.empty()) env = withSpecial(env, "FOREIGN_FCTS", "== adding FOREIGN_FCTS to TEnv: ", imports);
  return withSpecial(env, "LIFTED_FCTS", "== adding LIFTED_FCTS to TEnv: ", liftedNames(lifted));
}

}  // namespace TraMonad
