/*
 * Walks the tree with a scope that grows at case alternatives, lambda clauses and function
 * parameters, and changes no node. The public overloads start the walk and then return their own
 * argument. No step looks a name up in the scope; it is only extended and passed down.
 */
#include "normal_form/rnm.h"

#include <vector>

#include "normal_form/refusals.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/free_vars.h"
#include "syntax/queries.h"
#include "syntax/rc.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/traversal.h"

namespace Trafos {

using namespace AbsSyn;

namespace {

Scope extended(const Scope& s, const Exps& patterns) {
  // Working on a copy keeps one clause's variables out of the next. Numbers restart for each
  // pattern list, so an inner variable can have the same name and number as an outer one.
  Scope out = s;
  patternVars(patterns).forEach([&](const auto& v, std::monostate) { out = out.insert(v, {}); });
  return out;
}

std::string scopeText(const Scope& s) {
  std::vector<std::string> items;
  s.forEach([&](const auto& v, std::monostate) {
    items.push_back("(" + orvo::showString(v.first) + "," + std::to_string(v.second) + ")");
  });
  return "fromList " + orvo::showList(items);
}

void visit(const Scope& s, const ExpP& e);
void visit(const Scope& s, const DeclP& d);

void visitBody(const Scope& s, const Body& b) {
  std::visit(
      [&](const auto& body) {
        for (const DeclP& d : body.decls) visit(s, d);
      },
      b);
}

void visitExps(const Scope& s, const Exps& es) {
  for (const ExpP& e : es) visit(s, e);
}

void visit(const Scope& s, const ExpP& e) {
  // This test comes first, so a tail call stops the walk before its arguments are looked at.
  if (is<ApETC>(e)) orvo::fatal("PANIC: rnm: unexpected expression of kind " + std::to_string(fromEnum(e)));
  if (is<IdE, EVectorE, MIdE, InStreamE, OutStreamE>(e)) return;
  if (const auto* c = as<CaseE>(e)) {
    visit(s, c->scrutinee);
    for (const auto& [p, body] : c->rules) {
      // The pattern is visited in the outer scope, since its variables are bound only in the
      // alternative's body.
      visit(s, p);
      visit(extended(s, {p}), body);
    }
    return;
  }
  if (const auto* f = as<FnE>(e)) {
    for (const auto& [ps, body] : f->clauses) {
      visitExps(s, ps);
      visit(extended(s, ps), body);
    }
    return;
  }
  // A let is walked here as well, so the names it binds do not enter the scope.
  forEachChild(e, orvo::overloaded{[&](const ExpP& x) { visit(s, x); }, [&](const DeclP& d) { visit(s, d); }});
}

void visit(const Scope& s, const DeclP& d) {
  if (const auto* b = as<BoxD>(d)) return visitBody(s, *b->body);
  if (const auto* c = as<ConstantD>(d)) return visit(s, c->value);
  if (const auto* x = as<ExprD>(d)) return visit(s, x->exp);
  if (const auto* f = as<FunD0>(d)) return visit(s, f->body);
  // The parameters extend the scope without being visited, so a tail call inside one would not
  // stop the walk. Clause functions below do visit their patterns.
  if (const auto* f = as<FunD>(d)) return visit(extended(s, f->params), f->body);
  if (const auto* m = as<MFunD>(d))
    for (const Clause& clause : m->clauses) {
      const Exps& ps = clause.first;
      const ExpP& body = clause.second;
      orvo::debugTrace(
          [&] {
            return "&&## rnm: extracted these vars in MFunD for " + m->name + " in pattern : " + ShowAnnot::ashow(ps) +
                   ": " + scopeText(patternVars(ps));
          },
          0);
      visitExps(s, ps);
      visit(extended(s, ps), body);
    }
}

}  // namespace

Scope patternVars(const Exps& patterns) {
  Scope out;
  int64_t n = 0;
  for (const ExpP& p : patterns)
    for (const std::string& v : freeVars(p))
      if (!startsUpper(v)) out = out.insert({v, ++n}, {});
  return out;
}

DeclP rnm(const Scope& s, const DeclP& d) {
  visit(s, d);
  return d;
}

ExpP rnm(const Scope& s, const ExpP& e) {
  visit(s, e);
  return e;
}

Body rnm(const Scope& s, const Body& b) {
  visitBody(s, b);
  return b;
}

AModule rnm(const Scope& s, const AModule& m) {
  // Each declaration starts from the same scope, so the variables of one function do not reach the
  // next.
  for (const DeclP& d : m.decls) visit(s, d);
  return m;
}

void rnm(const Scope&, const Match&) { refuse(Operation::rnm, NodeKind::matchPair); }
void rnm(const Scope&, const Handler&) { refuse(Operation::rnm, NodeKind::handler); }
void rnm(const Scope&, const AbsSyn::TypeP&) { refuse(Operation::rnm, NodeKind::sourceType); }

}  // namespace Trafos
