/*
 * Collects the names that expressions use by a mutually recursive walk. addNames appends names in
 * visiting order and hands each form that binds names to a helper: clauseUses for function
 * clauses, caseFreeNames for alternatives, letNames for lets. These start a fresh list for the
 * inner scope, strip its bound names through freeOf and append the rest, so a binding never hides
 * a use outside its scope.
 */
#include "frontend/decl_utils.h"

#include <unordered_set>

#include "syntax/fatal.h"
#include "syntax/one_of.h"
#include "syntax/traversal.h"

namespace AbsSyn {

namespace {

using orvo::OneOf;

void addNames(const ExpP& e, Names& out);

// The name an application or as-pattern carries (a tail call holds its own
// apart).
const std::string& nameText(const std::string& name) { return name; }
const std::string& nameText(const orvo::Rc<std::string>& name) { return *name; }

void addAll(const Exps& es, Names& out) {
  for (const ExpP& e : es) addNames(e, out);
}

void append(Names& out, const Names& more) { out.insert(out.end(), more.begin(), more.end()); }

// distinct(used) minus bound: the first occurrence of each used name that no
// bound name equals.
Names freeOf(const Names& used, const Names& bound) {
  // The set starts with the bound names and then also records each name put out, so one insert
  // tests both conditions: used x, y, x, z with y bound gives x, z.
  std::unordered_set<std::string> skip(bound.begin(), bound.end());
  Names out;
  for (const std::string& n : used)
    if (skip.insert(n).second) out.push_back(n);
  return out;
}

Names clauseUses(const Exps& patterns, const ExpP& body) {
  Names bound;
  // Patterns go through the same walk as bodies, so the name of an application inside a pattern
  // counts as bound too.
  addAll(patterns, bound);
  return freeOf(expNames(body), bound);
}

// The names that the declarations of a let use in their own bodies.
void addDeclUses(const DeclP& d, Names& out) {
  if (const auto* f = as<FunD>(d)) {
    append(out, clauseUses(f->params, f->body));
  } else if (const auto* m = as<MFunD>(d)) {
    append(out, astDeclQuery(m->clauses));
  } else if (const auto* f0 = as<FunD0>(d)) {
    addNames(f0->body, out);
  }
}

// distinct(body names, then the declarations' names) minus the declared names.
Names letNames(const Decls& ds, const ExpP& body) {
  // Declared names are removed only after all uses are gathered, so recursive and forward
  // references drop out. With f x = g x y and g z = f z, the body f a gives f, a, g, y, f, which
  // leaves a, y.
  Names used = expNames(body);
  Names declared;
  for (const DeclP& d : ds) {
    addDeclUses(d, used);
    if (auto n = declName(d)) declared.push_back(*n);
  }
  return freeOf(used, declared);
}

// Outside the visit's template branches, so that the traversal is made once.
void addChildNames(const ExpP& e, Names& out) {
  forEachChild(e, [&](const ExpP& c) { addNames(c, out); });
}

void addNames(const ExpP& e, Names& out) {
  std::visit(orvo::overloaded{
                 [&](const IdE& x) { out.push_back(x.name); },
                 [&](const OneOf<ApE, ApETC, AsE> auto& x) {
                   // The name goes in ahead of those of the children, which fixes the order
                   // callers see.
                   out.push_back(nameText(x.name));
                   addChildNames(e, out);
                 },
                 [&](const CaseE& x) {
                   // The scrutinee lies outside the alternatives' scope, so its names are added
                   // unfiltered.
                   addNames(x.scrutinee, out);
                   append(out, caseFreeNames(x.rules));
                 },
                 [&](const FnE& x) { append(out, astDeclQuery(x.clauses)); },
                 [&](const OneOf<LetE, GLetE> auto& x) { append(out, letNames(x.decls, x.body)); },
                 [&](const auto&) { addChildNames(e, out); },
             },
             e->v);
}

}  // namespace

int64_t declArity(const DeclP& d) {
  if (const auto* f = as<FunD>(d)) return static_cast<int64_t>(f->params.size());
  // An MFunD without clauses has no first clause to measure and falls through to the fatal error.
  if (const auto* m = as<MFunD>(d); m && !m->clauses.empty())
    return static_cast<int64_t>(m->clauses.front().first.size());
  orvo::fatal("arity of unknow declaration");
}

Names astDeclQuery(const std::vector<Clause>& clauses) {
  Names out;
  for (const auto& [patterns, body] : clauses) append(out, clauseUses(patterns, body));
  return out;
}

std::optional<std::string> declName(const DeclP& d) {
  return std::visit(orvo::overloaded{
                        [](const BoxD& x) -> std::optional<std::string> { return x.name; },
                        [](const FunD& x) -> std::optional<std::string> { return x.name; },
                        [](const MFunD& x) -> std::optional<std::string> { return x.name; },
                        [](const FunD0& x) -> std::optional<std::string> { return x.name; },
                        [](const auto&) -> std::optional<std::string> { return std::nullopt; },
                    },
                    d->v);
}

Names expNames(const ExpP& e) {
  Names out;
  addNames(e, out);
  return out;
}

Names caseFreeNames(const Matches& alts) {
  Names out;
  // Filtering per alternative keeps a name bound in one pattern free in another: with alternatives
  // x -> y and y -> x, the result is y, x.
  for (const auto& [pattern, body] : alts) append(out, freeOf(expNames(body), expNames(pattern)));
  return out;
}

}  // namespace AbsSyn
