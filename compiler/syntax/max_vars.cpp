#include "syntax/max_vars.h"

#include "syntax/one_of.h"
#include "syntax/queries.h"

namespace AbsSyn {

namespace {

using orvo::OneOf;

int64_t sum(const Exps& es) {
  int64_t n = 0;
  for (const ExpP& e : es) n += maxVars(e);
  return n;
}

struct Count {
  template <OneOf<BoolE, CharE, FloatE, IntE, NatE, WordE, StringE, TimeE, SpaceE, ConsumeE, NoMatchE, WildE, UndefE,
                  MIdE, FnE, InStreamE, OutStreamE>
                T>
  int64_t operator()(const T&) const {
    return 0;
  }
  int64_t operator()(const IdE& x) const { return x.name.empty() || isGenName(x.name) || startsUpper(x.name) ? 0 : 1; }
  // A tail call is counted as the application it replaces.
  template <OneOf<ApE, ConstrE, EConstrE, ApETC> T>
  int64_t operator()(const T& x) const {
    return sum(x.args);
  }
  template <OneOf<TupleE, ETupleE> T>
  int64_t operator()(const T& x) const {
    return sum(x.components);
  }
  template <OneOf<VectorE, EListE, EVectorE> T>
  int64_t operator()(const T& x) const {
    return sum(x.elements);
  }
  template <OneOf<CoerceE, TypeE, ProfileE, VerifyE, MacroE> T>
  int64_t operator()(const T& x) const {
    return maxVars(x.exp);
  }
  template <OneOf<LetE, GLetE> T>
  int64_t operator()(const T& x) const {
    return maxVars(x.body);
  }
  int64_t operator()(const AsE& x) const { return maxVars(x.pattern); }
  int64_t operator()(const BrackE& x) const { return maxVars(x.inner); }
  int64_t operator()(const RaiseE& x) const { return maxVars(x.arg); }
  int64_t operator()(const IfE& x) const { return maxVars(x.cond) + maxVars(x.then_) + maxVars(x.else_); }
  int64_t operator()(const CaseE& x) const {
    int64_t n = 0;
    for (const auto& [pattern, result] : x.rules) n += maxVars(pattern);
    return n;
  }
  int64_t operator()(const TraceE& x) const { return maxVars(x.first) + maxVars(x.second); }
  int64_t operator()(const WithinE& x) const { return maxVars(x.exp) + maxVars(x.bound); }
};

}  // namespace

int64_t maxVars(const ExpP& e) { return std::visit(Count{}, e->v); }

}  // namespace AbsSyn
