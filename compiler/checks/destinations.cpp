/*
 * Rewrites boxes so that the expressions producing their outputs carry an output number. d_module
 * and d_decl reach the boxes, destBody treats rules, handlers and nested declarations, d_result
 * splits a result into its components, and d_exp pushes a component's number down to the places
 * its value comes from. onResults is the shared step that enters branches and bodies but leaves
 * conditions, scrutinees and local definitions alone.
 */
#include "checks/destinations.h"

#include "frontend/share.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

// e rebuilt with f applied to its result-position parts.
template <class F>
ExpP onResults(const ExpP& e, F f) {
  // Forms not listed come back unchanged; a trace passes on its second part only, as that is the
  // one in result position.
  return std::visit(orvo::overloaded{
                        [&](const BrackE& x) { return replaceField(e, x, &BrackE::inner, f); },
                        [&](const IfE& x) {
                          return rebuildExp(e, x, [&](IfE& y, bool& ch) {
                            update(y.then_, f(x.then_), ch);
                            update(y.else_, f(x.else_), ch);
                          });
                        },
                        [&](const CaseE& x) {
                          return replaceField(e, x, &CaseE::rules, [&](const Matches& ms) {
                            return mapList(ms, [&](const Match& m) { return Match{m.first, f(m.second)}; });
                          });
                        },
                        [&](const LetE& x) { return replaceField(e, x, &LetE::body, f); },
                        [&](const ProfileE& x) { return replaceField(e, x, &ProfileE::exp, f); },
                        [&](const VerifyE& x) { return replaceField(e, x, &VerifyE::exp, f); },
                        [&](const TraceE& x) { return replaceField(e, x, &TraceE::second, f); },
                        [&](const WithinE& x) { return replaceField(e, x, &WithinE::exp, f); },
                        [&](const auto&) { return e; },
                    },
                    e->v);
}

template <class B>
Body destBody(B b) {
  // The body was taken by value, so these assignments change a copy and not the caller's tree.
  for (Match& m : b.rules) m.second = d_result(m.second);
  for (Handler& h : b.handlers) std::get<2>(h) = d_result(std::get<2>(h));
  // Going through d_decl again is what reaches boxes nested inside this one.
  b.decls = mapList(b.decls, d_decl);
  return b;
}

}  // namespace

AModule d_module(const AModule& m) { return {m.name, mapList(m.decls, d_decl)}; }

DeclP d_decl(const DeclP& d) {
  const auto* b = as<BoxD>(d);
  if (!b) return d;
  BoxD y = *b;
  y.body = std::visit(orvo::overloaded{
                          [](const RFairB&) -> Body { orvo::fatal("PANIC: d_body: unexpected box body RFairB"); },
                          [](const auto& x) { return destBody(x); },
                      },
                      *b->body);
  return mkDecl(std::move(y));
}

ExpP d_result(const ExpP& e) {
  // For the result (a, b, c) the components get 0, 1 and 2, while the tuple keeps its own
  // annotations.
  if (const auto* t = as<TupleE>(e)) {
    Exps cs;
    for (size_t i = 0; i < t->components.size(); ++i) cs.push_back(d_exp(static_cast<int64_t>(i), t->components[i]));
    return mkExp(TupleE{std::move(cs)}, e->annots);
  }
  // The wrapper gets no number and the recursion restarts in each branch, so in "if c then (a, b)
  // else (d, e)" both a and d get 0, both b and e get 1.
  if (as<BrackE>(e) || as<IfE>(e) || as<CaseE>(e) || as<LetE>(e) || as<ProfileE>(e) || as<VerifyE>(e) ||
      as<TraceE>(e) || as<WithinE>(e))
    return onResults(e, d_result);
  return d_exp(0, e);
}

ExpP d_exp(int64_t n, const ExpP& e) {
  // -1 means that no destination is set yet. A node first given 1 and met again becomes -2, and
  // stays -2 on further visits because that also differs from -1.
  if (getADest(e) != -1) return setADest(e, -2);
  auto sub = [n](const ExpP& x) { return d_exp(n, x); };
  ExpP rebuilt =
      std::visit(orvo::overloaded{
                     [&](const TupleE& x) {
                       // Inside a component the number no longer counts up: in (a, (b, c)) the
                       // inner tuple, b and c all get 1.
                       return replaceField(e, x, &TupleE::components, [&](const Exps& xs) { return mapList(xs, sub); });
                     },
                     [&](const VectorE& x) {
                       return replaceField(e, x, &VectorE::elements, [&](const Exps& xs) { return mapList(xs, sub); });
                     },
                     [&](const auto&) { return onResults(e, sub); },
                 },
                 e->v);
  // Unlike in d_result, the enclosing node is numbered too, after its parts.
  return setADest(rebuilt, n);
}

}  // namespace AbsSyn
