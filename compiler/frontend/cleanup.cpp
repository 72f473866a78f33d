#include "frontend/cleanup.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// The equations of each function gathered into one MFunD at the place of
// the first; every other declaration kept in place, with its kind rank.
class Grouping {
 public:
  explicit Grouping(size_t n) {
    out_.reserve(n);
    ranks_.reserve(n);
  }

  void keep(DeclP d) {
    ranks_.push_back(kindRank(d));
    out_.push_back(std::move(d));
  }

  // One equation of f; its clause as the caller made it.
  void equation(const FunD& f, Clause clause) {
    // A function's equations mostly stand together: the last one's slot
    // saves the look-up.
    if (functions_.empty() || f.name != lastName_) {
      auto [it, first] = slot_.try_emplace(f.name, functions_.size());
      if (first) {
        functions_.push_back(Function{f.name, out_.size(), {}});
        ranks_.push_back(otherRank);
        out_.push_back(noDecl());  // the place of its MFunD
      }
      lastName_ = it->first;
      last_ = it->second;
    }
    functions_[last_].clauses.push_back(std::move(clause));
  }

  // The list in place order, and the rank of each of its declarations.
  std::pair<Decls, std::vector<KindRank>> finish() && {
    for (Function& f : functions_) out_[f.at] = mkDecl(MFunD{std::move(f.name), std::move(f.clauses)});
    return {std::move(out_), std::move(ranks_)};
  }

 private:
  Decls out_;
  std::vector<KindRank> ranks_;
  // A function met so far: its name, the index of its MFunD in out_, its
  // clauses.
  struct Function {
    std::string name;
    size_t at;
    std::vector<Clause> clauses;
  };
  std::vector<Function> functions_;
  std::unordered_map<std::string_view, size_t> slot_;  // function name (viewed in the list) to its index in functions_
  std::string_view lastName_;
  size_t last_ = 0;
};

}  // namespace

AModule cleanupModule(const AModule& m) { return {m.name, cleanup_decls(m.decls)}; }

Decls cleanup_decls(const Decls& ds) {
  // One pass cleans, groups and ranks: each declaration is read once.
  Grouping grouping(ds.size());
  for (const DeclP& d : ds) {
    const auto* f = as<FunD>(d);
    if (f && !f->params.empty())
      grouping.equation(*f, Clause{mapList(f->params, ce), ce(f->body)});
    else
      grouping.keep(cleanup_decl(d));
  }
  auto [grouped, ranks] = std::move(grouping).finish();
  // The stable sort by kind: each rank's declarations in list order, one
  // pass over the ranks per rank.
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
