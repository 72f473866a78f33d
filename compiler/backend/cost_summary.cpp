#include "backend/cost_summary.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "backend/builtin_costs.h"
#include "backend/exp_cost.h"
#include "backend/pat_cost.h"
#include "backend/type_size.h"
#include "syntax/fatal.h"
#include "syntax/traversal.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// A bound that acyclic function costs always reach: each round settles at
// least one more level of the call graph.
size_t iterationBound(const NamedCosts& first) { return first.size() + 2; }

struct Triple {
  Cost pats, body;
};

// A clause whose cost depends on the environment, or a constructor's fixed
// triple; it views the declarations' names and trees.
struct CostClause {
  const std::string* name;
  const Exps* params = nullptr;
  const ExpP* body = nullptr;
  Triple fixed;
};

std::vector<CostClause> costClauses(const Decls& decls) {
  std::vector<CostClause> out;
  for (const DeclP& d : decls) {
    if (const FunD* f = as<FunD>(d)) {
      out.push_back({&f->name, &f->params, &f->body, {}});
    } else if (const ConstantD* c = as<ConstantD>(d)) {
      out.push_back({&c->name, nullptr, &c->value, {}});
    } else if (const FunD0* v = as<FunD0>(d)) {
      // A definition without parameters, as the type checker leaves it.
      out.push_back({&v->name, nullptr, &v->body, {}});
    } else if (const MFunD* m = as<MFunD>(d)) {
      for (const auto& [params, body] : m->clauses) out.push_back({&m->name, &params, &body, {}});
    } else if (const UnionD* u = as<UnionD>(d)) {
      for (const Constr& k : u->constrs) out.push_back({&k.name, nullptr, nullptr, {costOf(0), costWith(&Cost::args, 1)}});
    }
  }
  return out;
}

// A clause's own name costs 0 in it; a clause known not to read its own
// name is computed in env as it is.
Triple clauseTriple(const CostEnv& env, const NameSet& cons, const CostClause& c, bool readsOwnName = true) {
  if (!c.body) return c.fixed;
  const Exps none;
  const Exps& params = c.params ? *c.params : none;
  Cost b = verifycost(readsOwnName ? env.insert(*c.name, costOf(0)) : env, cons, *c.body);
  return {argscost(cons, params), seqAdd(b, costOf(static_cast<int64_t>(params.size()) + 6) * pushCost())};
}

// The entries: the clauses of one name in a row make one, their pattern
// costs added, their bodies' the largest.
struct Entries {
  const std::vector<CostClause>& clauses;
  std::vector<size_t> start;  // the first triple of each entry, then the end
  explicit Entries(const std::vector<CostClause>& cs) : clauses(cs) {
    for (size_t i = 0; i < clauses.size(); ++i)
      if (i == 0 || *clauses[i].name != *clauses[i - 1].name) start.push_back(i);
    start.push_back(clauses.size());
  }
  size_t size() const { return start.size() - 1; }
  const std::string& name(size_t k) const { return *clauses[start[k]].name; }
  std::pair<std::string, Cost> entry(const std::vector<Triple>& triples, size_t k) const {
    Triple t = triples[start[k]];
    for (size_t i = start[k] + 1; i < start[k + 1]; ++i) {
      t.pats = t.pats + triples[i].pats;
      t.body = maxCost(t.body, triples[i].body);
    }
    return {name(k), seqAdd(t.pats, t.body)};
  }
};

std::string changedNames(const NamedCosts& costs, const std::vector<size_t>& changed) {
  std::string names;
  for (size_t k : changed) names += (names.empty() ? "" : ", ") + costs[k].first;
  return names;
}

// The names whose costs an expression can read: every applied or named
// identifier in it, in local definitions too.
void readNames(const ExpP& e, std::vector<std::string_view>& out) {
  if (const auto* x = as<IdE>(e)) out.push_back(x->name);
  if (const auto* x = as<ApE>(e)) out.push_back(x->name);
  forEachChild(e, overloaded{[&](const ExpP& c) { readNames(c, out); },
                             [&](const DeclP& d) {
                               forEachChild(d, [&](const ExpP& c) { readNames(c, out); });
                             }});
}

// The entries in an order where each comes after the entries it reads, or
// none when they read each other round a cycle.
std::optional<std::vector<size_t>> calleesFirst(const std::vector<std::vector<size_t>>& reads) {
  enum class Mark { None, Open, Done };
  std::vector<Mark> marks(reads.size(), Mark::None);
  std::vector<size_t> order;
  for (size_t root = 0; root < reads.size(); ++root) {
    if (marks[root] != Mark::None) continue;
    std::vector<std::pair<size_t, size_t>> stack{{root, 0}};
    marks[root] = Mark::Open;
    while (!stack.empty()) {
      auto& [v, next] = stack.back();
      if (next == reads[v].size()) {
        marks[v] = Mark::Done;
        order.push_back(v);
        stack.pop_back();
        continue;
      }
      const size_t w = reads[v][next++];
      if (marks[w] == Mark::Open) return std::nullopt;
      if (marks[w] == Mark::None) {
        marks[w] = Mark::Open;
        stack.emplace_back(w, 0);
      }
    }
  }
  return order;
}

// The function costs iterated from the builtins alone until a round
// changes nothing: round r + 1 computes every clause in the environment of
// round r's costs. Where no entry reads itself round a cycle, that is the
// single solution, and computing each entry once after those it reads
// gives it. Otherwise the rounds are run, a clause computed again only when
// a name it reads changed its cost in the last round.
NamedCosts functionCosts(const CostEnv& base, const NameSet& cons, const Decls& decls) {
  const std::vector<CostClause> clauses = costClauses(decls);
  const Entries entries(clauses);
  std::vector<size_t> entryOf(clauses.size());
  // The entry that binds each name: the first one of that name.
  std::unordered_map<std::string_view, size_t> binding;
  for (size_t k = 0; k < entries.size(); ++k) {
    binding.emplace(entries.name(k), k);
    for (size_t i = entries.start[k]; i < entries.start[k + 1]; ++i) entryOf[i] = k;
  }
  // The names each clause reads, each once.
  std::vector<std::vector<std::string_view>> names(clauses.size());
  std::vector<std::vector<size_t>> reads(entries.size());
  std::vector<bool> readsOwnName(clauses.size(), false);
  for (size_t i = 0; i < clauses.size(); ++i) {
    if (!clauses[i].body) continue;
    readNames(*clauses[i].body, names[i]);
    std::sort(names[i].begin(), names[i].end());
    names[i].erase(std::unique(names[i].begin(), names[i].end()), names[i].end());
    for (std::string_view n : names[i]) {
      // A clause's own name costs 0 in it.
      if (n == *clauses[i].name) {
        readsOwnName[i] = true;
        continue;
      }
      auto b = binding.find(n);
      if (b != binding.end()) reads[entryOf[i]].push_back(b->second);
    }
  }

  std::vector<Triple> triples(clauses.size());
  NamedCosts costs(entries.size());
  if (const std::optional<std::vector<size_t>> order = calleesFirst(reads)) {
    // A clause reads no entry but those its names bind, so the entries go
    // in rounds, each after the rounds of the entries it reads; a round is
    // computed in the environment of the rounds before it and joins it in
    // one go.
    std::vector<size_t> roundOf(entries.size(), 0);
    size_t rounds = 0;
    for (size_t k : *order) {
      for (size_t r : reads[k]) roundOf[k] = std::max(roundOf[k], roundOf[r] + 1);
      rounds = std::max(rounds, roundOf[k] + 1);
    }
    std::vector<std::vector<size_t>> inRound(rounds);
    for (size_t k : *order) inRound[roundOf[k]].push_back(k);
    CostEnv env = base;
    for (const std::vector<size_t>& round : inRound) {
      NamedCosts joining;
      for (size_t k : round) {
        for (size_t i = entries.start[k]; i < entries.start[k + 1]; ++i)
          triples[i] = clauseTriple(env, cons, clauses[i], readsOwnName[i]);
        costs[k] = entries.entry(triples, k);
        if (binding.at(costs[k].first) == k) joining.push_back(costs[k]);
      }
      env = prependCosts(joining, env);
    }
    return costs;
  }

  std::unordered_map<std::string_view, std::vector<size_t>> readers;
  for (size_t i = 0; i < clauses.size(); ++i)
    for (std::string_view n : names[i]) readers[n].push_back(i);
  for (size_t i = 0; i < clauses.size(); ++i) triples[i] = clauseTriple(base, cons, clauses[i], readsOwnName[i]);
  for (size_t k = 0; k < entries.size(); ++k) costs[k] = entries.entry(triples, k);
  const size_t bound = iterationBound(costs);
  std::vector<size_t> changed(costs.size());
  for (size_t k = 0; k < changed.size(); ++k) changed[k] = k;
  CostEnv env = prependCosts(costs, base);
  for (size_t round = 1;; ++round) {
    std::set<size_t> dirty;
    for (size_t k : changed) {
      auto readBy = readers.find(costs[k].first);
      if (readBy != readers.end()) dirty.insert(readBy->second.begin(), readBy->second.end());
    }
    std::set<size_t> touched;
    for (size_t i : dirty) {
      triples[i] = clauseTriple(env, cons, clauses[i], readsOwnName[i]);
      touched.insert(entryOf[i]);
    }
    NamedCosts next;
    changed.clear();
    for (size_t k : touched) {
      std::pair<std::string, Cost> e = entries.entry(triples, k);
      if (e == costs[k]) continue;
      changed.push_back(k);
      next.push_back(std::move(e));
    }
    if (changed.empty()) return costs;
    if (round == bound) {
      for (size_t j = 0; j < changed.size(); ++j) costs[changed[j]] = next[j];
      fatal("the costs of these functions do not settle (mutual recursion?): " + changedNames(costs, changed));
    }
    for (size_t j = 0; j < changed.size(); ++j) {
      const size_t k = changed[j];
      costs[k] = std::move(next[j]);
      if (binding.at(costs[k].first) == k) env = env.insert(costs[k].first, costs[k].second);
    }
  }
}

// The names of the functions that e takes as values: named as values or
// applied to fewer arguments than they take.
void functionValues(const ExpP& e, std::vector<std::string_view>& out) {
  if (makesFunction(e)) {
    if (const auto* x = as<IdE>(e)) out.push_back(x->name);
    if (const auto* x = as<ApE>(e)) out.push_back(x->name);
  }
  forEachChild(e, overloaded{[&](const ExpP& c) { functionValues(c, out); },
                             [&](const DeclP& d) {
                               forEachChild(d, [&](const ExpP& c) { functionValues(c, out); });
                             }});
}

std::vector<std::string_view> functionValues(const Decls& decls) {
  std::vector<std::string_view> out;
  for (const DeclP& d : decls) {
    forEachChild(d, [&](const ExpP& c) { functionValues(c, out); });
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Rounds of function costs in which a call of a function value costs as
// much as the costliest function the program takes as a value in the round
// before; a function value calling function values costs more each round,
// so the rounds stop at a bound.
constexpr int closureRounds = 3;

void boxEntries(const BoxD& box, const CostEnv& env, const NameSet& cons, const TypeDefTable& defs,
                NamedCosts& out) {
  const Matches* rules = nullptr;
  const std::vector<Handler>* handlers = nullptr;
  const Bounds* bounds = nullptr;
  auto take = [&](const auto& b) {
    if (!b.decls.empty()) return;
    rules = &b.rules;
    handlers = &b.handlers;
    bounds = &b.bounds;
  };
  // RFairB bodies and bodies with local declarations have no cost.
  std::visit(overloaded{[&](const UnfairB& b) { take(b); }, [&](const FairB& b) { take(b); },
                        [](const RFairB&) {}},
             *box.body);
  if (!rules) return;
  int64_t k = 0;
  for (const PortGroup& g : box.outputs) k += static_cast<int64_t>(g.first.size());
  std::vector<Cost> ins;
  NamedCosts inputs;
  size_t port = 0;
  for (const auto& [names, type] : box.inputs) {
    Cost size = typesize(defs, type);
    ins.push_back(costOf(static_cast<int64_t>(names.size())) * (size + pushCost()));
    size.stackmax = 0;
    // A wire that may carry a closure is left unsized: it takes the
    // default room.
    const bool sized = !holdsFunction(type);
    for (size_t i = 0; i < names.size(); ++i, ++port)
      if (sized) inputs.emplace_back(box.name + "." + std::to_string(port), size);
  }
  Cost input = seqAdd(sumCosts(ins), costOf(4) * pushCost());
  Cost c = seqAdd(bcost(env, cons, *rules, *handlers, k), input);
  Cost w = withincost(*bounds);
  if (w.heap != 0) c.heap = w.heap;
  if (w.stackmax != 0) c.stackmax = w.stackmax;
  out.emplace_back(box.name, c);
  for (auto& r : rcost(box.name, env, cons, *rules)) out.push_back(std::move(r));
  for (auto& i : inputs) out.push_back(std::move(i));
}

}  // namespace

NamedCosts funcosts(const CostEnv& env, const NameSet& cons, const Decls& decls) {
  const std::vector<CostClause> clauses = costClauses(decls);
  std::vector<Triple> triples;
  for (const CostClause& c : clauses) triples.push_back(clauseTriple(env, cons, c));
  const Entries entries(clauses);
  NamedCosts out;
  for (size_t k = 0; k < entries.size(); ++k) out.push_back(entries.entry(triples, k));
  return out;
}

std::vector<std::string> costConstructorNames(const Decls& decls) {
  std::vector<std::string> names;
  for (const DeclP& d : decls)
    if (const UnionD* u = as<UnionD>(d))
      for (const Constr& k : u->constrs) names.push_back(k.name);
  names.insert(names.end(), {":", "[]"});
  return names;
}

NamedCosts costsummary(const AModule& module, const NamedCosts& extra) {
  NameSet cons = nameSet(costConstructorNames(module.decls));
  TypeDefTable defs = unionTypeDefs(module.decls);
  CostEnv base = prependCosts(verifycostconst(), costEnvOf(extra));
  NamedCosts out = functionCosts(base, cons, module.decls);
  const std::vector<std::string_view> values = functionValues(module.decls);
  for (int round = 0; round < closureRounds && !values.empty(); ++round) {
    const CostEnv known = prependCosts(out, base);
    Cost call = costOf(0);
    for (std::string_view name : values)
      if (const Cost* c = known.find(std::string(name))) call = maxCost(call, *c);
    const Cost* before = base.find(closureCallName);
    if (before && *before == call) break;
    base = base.insert(closureCallName, call);
    out = functionCosts(base, cons, module.decls);
  }
  CostEnv env = prependCosts(out, base);
  for (const DeclP& d : module.decls)
    if (const BoxD* b = as<BoxD>(d)) boxEntries(*b, env, cons, defs, out);
  return out;
}

NamedCosts rcost(const std::string& box, const CostEnv& env, const NameSet& cons, const Matches& rules) {
  NamedCosts out;
  for (const auto& [pattern, e] : rules)
    out.emplace_back(box + ".r" + std::to_string(out.size() + 1), verifycost(env, cons, e));
  return out;
}

Cost bcost(const CostEnv& env, const NameSet& cons, const Matches& rules, const std::vector<Handler>& handlers,
           int64_t k) {
  Exps pats;
  Cost m = maxCost(costOf(0), costOf(k));
  for (const auto& [pattern, e] : rules) {
    pats.push_back(pattern);
    m = maxCost(m, verifycost(env, cons, e));
  }
  Cost p = rulepatscost(cons, pats);
  p.stackdepth = 0;
  m.stackdepth = 0;
  Cost h = costOf(0);
  for (const auto& [exn, pattern, e] : handlers)
    h = maxCost(h, seqAdd(seqAdd(seqAdd(verifycost(env, cons, e), rulepatscost(cons, {pattern})),
                                 costWith(&Cost::matches, 1)),
                          exncost(exn)));
  return seqAdd(p, m) + h;
}

Cost withincost(const Bounds& bounds) {
  Cost c = costOf(0);
  if (!bounds) return c;
  const auto& [time, heap, stack] = **bounds;
  if (heap) c.heap = toBytes(*heap);
  if (stack) c.stackmax = toBytes(*stack);
  return c;
}

Cost exncost(const std::string& name) {
  if (name == "Overflow" || name == "Timeout") return costWith(&Cost::heap, 4) + pushCost();
  return costOf(0);
}

}  // namespace orvo
