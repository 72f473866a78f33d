/*
 * Walks expressions with the set of names in scope and appends a message to errs for each use that
 * does not fit. checkexp is the centre: it calls itself for subexpressions, checkrules for the
 * alternatives of a case and checkdefs for the definitions of a let, and these come back to it
 * with the newly bound names added. The incoming scope is not changed in place, so a binding ends
 * with the clause, rule or let that made it.
 */
#include "checks/scopes.h"

#include <optional>

#include "checks/duplicates.h"
#include "checks/messages.h"
#include "checks/patterns.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"

namespace AbsSyn {

namespace {

void checkmatch(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
                const CaseE& c) {
  // Stopping here guarantees a first rule for the width taken below.
  if (c.rules.empty()) orvo::fatal("PANIC: checkmatch: case without alternatives");
  checkexp(defs, ctx, names, errs, c.scrutinee);
  // The first pattern sets the width for all rules: with (a, b) first, a later (a, b, c) is
  // reported as too many, while a plain x fits.
  checkrules(defs, ctx, names, errs, c.rules, [&] { return pattwidth(c.rules.front().first); });
}

void checklet(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs, const LetE& l) {
  // The duplicate check starts from an empty set, so the names of the surrounding scope play no
  // part in it.
  NameSet bound = checkdups(ctx, NameSet(), errs, l.decls);
  NameSet inner = names;
  bound.forEach([&](const std::string& n, const auto&) { inner = with(inner, n); });
  // The definitions are checked with all names of the let in scope, so they may refer to
  // themselves and to one another in any order.
  checkdefs(ctx, defs, inner, errs, l.decls);
  checkexp(defs, ctx, inner, errs, l.body);
}

}  // namespace

void checkexp(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs, const ExpP& e) {
  auto first = [&](const ExpP& x) { checkexp(defs, ctx, names, errs, x); };
  auto each = [&](const Exps& xs) { checkexps(defs, ctx, names, errs, xs); };
  if (isLiteralE(e)) return;
  std::visit(orvo::overloaded{
                 [&](const ApE& x) { checkapp(defs, ctx, names, errs, x.name, x.args); },
                 [&](const ConstrE& x) { checkapp(defs, ctx, names, errs, x.constr, x.args); },
                 [&](const IdE& x) { checkdeclared(ctx, names, errs, x.name); },
                 [](const NoMatchE&) {},
                 [](const WildE&) {},
                 [](const UndefE&) {},
                 [&](const TupleE& x) { each(x.components); },
                 [&](const VectorE& x) { each(x.elements); },
                 [&](const BrackE& x) { first(x.inner); },
                 [&](const CoerceE& x) { first(x.exp); },
                 [&](const TypeE& x) { first(x.exp); },
                 [&](const ProfileE& x) { first(x.exp); },
                 [&](const VerifyE& x) { first(x.exp); },
                 [&](const WithinE& x) { first(x.exp); },
                 [&](const IfE& x) {
                   first(x.cond);
                   first(x.then_);
                   first(x.else_);
                 },
                 [&](const TraceE& x) {
                   first(x.first);
                   first(x.second);
                 },
                 [&](const CaseE& x) { checkmatch(defs, ctx, names, errs, x); },
                 [&](const LetE& x) { checklet(defs, ctx, names, errs, x); },
                 [&](const RaiseE& x) {
                   // Exceptions are looked up in a set of their own; a variable of the same name
                   // in scope does not count.
                   checkexn(defs.exns, ctx, errs, x.exn);
                   first(x.arg);
                 },
                 [&](const auto&) { orvo::fatal("checkexp: " + ShowAnnot::ashow(e)); },
             },
             e->v);
}

void checkexps(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
               const Exps& es) {
  for (const ExpP& e : es) checkexp(defs, ctx, names, errs, e);
}

void checkapp(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
              const std::string& f, const Exps& args) {
  // An operator passes by its two arguments; with any other number it goes on to checkdeclared,
  // which still lets builtin names through. The argument count of ordinary functions is not
  // checked.
  bool accepted = has(names, f) || (args.size() == 2 && isBuiltinOp(f)) || (args.empty() && f == "[]");
  if (!accepted) checkdeclared(ctx, names, errs, f);
  checkexps(defs, ctx, names, errs, args);
}

void checkdefs(const std::string& ctx, const Definitions& defs, const NameSet& names, std::string& errs,
               const Decls& decls) {
  for (const DeclP& d : decls)
    std::visit(orvo::overloaded{
                   [&](const ExprD& x) { checkexp(defs, ctx, names, errs, x.exp); },
                   [&](const FunD& x) {
                     // Clauses with parameters must already be merged into an MFunD, since this
                     // branch binds no pattern variables.
                     if (!x.params.empty()) orvo::fatal("PANIC: checkdefs: " + ShowAnnot::show(d));
                     checkexp(defs, ctx + " " + x.name, names, errs, x.body);
                   },
                   [&](const MFunD& x) { checkclauses(ctx + " " + x.name, defs, names, errs, x.clauses); },
                   [&](const auto&) { orvo::fatal("PANIC: checkdefs: " + ShowAnnot::show(d)); },
               },
               d->v);
}

void checkclauses(const std::string& ctx, const Definitions& defs, const NameSet& names, std::string& errs,
                  const std::vector<Clause>& clauses) {
  for (const Clause& c : clauses) {
    // One Bound serves all parameters of a clause, so f x x is reported, and a fresh one for each
    // clause lets the next use x again.
    Bound bound;
    checkpatts(PatternScope{ctx, names}, bound, errs, c.first);
    checkexp(defs, ctx, withAll(names, bound.order), errs, c.second);
  }
}

void checkrules(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
                const Matches& rules, const std::function<size_t()>& width) {
  std::optional<size_t> w;
  for (const auto& [p, x] : rules) {
    if (!w) w = width();
    size_t pw = pattwidth(p);
    // NoMatch counts as width 1 and would be too many for width 0 without this test. A variable is
    // excused only when narrower than the width, so against width 0 it is still too many.
    if (!(as<NoMatchE>(p) && *w == 0)) {
      if (pw < *w && !as<IdE>(p))
        errs += pattcountmsg(ctx, "few", p);
      else if (pw > *w)
        errs += pattcountmsg(ctx, "many", p);
    }
    Bound bound;
    checkpatt(PatternScope{ctx, names}, bound, errs, p);
    checkexp(defs, ctx, withAll(names, bound.order), errs, x);
  }
}

// An empty tuple gives 0, so a case whose first pattern is () expects width 0 of every rule.
size_t pattwidth(const ExpP& p) {
  const auto* t = as<TupleE>(p);
  return t ? t->components.size() : 1;
}

}  // namespace AbsSyn
