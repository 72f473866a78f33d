#include "backend/cost_summary.h"

#include <tuple>

#include "backend/builtin_costs.h"
#include "backend/exp_cost.h"
#include "backend/pat_cost.h"
#include "backend/type_size.h"
#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// A bound that acyclic function costs always reach: each round settles at
// least one more level of the call graph.
size_t iterationBound(const NamedCosts& first) { return first.size() + 2; }

struct Triple {
  std::string name;
  Cost pats, body;
};

void clauseTriple(const CostEnv& env, const NameSet& cons, const std::string& name, const Exps& params,
                  const ExpP& body, std::vector<Triple>& out) {
  Cost b = verifycost(env.insert(name, costOf(0)), cons, body);
  out.push_back({name, argscost(cons, params),
                 seqAdd(b, costOf(static_cast<int64_t>(params.size()) + 6) * pushCost())});
}

std::string changedNames(const NamedCosts& a, const NamedCosts& b) {
  std::string names;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) names += (names.empty() ? "" : ", ") + b[i].first;
  return names;
}

NamedCosts functionCosts(const CostEnv& base, const NameSet& cons, const Decls& decls) {
  NamedCosts f;
  NamedCosts next = funcosts(base, cons, decls);
  size_t bound = iterationBound(next);
  for (size_t round = 0; next != f; ++round) {
    if (round == bound)
      fatal("the costs of these functions do not settle (mutual recursion?): " + changedNames(f, next));
    f = std::move(next);
    next = funcosts(prependCosts(f, base), cons, decls);
  }
  return f;
}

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
             box.body);
  if (!rules) return;
  int64_t k = 0;
  for (const PortGroup& g : box.outputs) k += static_cast<int64_t>(g.first.size());
  std::vector<Cost> ins;
  NamedCosts inputs;
  for (const auto& [names, type] : box.inputs) {
    Cost size = typesize(defs, type);
    ins.push_back(costOf(static_cast<int64_t>(names.size())) * (size + pushCost()));
    size.stackmax = 0;
    for (size_t i = 0; i < names.size(); ++i) inputs.emplace_back(box.name + "." + std::to_string(inputs.size()), size);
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
  std::vector<Triple> triples;
  for (const DeclP& d : decls) {
    if (const FunD* f = as<FunD>(d)) {
      clauseTriple(env, cons, f->name, f->params, f->body, triples);
    } else if (const ConstantD* c = as<ConstantD>(d)) {
      clauseTriple(env, cons, c->name, {}, c->value, triples);
    } else if (const MFunD* m = as<MFunD>(d)) {
      for (const auto& [params, body] : m->clauses) clauseTriple(env, cons, m->name, params, body, triples);
    } else if (const UnionD* u = as<UnionD>(d)) {
      for (const Constr& k : u->constrs) triples.push_back({k.name, costOf(0), costWith(&Cost::args, 1)});
    }
  }
  NamedCosts out;
  for (size_t i = 0; i < triples.size();) {
    Triple t = triples[i++];
    for (; i < triples.size() && triples[i].name == t.name; ++i) {
      t.pats = t.pats + triples[i].pats;
      t.body = maxCost(t.body, triples[i].body);
    }
    out.emplace_back(t.name, seqAdd(t.pats, t.body));
  }
  return out;
}

std::vector<std::string> costConstructorNames(const Decls& decls) {
  std::vector<std::string> names;
  for (const DeclP& d : decls)
    if (const UnionD* u = as<UnionD>(d))
      for (const Constr& k : u->constrs) names.push_back(k.name);
  names.push_back(":");
  return names;
}

NamedCosts costsummary(const AModule& module, const NamedCosts& extra) {
  NameSet cons = nameSet(costConstructorNames(module.decls));
  TypeDefTable defs = unionTypeDefs(module.decls);
  CostEnv base = prependCosts(verifycostconst(), costEnvOf(extra));
  NamedCosts out = functionCosts(base, cons, module.decls);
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
  const auto& [time, heap, stack] = *bounds;
  if (heap) c.heap = toBytes(*heap);
  if (stack) c.stackmax = toBytes(*stack);
  return c;
}

Cost exncost(const std::string& name) {
  if (name == "Overflow" || name == "Timeout") return costWith(&Cost::heap, 4) + pushCost();
  return costOf(0);
}

}  // namespace orvo
