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

// The node with one sub-expression cleaned, or the node itself.
template <class V, class F>
ExpP withOne(const ExpP& e, const V& x, const ExpP& old, F set) {
  return replaceOne(e, x, old, ce(old), set);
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
                        [&](const ExprD& x) {
                          ExpP e = ce(x.exp);
                          return e.same(x.exp) ? d : mkDecl(ExprD{e});
                        },
                        [&](const FunD& x) {
                          if (x.params.empty()) return mkDecl(FunD0{x.name, ce(x.body)});
                          Exps ps = ceAll(x.params);
                          ExpP b = ce(x.body);
                          return sameNode(ps, x.params) && b.same(x.body) ? d : mkDecl(FunD{x.name, std::move(ps), b});
                        },
                        [&](const MFunD& x) {
                          if (x.clauses.size() == 1 && x.clauses.front().first.empty())
                            return mkDecl(FunD0{x.name, ce(x.clauses.front().second)});
                          std::vector<Clause> cs = mapList(x.clauses, cleanClause);
                          return sameNode(cs, x.clauses) ? d : mkDecl(MFunD{x.name, std::move(cs)});
                        },
                        [&](const FunD0& x) {
                          ExpP b = ce(x.body);
                          return b.same(x.body) ? d : mkDecl(FunD0{x.name, b});
                        },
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
  return std::visit(
      orvo::overloaded{
          [&](const ApE& x) {
            if (isNatSubtraction(x)) return mkExp(ApE{"#" + x.name, {ce(x.args[0]), x.args[1]}}, e->annots);
            Exps args = ceAll(x.args);
            return sameNode(args, x.args) ? e : mkExp(ApE{x.name, std::move(args)}, e->annots);
          },
          [&](const TupleE& x) {
            Exps xs = ceAll(x.components);
            return sameNode(xs, x.components) ? e : mkExp(TupleE{std::move(xs)}, e->annots);
          },
          [&](const VectorE& x) {
            Exps xs = ceAll(x.elements);
            return sameNode(xs, x.elements) ? e : mkExp(VectorE{std::move(xs)}, e->annots);
          },
          [&](const BrackE& x) { return withOne(e, x, x.inner, [](BrackE& y, ExpP v) { y.inner = v; }); },
          [&](const CoerceE& x) { return withOne(e, x, x.exp, [](CoerceE& y, ExpP v) { y.exp = v; }); },
          [&](const TypeE& x) { return withOne(e, x, x.exp, [](TypeE& y, ExpP v) { y.exp = v; }); },
          [&](const RaiseE& x) { return withOne(e, x, x.arg, [](RaiseE& y, ExpP v) { y.arg = v; }); },
          [&](const ProfileE& x) { return withOne(e, x, x.exp, [](ProfileE& y, ExpP v) { y.exp = v; }); },
          [&](const VerifyE& x) { return withOne(e, x, x.exp, [](VerifyE& y, ExpP v) { y.exp = v; }); },
          [&](const IfE& x) {
            ExpP c = ce(x.cond), t = ce(x.then_), f = ce(x.else_);
            if (c.same(x.cond) && t.same(x.then_) && f.same(x.else_)) return e;
            return mkExp(IfE{c, t, f}, e->annots);
          },
          [&](const CaseE& x) {
            ExpP s = ce(x.scrutinee);
            Matches alts = mapList(x.rules, cleanMatch);
            return s.same(x.scrutinee) && sameNode(alts, x.rules) ? e : mkExp(CaseE{s, std::move(alts)}, e->annots);
          },
          [&](const LetE& x) {
            Decls ds = cleanup_decls(x.decls);
            ExpP b = ce(x.body);
            return sameNode(ds, x.decls) && b.same(x.body) ? e : mkExp(LetE{std::move(ds), b}, e->annots);
          },
          [&](const TraceE& x) {
            ExpP a = ce(x.first), b = ce(x.second);
            return a.same(x.first) && b.same(x.second) ? e : mkExp(TraceE{a, b}, e->annots);
          },
          [&](const WithinE& x) {
            ExpP a = ce(x.exp), b = ce(x.bound);
            return a.same(x.exp) && b.same(x.bound) ? e : mkExp(WithinE{a, b, x.exn}, e->annots);
          },
          [&](const auto&) { return e; },
      },
      e->v);
}

}  // namespace AbsSyn
