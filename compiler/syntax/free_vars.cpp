/*
 * Collects the names a syntax tree uses, through overloads for expressions, declarations, bodies
 * and matches that call one another. Each overload joins the lists of its parts with cat, takes
 * off bound names with without, and mostly drops repeats with dedup. The lists are ordered, so the
 * order in which the parts are joined is part of the result. An expression kind without a case of
 * its own gives its children's names, while such a declaration kind stops the compiler.
 */
#include "syntax/free_vars.h"

#include <map>
#include <set>

#include "syntax/fatal.h"
#include "syntax/one_of.h"
#include "syntax/traversal.h"

namespace AbsSyn {

namespace {

using orvo::OneOf;

// Takes a by value so that a caller passing std::move(out) goes on appending to one buffer instead
// of copying it on each round.
Names cat(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first occurrence of each name, in order.
Names dedup(const Names& a) {
  std::set<std::string> seen;
  Names out;
  for (const std::string& n : a)
    if (seen.insert(n).second) out.push_back(n);
  return out;
}

// a less b (list difference): each name of b removes the first remaining occurrence in a.
Names without(const Names& a, const Names& b) {
  // Holds how many occurrences each name may still remove: [x, y, x] less [x] gives [y, x], and
  // less [x, x] gives [y].
  std::map<std::string, size_t> remove;
  for (const std::string& n : b) ++remove[n];
  Names out;
  for (const std::string& n : a) {
    auto it = remove.find(n);
    if (it != remove.end() && it->second > 0)
      --it->second;
    else
      out.push_back(n);
  }
  return out;
}

// For each clause, the names of its body less those of its patterns.
Names clausesFreeVars(const std::vector<Clause>& clauses) {
  Names out;
  for (const auto& [patterns, body] : clauses) out = cat(std::move(out), without(freeVars(body), freeVars(patterns)));
  return out;
}

// The children's names, each once.
Names childNames(const ExpP& e) {
  Names out;
  forEachChild(e, [&](const ExpP& c) { out = cat(std::move(out), freeVars(c)); });
  return dedup(out);
}

// Keeps the node beside its visited variant, for the cases that walk the children or report the
// kind. It holds a reference, so it must not outlive the visit.
struct ExpNames {
  const ExpP& e;

  Names operator()(const OneOf<ApE, AsE> auto& x) const { return dedup(cat({x.name}, childNames(e))); }
  Names operator()(const IdE& x) const { return {x.name}; }
  Names operator()(const MIdE&) const { return {}; }
  Names operator()(const CaseE& x) const { return dedup(cat(freeVars(x.scrutinee), freeVars(x.rules))); }
  // The body's names come before those of the declarations, whose bound
  // names stay in.
  template <OneOf<LetE, GLetE> T>
  Names operator()(const T& x) const {
    return dedup(cat(freeVars(x.body), freeVars(x.decls)));
  }
  Names operator()(const FnE& x) const { return dedup(clausesFreeVars(x.clauses)); }
  [[noreturn]] Names operator()(const ApETC&) const {
    orvo::fatal("freeVars not implemented for expression of kind " + std::to_string(fromEnum(e)));
  }
  Names operator()(const auto&) const { return childNames(e); }
};

}  // namespace

// An expression's list never repeats a name, since each case of the visitor either dedups or gives
// at most one name. The callers that bind names rely on this: without removes one occurrence per
// listed name, which is then enough to remove the name entirely.
Names freeVars(const ExpP& e) { return std::visit(ExpNames{e}, e->v); }

Names freeVars(const DeclP& d) {
  return std::visit(
      orvo::overloaded{
          [](const BoxD& x) { return freeVars(*x.body); },
          [](const ConstantD& x) { return without(freeVars(x.value), {x.name}); },
          [](const OneOf<ExnD, FunTypeD, TypeD, UnionD> auto&) { return Names{}; },
          [](const ExportD& x) { return x.names; },
          [](const ExprD& x) { return freeVars(x.exp); },
          [](const FunD& x) { return without(freeVars(x.body), cat({x.name}, freeVars(x.params))); },
          [](const TraceD& x) {
            return Names{x.first, x.second};
          },
          [](const WireD& x) { return Names{x.box}; },
          [](const MFunD& x) { return dedup(without(clausesFreeVars(x.clauses), {x.name})); },
          [](const FunD0& x) { return without(freeVars(x.body), {x.name}); },
          [&](const auto&) -> Names { orvo::fatal("freeVars undefined for " + std::to_string(fromEnum(d))); },
      },
      d->v);
}

Names freeVars(const Body& b) {
  return std::visit(
      orvo::overloaded{
          [](const RFairB& x) { return dedup(cat(cat(freeVars(x.rules), freeVars(x.rules2)), freeVars(x.decls))); },
          [](const OneOf<UnfairB, FairB> auto& x) { return dedup(cat(freeVars(x.rules), freeVars(x.decls))); },
      },
      b);
}

Names freeVars(const Match& m) { return without(freeVars(m.second), freeVars(m.first)); }

Names freeVars(const Constr&) { return {}; }

}  // namespace AbsSyn
