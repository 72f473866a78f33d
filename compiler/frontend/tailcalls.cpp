#include "frontend/tailcalls.h"

#include <algorithm>

#include "frontend/decl_utils.h"
#include "syntax/traversal.h"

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

  // Only tail positions are marked: the one expression of a bracket, type
  // annotation, profile or verify, the guarded expression of a within, the
  // second of a trace, the branches of an if, the alternatives of a case and
  // the body of a let, the last two one frame deeper.
  ExpP mark(int64_t d, const ExpP& e) const {
    const auto here = [&](const ExpP& x) { return mark(d, x); };
    const auto deeper = [&](const ExpP& x) { return mark(d + 1, x); };
    if (is<BrackE, CoerceE, TypeE, ProfileE, VerifyE>(e)) return rebuild(e, here);
    return std::visit(orvo::overloaded{
                          [&](const ApE& x) {
                            if (x.name == name && static_cast<int64_t>(x.args.size()) == arity())
                              return mkExp(ApETC{name, d, frameSize, x.args}, e->annots);
                            return e;
                          },
                          [&](const WithinE& x) { return replaceField(e, x, &WithinE::exp, here); },
                          [&](const TraceE& x) { return replaceField(e, x, &TraceE::second, here); },
                          [&](const IfE& x) {
                            ExpP t = here(x.then_), f = here(x.else_);
                            return t.same(x.then_) && f.same(x.else_) ? e : mkExp(IfE{x.cond, t, f}, e->annots);
                          },
                          [&](const CaseE& x) {
                            Matches alts = mapList(x.rules, [&](const Match& m) {
                              return binds(m.first) ? m : Match{m.first, deeper(m.second)};
                            });
                            return sameNode(alts, x.rules) ? e : mkExp(CaseE{x.scrutinee, std::move(alts)}, e->annots);
                          },
                          [&](const LetE& x) {
                            if (binds(x.decls)) return e;
                            return replaceField(e, x, &LetE::body, deeper);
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
