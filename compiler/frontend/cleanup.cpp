#include "frontend/cleanup.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "syntax/fatal.h"
#include "syntax/traversal.h"

namespace AbsSyn {

namespace {

ExpP ce(const ExpP& e) { return cleanup_exp(e); }

// What a declaration's children are cleaned with: its expressions, and its
// box body's rules and handlers.
const auto cleanChild =
    orvo::overloaded{[](const ExpP& e) { return ce(e); }, [](const Body& b) { return cleanup_body(b); }};

bool isNatSubtraction(const ApE& x) {
  return x.args.size() == 2 && as<NatE>(x.args[1]) && (x.name == "-.n" || x.name == "-.i" || x.name == "-");
}

// All other declarations, boxes, wires, then top-level expressions and
// initial declarations.
enum KindRank : unsigned char { otherRank, boxRank, wireRank, exprRank, rankCount };

KindRank kindRank(const DeclP& d) {
  if (as<BoxD>(d)) return boxRank;
  if (as<WireD>(d)) return wireRank;
  if (as<ExprD>(d) || as<InitialD>(d)) return exprRank;
  return otherRank;
}

}  // namespace

AModule cleanupModule(const AModule& m) { return {m.name, cleanup_decls(m.decls)}; }

Decls cleanup_decls(const Decls& ds) {
  Decls grouped = groupClauses(mapList(ds, cleanup_decl));
  // The stable sort by kind: each rank's declarations in list order, one
  // pass over the list per rank.
  std::vector<KindRank> ranks;
  ranks.reserve(grouped.size());
  for (const DeclP& d : grouped) ranks.push_back(kindRank(d));
  Decls out;
  out.reserve(grouped.size());
  for (int r = otherRank; r < rankCount; ++r)
    for (size_t i = 0; i < grouped.size(); ++i)
      if (ranks[i] == r) out.push_back(std::move(grouped[i]));
  return out;
}

DeclP cleanup_decl(const DeclP& d) {
  // Constants, wiring and the other declarations are left as they are.
  if (!is<BoxD, ExprD, FunD, MFunD, FunD0>(d)) return d;
  if (auto* x = as<FunD>(d); x && x->params.empty()) return mkDecl(FunD0{x->name, ce(x->body)});
  if (auto* x = as<MFunD>(d); x && x->clauses.size() == 1 && x->clauses.front().first.empty())
    return mkDecl(FunD0{x->name, ce(x->clauses.front().second)});
  return rebuild(d, cleanChild);
}

Body cleanup_body(const Body& b) {
  if (std::holds_alternative<RFairB>(b)) orvo::fatal("PANIC: cleanup_body: unexpected box body RFairB");
  return rebuild(b, ce);
}

Decls groupClauses(const Decls& ds) {
  Decls out;
  out.reserve(ds.size());
  std::vector<std::vector<Clause>> clauses;           // the clauses of each function met so far
  std::unordered_map<std::string_view, size_t> slot;  // function name (viewed in ds) to its index in clauses
  std::vector<size_t> at;                             // index in out of each function's MFunD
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
  // Functions, as-patterns and the forms the later phases build are not gone into.
  if (is<AsE, FnE, EVectorE, ETupleE, EListE, ConstrE, EConstrE, GLetE, MIdE, MacroE, ApETC>(e)) return e;
  if (auto* x = as<ApE>(e); x && isNatSubtraction(*x))
    return mkExp(ApE{"#" + x->name, {ce(x->args[0]), x->args[1]}}, e->annots);
  // A let's declarations are cleaned as a list: equations grouped, then sorted.
  if (auto* x = as<LetE>(e))
    return rebuildExp(e, *x, [&](LetE& y, bool& ch) {
      update(y.decls, cleanup_decls(x->decls), ch);
      update(y.body, ce(x->body), ch);
    });
  return rebuild(e, ce);
}

}  // namespace AbsSyn
