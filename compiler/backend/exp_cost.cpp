#include "backend/exp_cost.h"

#include <algorithm>

#include "backend/combinator_cost.h"
#include "backend/cost_summary.h"
#include "backend/int_arith.h"
#include "backend/pat_cost.h"
#include "syntax/annotations.h"
#include "syntax/collect_funs.h"
#include "syntax/one_of.h"
#include "syntax/show_value.h"
#include "syntax/type_ops.h"

namespace orvo {

using namespace AbsSyn;

namespace {

Cost heapOf(int64_t n) { return costWith(&Cost::heap, n); }

// The words of a coercion's value: those of 13 bytes.
constexpr int64_t coercionWords = 4;

// The words of a closure node holding n arguments: its code or the node it
// extends, the arguments it needs and holds, and the arguments.
int64_t closureWords(int64_t n) { return wrapAdd(n, 4); }

Cost lookupOr(const CostEnv& env, const std::string& name, const Cost& absent) {
  const Cost* c = env.find(name);
  return c ? *c : absent;
}

// The costs of the expressions, last first, as seqcost takes them.
std::vector<Cost> reversedCosts(const CostEnv& env, const NameSet& cons, const Exps& es) {
  std::vector<Cost> cs;
  for (auto it = es.rbegin(); it != es.rend(); ++it) cs.push_back(verifycost(env, cons, *it));
  return cs;
}

Cost aggregateCost(const CostEnv& env, const NameSet& cons, const Exps& es, int64_t extraHeap) {
  return withDepth1((seqcost(reversedCosts(env, cons, es)) + heapOf(2)) + heapOf(extraHeap));
}

// The body of a value binding of a let (a definition without parameters,
// as written or as the clean-up leaves it: one clause of none), or null.
const ExpP* valueBinding(const DeclP& d) {
  if (const FunD* f = as<FunD>(d)) return f->params.empty() ? &f->body : nullptr;
  if (const FunD0* f = as<FunD0>(d)) return &f->body;
  if (const MFunD* f = as<MFunD>(d))
    if (f->clauses.size() == 1 && f->clauses.front().first.empty()) return &f->clauses.front().second;
  return nullptr;
}

// A local function of a let: a definition with parameters, or its clauses.
bool isLocalFunction(const DeclP& d) { return (as<FunD>(d) || as<MFunD>(d)) && !valueBinding(d); }

// The environment of a let's parts: its local functions' costs in front.
CostEnv letEnv(const CostEnv& env, const NameSet& cons, const Decls& decls) {
  Decls locals;
  for (const DeclP& d : decls)
    if (isLocalFunction(d)) locals.push_back(d);
  return prependCosts(funcosts(env, cons, locals), env);
}

// "vecmap" k g _: the cost of g, k times its heap.
std::optional<Cost> vectorFormCost(const CostEnv& env, const NameSet& cons, const ApE& ap) {
  if (ap.name != "vecmap" || ap.args.size() != 3) return std::nullopt;
  const IntE* k = as<IntE>(ap.args[0]);
  const IdE* g = as<IdE>(ap.args[1]);
  if (!k || !g || contains(cons, g->name)) return std::nullopt;
  Cost c = lookupOr(env, g->name, costOf(0));
  c.heap = wrapMul(k->value, c.heap);
  return withDepth1(heapOf(wrapAdd(k->value, 2)) + c);
}

// The bytes of the text a value prints as, for each heap word it was built
// of: a number's node (two words) prints as at most 15 characters and a
// separator, a constructor as its name; the text is held in words of 4 bytes.
constexpr int64_t textBytesPerWord = 9;
constexpr int64_t bytesPerWord = 4;

int64_t longestName(const NameSet& cons) {
  int64_t longest = 0;
  cons.forEach([&](const std::string& name, bool) { longest = std::max(longest, static_cast<int64_t>(name.size())); });
  return longest;
}

// The words of the text that showing a value built of valueWords words
// leaves: at least a coercion's words, for a value built elsewhere.
int64_t textWords(const NameSet& cons, int64_t valueWords) {
  const int64_t bytes = wrapMul(std::max(textBytesPerWord, longestName(cons)), valueWords);
  return wrapAdd(coercionWords, wrapAdd(bytes, bytesPerWord - 1) / bytesPerWord);
}

// A conversion leaves a new value of the words valsize gives a coercion, a
// string the value's text; one to bool first pushes the zero it compares with.
Cost coercionCost(const NameSet& cons, const CoerceE& c, const Cost& converted) {
  const int64_t words = as<StringT>(c.target) ? textWords(cons, converted.heap) : coercionWords;
  return withDepth1(converted + heapOf(words) + pushCost());
}

Cost applicationCost(const CostEnv& env, const NameSet& cons, const ExpP& e, const ApE& ap) {
  Cost calls1 = costWith(&Cost::calls, 1);
  if (ap.name == "++" && ap.args.size() == 2) {
    const ExpP &x = ap.args[0], &y = ap.args[1];
    Cost parts = seqcost({verifycost(env, cons, y), verifycost(env, cons, x)});
    int64_t heap = wrapAdd(wrapAdd(valsize(env, cons, x), valsize(env, cons, y)), 2);
    return withDepth1(((calls1 + parts) + heapOf(heap)) + costWith(&Cost::args, 2));
  }
  if (std::optional<Cost> c = vectorFormCost(env, cons, ap)) return *c;
  int64_t n = static_cast<int64_t>(ap.args.size());
  const Cost* known = env.find(ap.name);
  Cost callee = known ? *known : contains(cons, ap.name) ? costOf(0) : lookupOr(env, closureCallName, costOf(0));
  Cost args = seqcost(reversedCosts(env, cons, ap.args));
  // A constructor's cell; an application that leaves a function (a partial
  // application, or arguments added to a closure) makes a closure node.
  Cost cell = contains(cons, ap.name) ? heapOf(n + 3) : costOf(0);
  Cost closure = heapOf(makesFunction(e) ? closureWords(n) : 0);
  Cost call = withDepth1(((calls1 + (callee + args)) + costWith(&Cost::args, n)) + cell + closure);
  if (std::optional<Cost> loop = combinatorLoop(env, e, ap)) return withDepth1(call + *loop);
  return call;
}

Cost caseCost(const CostEnv& env, const NameSet& cons, const CaseE& c) {
  Exps pats;
  Cost alts = costOf(0);
  for (const auto& [p, e] : c.rules) {
    pats.push_back(p);
    alts = maxCost(alts, verifycost(env, cons, e));
  }
  Cost p = patscost(cons, pats);
  p.stackdepth = 0;
  alts.stackdepth = 0;
  return withDepth1(verifycost(env, cons, c.scrutinee) + seqAdd(seqAdd(p, alts), costOf(5) * pushCost()));
}

Cost letCost(const CostEnv& env, const NameSet& cons, const LetE& l) {
  CostEnv inner = letEnv(env, cons, l.decls);
  // The frame holds a cell for each declaration as the code groups them:
  // signatures and local functions take one as value bindings do.
  const int64_t cells = static_cast<int64_t>(collectFuns(l.decls).size());
  Cost frame = costOf(cells + 4) * pushCost();
  std::vector<Cost> bindings;
  for (const DeclP& d : l.decls) {
    const ExpP* value = valueBinding(d);
    bindings.push_back(value ? verifycost(inner, cons, *value) + pushCost() : costOf(0));
  }
  return withDepth1(seqAdd(seqcost(bindings), frame) + seqAdd(verifycost(inner, cons, l.body), frame));
}

}  // namespace

bool makesFunction(const ExpP& e) {
  std::optional<TypeDefs::TypeP> t = getAType(e);
  return t && isArrowTy(*t);
}

Cost verifycost(const CostEnv& env, const NameSet& cons, const ExpP& e) {
  auto cost = [&](const ExpP& x) { return verifycost(env, cons, x); };
  return std::visit(
      overloaded{
          [](const OneOf<BoolE, CharE, FloatE, IntE, WordE, TimeE> auto&) { return heapOf(2) + pushCost(); },
          [](const StringE& s) {
            int64_t len = static_cast<int64_t>(decodeUtf8(s.value).size());
            return heapOf((len + 1) / 4 + 2) + pushCost();
          },
          [](const NoMatchE&) { return heapOf(1) + pushCost(); },
          [&](const TupleE& t) {
            return aggregateCost(env, cons, t.components, static_cast<int64_t>(t.components.size()));
          },
          [&](const VectorE& v) {
            return aggregateCost(env, cons, v.elements, static_cast<int64_t>(v.elements.size()) + 1);
          },
          [&](const BrackE& b) { return cost(b.inner); },
          [&](const CoerceE& c) { return coercionCost(cons, c, cost(c.exp)); },
          [&](const TypeE& t) { return cost(t.exp); },
          [&](const ProfileE& p) { return cost(p.exp); },
          [&](const IdE& x) {
            if (contains(cons, x.name)) return heapOf(3) + pushCost();
            const Cost* c = env.find(x.name);
            if (!c) return costWith(&Cost::args, 1) + pushCost();
            // A named function taken as a value is a closure node holding no argument.
            return *c + heapOf(makesFunction(e) ? closureWords(0) : 0);
          },
          [&](const ApE& ap) { return applicationCost(env, cons, e, ap); },
          // A tail call builds its arguments and runs its function's clauses
          // as a call does; in a function's own body its name costs nothing,
          // so a loop counts one round's arguments.
          [&](const ApETC& t) { return applicationCost(env, cons, e, ApE{*t.name, t.args}); },
          [&](const IfE& i) {
            return withDepth1((costWith(&Cost::conds, 1) + cost(i.cond)) +
                              seqAdd(maxCost(cost(i.then_), cost(i.else_)), pushCost()));
          },
          [&](const CaseE& c) { return caseCost(env, cons, c); },
          [&](const LetE& l) { return letCost(env, cons, l); },
          [&](const RaiseE& r) { return costWith(&Cost::raises, 1) + cost(r.arg); },
          [&](const VerifyE& v) { return seqAdd(cost(v.exp), costOf(2) * pushCost()); },
          [&](const WithinE& w) { return seqAdd(cost(w.exp), costOf(2) * pushCost()); },
          [](const auto&) { return costOf(0); },
      },
      e->v);
}

int64_t valsize(const CostEnv& env, const NameSet& cons, const ExpP& e) {
  auto size = [&](const ExpP& x) { return valsize(env, cons, x); };
  return std::visit(overloaded{
                        [&](const ApE& ap) {
                          if (ap.name == "++" && ap.args.size() == 2) return wrapAdd(size(ap.args[0]), size(ap.args[1]));
                          // A constructor's value is built here, of the words it costs.
                          if (contains(cons, ap.name)) return verifycost(env, cons, e).heap;
                          return lookupOr(env, ap.name, costOf(0)).heap;
                        },
                        [&](const IdE& x) {
                          if (contains(cons, x.name)) return int64_t{0};
                          const Cost* c = env.find(x.name);
                          return c ? c->heap : 1;
                        },
                        [](const CoerceE&) { return coercionWords; },
                        [&](const BrackE& b) { return size(b.inner); },
                        [&](const TypeE& t) { return size(t.exp); },
                        [&](const ProfileE& p) { return size(p.exp); },
                        [&](const VerifyE& v) { return size(v.exp); },
                        [&](const WithinE& w) { return size(w.exp); },
                        [&](const IfE& i) { return std::max(size(i.then_), size(i.else_)); },
                        [&](const LetE& l) { return valsize(letEnv(env, cons, l.decls), cons, l.body); },
                        [&](const auto&) { return verifycost(env, cons, e).heap; },
                    },
                    e->v);
}

}  // namespace orvo
