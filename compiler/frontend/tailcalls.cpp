#include "frontend/tailcalls.h"

#include <algorithm>

#include "frontend/decl_utils.h"
#include "frontend/share.h"

namespace AbsSyn {

namespace {

struct Marker {
  const std::string& name;
  const ArityFn& arity;
  int64_t frameSize;

  // Whether a let declaration or a case pattern binds the function's name.
  bool binds(const Decls& ds) const {
    return std::any_of(ds.begin(), ds.end(), [&](const DeclP& d) { return declName(d) == name; });
  }
  bool binds(const ExpP& pattern) const {
    Names bound = expNames(pattern);
    return std::find(bound.begin(), bound.end(), name) != bound.end();
  }

  template <class V, class F>
  ExpP markOne(int64_t d, const ExpP& e, const V& x, const ExpP& old, F set) const {
    return replaceOne(e, x, old, mark(d, old), set);
  }

  ExpP mark(int64_t d, const ExpP& e) const {
    return std::visit(
        orvo::overloaded{
            [&](const ApE& x) {
              if (x.name == name && static_cast<int64_t>(x.args.size()) == arity())
                return mkExp(ApETC{name, d, frameSize, x.args}, e->annots);
              return e;
            },
            [&](const BrackE& x) { return markOne(d, e, x, x.inner, [](BrackE& y, ExpP v) { y.inner = v; }); },
            [&](const CoerceE& x) { return markOne(d, e, x, x.exp, [](CoerceE& y, ExpP v) { y.exp = v; }); },
            [&](const TypeE& x) { return markOne(d, e, x, x.exp, [](TypeE& y, ExpP v) { y.exp = v; }); },
            [&](const ProfileE& x) { return markOne(d, e, x, x.exp, [](ProfileE& y, ExpP v) { y.exp = v; }); },
            [&](const VerifyE& x) { return markOne(d, e, x, x.exp, [](VerifyE& y, ExpP v) { y.exp = v; }); },
            [&](const WithinE& x) { return markOne(d, e, x, x.exp, [](WithinE& y, ExpP v) { y.exp = v; }); },
            [&](const TraceE& x) { return markOne(d, e, x, x.second, [](TraceE& y, ExpP v) { y.second = v; }); },
            [&](const IfE& x) {
              ExpP t = mark(d, x.then_), f = mark(d, x.else_);
              return t.same(x.then_) && f.same(x.else_) ? e : mkExp(IfE{x.cond, t, f}, e->annots);
            },
            [&](const CaseE& x) {
              Matches alts = mapList(x.rules, [&](const Match& m) {
                return binds(m.first) ? m : Match{m.first, mark(d + 1, m.second)};
              });
              return sameNode(alts, x.rules) ? e : mkExp(CaseE{x.scrutinee, std::move(alts)}, e->annots);
            },
            [&](const LetE& x) {
              if (binds(x.decls)) return e;
              return markOne(d + 1, e, x, x.body, [](LetE& y, ExpP v) { y.body = v; });
            },
            [&](const auto&) { return e; },
        },
        e->v);
  }
};

}  // namespace

ExpP markTailCalls(const std::string& name, const ArityFn& arity, int64_t depth, int64_t frameSize, const ExpP& body) {
  return Marker{name, arity, frameSize}.mark(depth, body);
}

}  // namespace AbsSyn
