#include "typing/as_patterns.h"

#include "syntax/annotations.h"
#include "typing/tc.h"
#include "typing/type_of.h"

namespace Typing {

using namespace AbsSyn;

namespace {

// The sub-patterns of the forms that hold some, in order.
Exps subPatterns(const ExpP& e) {
  return std::visit(orvo::overloaded{
                        [](const ApE& x) { return x.args; },
                        [](const TupleE& x) { return x.components; },
                        [](const VectorE& x) { return x.elements; },
                        [](const BrackE& x) { return Exps{x.inner}; },
                        [](const TypeE& x) { return Exps{x.exp}; },
                        [](const CoerceE& x) { return Exps{x.exp}; },
                        [](const auto&) { return Exps{}; },
                    },
                    e->v);
}

// The node with its sub-patterns replaced, in order.
ExpP withSubPatterns(const ExpP& e, const Exps& ps) {
  ExpNode n = std::visit(orvo::overloaded{
                             [&](const ApE& x) -> ExpNode {
                               return ApE{x.name, ps};
                             },
                             [&](const TupleE&) -> ExpNode { return TupleE{ps}; },
                             [&](const VectorE&) -> ExpNode { return VectorE{ps}; },
                             [&](const BrackE&) -> ExpNode { return BrackE{ps[0]}; },
                             [&](const TypeE& x) -> ExpNode {
                               return TypeE{ps[0], x.type};
                             },
                             [&](const CoerceE& x) -> ExpNode {
                               return CoerceE{ps[0], x.target};
                             },
                             [&](const auto&) { return e->v; },
                         },
                         e->v);
  return mkExp(std::move(n), e->annots);
}

bool holdsAs(const ExpP& p) {
  if (as<AsE>(p)) return true;
  for (const ExpP& q : subPatterns(p))
    if (holdsAs(q)) return true;
  return false;
}

ExpP withoutAs(const ExpP& p) {
  if (const AsE* a = as<AsE>(p)) return withoutAs(a->pattern);
  Exps ps = subPatterns(p);
  if (ps.empty()) return p;
  for (ExpP& q : ps) q = withoutAs(q);
  return withSubPatterns(p, ps);
}

// The typed pattern with the as-patterns of the original put back, each
// recording its inner pattern's type (the pattern checker bound the name to
// it already); where the checker gave a node another shape, the typed node
// stays as it is.
ExpP withAs(const ExpP& original, const ExpP& typed) {
  if (const AsE* a = as<AsE>(original)) {
    ExpP inner = withAs(a->pattern, typed);
    return setAType(mkExp(AsE{a->name, inner}, original->annots), typeOf(inner));
  }
  Exps from = subPatterns(original), to = subPatterns(typed);
  if (original->v.index() != typed->v.index() || from.size() != to.size() || from.empty()) return typed;
  for (size_t i = 0; i < to.size(); ++i) to[i] = withAs(from[i], to[i]);
  return withSubPatterns(typed, to);
}

}  // namespace

ExpP tcPattern(TcM& m, const ExpP& pattern) {
  if (!holdsAs(pattern)) return tc(m, pattern);
  return withAs(pattern, tc(m, withoutAs(pattern)));
}

}  // namespace Typing
