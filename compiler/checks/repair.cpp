/*
 * Rebuilds the expressions of a level so that later checks meet constructors as ConstrE and
 * functions as clause groups. fixalldecls sends each declaration to fixdecls, which picks out the
 * parts holding expressions and passes them through Repair to fixexp; a let inside an expression
 * leads back through combinefds and fixalldecls. The same constructor finder is handed down the
 * whole way. A let can be repaired only once, since combinefds accepts no group that is already
 * merged.
 */
#include "checks/repair.h"

#include "frontend/share.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"

namespace AbsSyn {

namespace {

// Carries the finder through the mappings over nested structures. The call operator lets a Repair
// itself be passed to mapList and replaceField where a function from ExpP to ExpP is wanted. The
// finder is held by reference and must outlive it.
struct Repair {
  const DeclFinder& cd;

  ExpP operator()(const ExpP& e) const { return fixexp(cd, e); }
  Exps all(const Exps& xs) const { return mapList(xs, *this); }
  // Patterns are repaired along with results, as checkpatt tells a constructor pattern from an
  // application by its ConstrE form.
  Match match(const Match& m) const { return {(*this)(m.first), (*this)(m.second)}; }
  Matches matches(const Matches& ms) const {
    return mapList(ms, [&](const Match& m) { return match(m); });
  }
  std::vector<Clause> clauses(const std::vector<Clause>& cs) const {
    return mapList(cs, [&](const Clause& c) { return Clause{all(c.first), (*this)(c.second)}; });
  }
  std::vector<Handler> handlers(const std::vector<Handler>& hs) const {
    return mapList(hs, [&](const Handler& h) {
      return Handler{std::get<0>(h), (*this)(std::get<1>(h)), (*this)(std::get<2>(h))};
    });
  }
  // An initial value is the only property rebuilt; the others are copied at their place, so the
  // order of the properties is kept.
  LinkProps props(const LinkProps& ps) const {
    LinkProps out;
    for (const LinkProp& p : ps) {
      const auto* init = std::get_if<LPInitial>(&p);
      out.push_back(init ? LinkProp(LPInitial{(*this)(init->value)}) : p);
    }
    return out;
  }
  Links links(const Links& ls) const {
    return mapList(ls, [&](const Link& l) {
      // Each alternative is taken by value and returned as the same alternative with only its
      // props replaced, so a new kind of link needs a props field to compile.
      return std::visit(
          [&](auto x) -> Link {
            x.props = props(x.props);
            return x;
          },
          l);
    });
  }
  Body body(const Body& b) const {
    // RFairB needs its own branch because of its second rule list: the generic branch would accept
    // it too but leave rules2 unrepaired.
    return std::visit(orvo::overloaded{
                          [&](const RFairB& x) -> Body {
                            RFairB y = x;
                            y.rules = matches(x.rules);
                            y.rules2 = matches(x.rules2);
                            y.handlers = handlers(x.handlers);
                            return y;
                          },
                          [&](auto x) -> Body {
                            x.rules = matches(x.rules);
                            x.handlers = handlers(x.handlers);
                            return x;
                          },
                      },
                      b);
  }
};

ExpP constructorE(const std::string& name, Exps args) { return mkExp(ConstrE{name, std::move(args)}); }

}  // namespace

// Only the last group is compared, so clauses must be adjacent to merge: f, f, g gives f with two
// clauses and g with one, returned as g, f, while f, g, f gives three groups.
Decls combinefds(const Decls& decls) {
  std::vector<MFunD> groups;
  for (const DeclP& d : decls) {
    if (as<FunTypeD>(d)) continue;
    const auto* f = as<FunD>(d);
    if (!f) orvo::fatal("PANIC: combinefds: not a function clause: " + ShowAnnot::show(d));
    if (groups.empty() || groups.back().name != f->name) groups.push_back(MFunD{f->name, {}});
    groups.back().clauses.emplace_back(f->params, f->body);
  }
  Decls out;
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) out.push_back(mkDecl(std::move(*g)));
  return out;
}

ExpP fixexp(const DeclFinder& cd, const ExpP& e) {
  Repair fx{cd};
  // The declared ExpP result gives the branches that stop the same type as those that yield an
  // expression, which std::visit demands.
  auto stop = [&](const std::string& why) -> ExpP { orvo::fatal("fixexp: " + ShowAnnot::ashow(e) + why); };
  if (isLiteralE(e)) return e;
  return std::visit(orvo::overloaded{
                        [&](const ApE& x) {
                          // The name is taken from the declaration found. The number of arguments
                          // is not compared with that declaration here.
                          if (const auto* c = as<ConstrD>(cd.funfind(x.name)))
                            return constructorE(c->constr, fx.all(x.args));
                          return replaceField(e, x, &ApE::args, [&](const Exps& xs) { return fx.all(xs); });
                        },
                        [&](const IdE& x) {
                          const auto* c = as<ConstrD>(cd.funfind(x.name));
                          // A constructor that takes arguments stays an IdE when it stands alone:
                          // with C declared without arguments and D with one, C becomes a ConstrE
                          // and D is left as it is.
                          return c && c->args.empty() ? constructorE(c->constr, {}) : e;
                        },
                        [&](const AsE& x) { return replaceField(e, x, &AsE::pattern, fx); },
                        [&](const TupleE& x) {
                          return replaceField(e, x, &TupleE::components, [&](const Exps& xs) { return fx.all(xs); });
                        },
                        [&](const VectorE& x) {
                          return replaceField(e, x, &VectorE::elements, [&](const Exps& xs) { return fx.all(xs); });
                        },
                        [&](const BrackE& x) { return fx(x.inner); },
                        [&](const CoerceE& x) { return replaceField(e, x, &CoerceE::exp, fx); },
                        [&](const TypeE& x) { return replaceField(e, x, &TypeE::exp, fx); },
                        [&](const IfE& x) {
                          return rebuildExp(e, x, [&](IfE& y, bool& ch) {
                            update(y.cond, fx(x.cond), ch);
                            update(y.then_, fx(x.then_), ch);
                            update(y.else_, fx(x.else_), ch);
                          });
                        },
                        [&](const CaseE& x) {
                          return rebuildExp(e, x, [&](CaseE& y, bool& ch) {
                            update(y.scrutinee, fx(x.scrutinee), ch);
                            update(y.rules, fx.matches(x.rules), ch);
                          });
                        },
                        [&](const LetE& x) {
                          // Merging comes first so that the repair sees whole groups, and it
                          // admits only function clauses and signatures in a let. The node is
                          // built anew, so its annotations have to be passed on explicitly.
                          return mkExp(LetE{fixalldecls(cd, combinefds(x.decls)), fx(x.body)}, e->annots);
                        },
                        [&](const RaiseE& x) { return replaceField(e, x, &RaiseE::arg, fx); },
                        [&](const ProfileE& x) { return replaceField(e, x, &ProfileE::exp, fx); },
                        [&](const VerifyE& x) { return replaceField(e, x, &VerifyE::exp, fx); },
                        [&](const TraceE& x) {
                          return rebuildExp(e, x, [&](TraceE& y, bool& ch) {
                            update(y.first, fx(x.first), ch);
                            update(y.second, fx(x.second), ch);
                          });
                        },
                        [&](const WithinE& x) { return replaceField(e, x, &WithinE::exp, fx); },
                        [&](const TimeE&) { return stop(" - Lex stage thinks this is a time value?"); },
                        [&](const SpaceE&) { return stop(" - Lex stage thinks this is a space value?"); },
                        [&](const ConsumeE&) { return e; },
                        [&](const NoMatchE&) { return e; },
                        [&](const WildE&) { return e; },
                        [&](const UndefE&) { return e; },
                        [&](const auto&) { return stop(""); },
                    },
                    e->v);
}

DeclP fixdecls(const DeclFinder& cd, const DeclP& d) {
  Repair fx{cd};
  return std::visit(orvo::overloaded{
                        [&](const BoxD& x) {
                          BoxD y = x;
                          // The box must have a body by now, as it is dereferenced directly.
                          y.body = fx.body(*x.body);
                          return mkDecl(std::move(y));
                        },
                        [&](const ConstantD& x) { return replaceField(d, x, &ConstantD::value, fx); },
                        [&](const ExprD& x) { return replaceField(d, x, &ExprD::exp, fx); },
                        [&](const FunD& x) { return replaceField(d, x, &FunD::body, fx); },
                        [&](const MFunD& x) {
                          // Patterns and bodies are both repaired here, whereas the FunD branch
                          // above repairs the body and leaves params alone.
                          return replaceField(d, x, &MFunD::clauses,
                                              [&](const std::vector<Clause>& cs) { return fx.clauses(cs); });
                        },
                        [&](const InitialD& x) {
                          InitialD y = x;
                          // The loop writes to the copy y, and only the second part of each pair
                          // is an expression to repair.
                          for (auto& v : y.values) v.second = fx(v.second);
                          return mkDecl(std::move(y));
                        },
                        [&](const WireD& x) {
                          return mkDecl(WireD{x.box, fx.links(x.inputs), fx.links(x.outputs)});
                        },
                        [&](const auto&) -> DeclP { orvo::fatal("fixdecls: " + ShowAnnot::show(d)); },
                    },
                    d->v);
}

Decls fixalldecls(const DeclFinder& cd, const Decls& decls) {
  return mapList(decls, [&](const DeclP& d) { return fixdecls(cd, d); });
}

}  // namespace AbsSyn
