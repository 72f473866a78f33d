#include "frontend/cleanup.h"

#include <algorithm>
#include <map>
#include <optional>

#include "frontend/share.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

ExpP ce(const ExpP& e) { return cleanup_exp(e); }
Exps ceAll(const Exps& xs) { return mapList(xs, ce); }

Clause cleanClause(const Clause& c) { return {ceAll(c.first), ce(c.second)}; }
Match cleanMatch(const Match& m) { return {ce(m.first), ce(m.second)}; }
Handler cleanHandler(const Handler& h) { return {std::get<0>(h), ce(std::get<1>(h)), ce(std::get<2>(h))}; }

// The body with its rules and handlers cleaned, or none when nothing changed.
template <class B>
std::optional<Body> cleanRulesAndHandlers(const B& b) {
  B out = b;
  out.rules = mapList(b.rules, cleanMatch);
  out.handlers = mapList(b.handlers, cleanHandler);
  if (sameNode(out.rules, b.rules) && sameNode(out.handlers, b.handlers)) return std::nullopt;
  return Body(std::move(out));
}

std::optional<Body> cleanBody(const Body& b) {
  return std::visit(
      orvo::overloaded{
          [](const UnfairB& x) { return cleanRulesAndHandlers(x); },
          [](const FairB& x) { return cleanRulesAndHandlers(x); },
          [](const RFairB&) -> std::optional<Body> { orvo::fatal("PANIC: cleanup_body: unexpected box body RFairB"); },
      },
      b);
}

bool isNatSubtraction(const ApE& x) {
  return x.args.size() == 2 && as<NatE>(x.args[1]) && (x.name == "-.n" || x.name == "-.i" || x.name == "-");
}

int kindRank(const DeclP& d) {
  if (as<BoxD>(d)) return 5;
  if (as<WireD>(d)) return 10;
  if (as<ExprD>(d) || as<InitialD>(d)) return 15;
  return 0;
}

}  // namespace

AModule cleanupModule(const AModule& m) { return {m.name, cleanup_decls(m.decls)}; }

Decls cleanup_decls(const Decls& ds) {
  Decls out = groupClauses(mapList(ds, cleanup_decl));
  std::stable_sort(out.begin(), out.end(), [](const DeclP& a, const DeclP& b) { return declOrder(a, b) < 0; });
  return out;
}

DeclP cleanup_decl(const DeclP& d) {
  return std::visit(orvo::overloaded{
                        [&](const BoxD& x) {
                          std::optional<Body> b = cleanBody(x.body);
                          if (!b) return d;
                          BoxD y = x;
                          y.body = std::move(*b);
                          return mkDecl(std::move(y));
                        },
                        [&](const ExprD& x) { return replaceField(d, x, &ExprD::exp, ce); },
                        [&](const FunD& x) {
                          if (x.params.empty()) return mkDecl(FunD0{x.name, ce(x.body)});
                          return rebuildDecl(d, x, [&](FunD& y, bool& ch) {
                            update(y.params, ceAll(x.params), ch);
                            update(y.body, ce(x.body), ch);
                          });
                        },
                        [&](const MFunD& x) {
                          if (x.clauses.size() == 1 && x.clauses.front().first.empty())
                            return mkDecl(FunD0{x.name, ce(x.clauses.front().second)});
                          return replaceField(d, x, &MFunD::clauses,
                                              [](const std::vector<Clause>& cs) { return mapList(cs, cleanClause); });
                        },
                        [&](const FunD0& x) { return replaceField(d, x, &FunD0::body, ce); },
                        [&](const auto&) { return d; },
                    },
                    d->v);
}

Body cleanup_body(const Body& b) { return cleanBody(b).value_or(b); }

Decls groupClauses(const Decls& ds) {
  Decls out;
  std::vector<std::vector<Clause>> clauses;  // the clauses of each function met so far
  std::map<std::string, size_t> slot;        // function name to its index in clauses
  std::vector<size_t> at;                    // index in out of each function's MFunD
  for (const DeclP& d : ds) {
    const auto* f = as<FunD>(d);
    if (!f) {
      out.push_back(d);
      continue;
    }
    auto [it, first] = slot.try_emplace(f->name, clauses.size());
    if (first) {
      clauses.emplace_back();
      at.push_back(out.size());
      out.push_back(d);
    }
    clauses[it->second].emplace_back(f->params, f->body);
  }
  for (size_t i = 0; i < at.size(); ++i) out[at[i]] = mkDecl(MFunD{as<FunD>(out[at[i]])->name, std::move(clauses[i])});
  return out;
}

std::strong_ordering declOrder(const DeclP& a, const DeclP& b) { return kindRank(a) <=> kindRank(b); }

ExpP cleanup_exp(const ExpP& e) {
  return std::visit(orvo::overloaded{
                        [&](const ApE& x) {
                          if (isNatSubtraction(x))
                            return mkExp(ApE{"#" + x.name, {ce(x.args[0]), x.args[1]}}, e->annots);
                          return replaceField(e, x, &ApE::args, ceAll);
                        },
                        [&](const TupleE& x) { return replaceField(e, x, &TupleE::components, ceAll); },
                        [&](const VectorE& x) { return replaceField(e, x, &VectorE::elements, ceAll); },
                        [&](const BrackE& x) { return replaceField(e, x, &BrackE::inner, ce); },
                        [&](const CoerceE& x) { return replaceField(e, x, &CoerceE::exp, ce); },
                        [&](const TypeE& x) { return replaceField(e, x, &TypeE::exp, ce); },
                        [&](const RaiseE& x) { return replaceField(e, x, &RaiseE::arg, ce); },
                        [&](const ProfileE& x) { return replaceField(e, x, &ProfileE::exp, ce); },
                        [&](const VerifyE& x) { return replaceField(e, x, &VerifyE::exp, ce); },
                        [&](const IfE& x) {
                          return rebuildExp(e, x, [&](IfE& y, bool& ch) {
                            update(y.cond, ce(x.cond), ch);
                            update(y.then_, ce(x.then_), ch);
                            update(y.else_, ce(x.else_), ch);
                          });
                        },
                        [&](const CaseE& x) {
                          return rebuildExp(e, x, [&](CaseE& y, bool& ch) {
                            update(y.scrutinee, ce(x.scrutinee), ch);
                            update(y.rules, mapList(x.rules, cleanMatch), ch);
                          });
                        },
                        [&](const LetE& x) {
                          return rebuildExp(e, x, [&](LetE& y, bool& ch) {
                            update(y.decls, cleanup_decls(x.decls), ch);
                            update(y.body, ce(x.body), ch);
                          });
                        },
                        [&](const TraceE& x) {
                          return rebuildExp(e, x, [&](TraceE& y, bool& ch) {
                            update(y.first, ce(x.first), ch);
                            update(y.second, ce(x.second), ch);
                          });
                        },
                        [&](const WithinE& x) {
                          return rebuildExp(e, x, [&](WithinE& y, bool& ch) {
                            update(y.exp, ce(x.exp), ch);
                            update(y.bound, ce(x.bound), ch);
                          });
                        },
                        [&](const auto&) { return e; },
                    },
                    e->v);
}

}  // namespace AbsSyn
