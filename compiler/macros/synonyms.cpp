#include "macros/synonyms.h"

#include <algorithm>
#include <map>
#include <string>

#include "frontend/share.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

const TypeD* findTySyn(const std::string& name, const TySynEnv& env) {
  for (const TypeD& t : env)
    if (t.name == name) return &t;
  return nullptr;
}

bool isBareCon(const TypeP& t, const std::string& name) {
  const auto* c = as<ConT>(t);
  return c && c->args.empty() && c->name == name;
}

// One full expansion of a type. `open` holds the synonyms being expanded on
// the way down, so that one met again below itself is reported; `done` the
// expansions finished so far, so that shared uses are expanded once.
class TypeExpander {
 public:
  explicit TypeExpander(const TySynEnv& env) : env_(env) {}

  TypeP expand(const TypeP& t) {
    return std::visit(
        orvo::overloaded{
            [&](const ConT& x) {
              if (x.args.empty()) return expandUse(t, x.name);
              return rebuildType(t, x, [&](ConT& y, bool& ch) { update(y.args, all(x.args), ch); });
            },
            [&](const FunT& x) {
              return rebuildType(t, x, [&](FunT& y, bool& ch) {
                update(y.domain, expand(x.domain), ch);
                update(y.range, expand(x.range), ch);
              });
            },
            [&](const ListT& x) {
              return rebuildType(t, x, [&](ListT& y, bool& ch) { update(y.element, expand(x.element), ch); });
            },
            [&](const TupleT& x) {
              return rebuildType(t, x, [&](TupleT& y, bool& ch) { update(y.components, all(x.components), ch); });
            },
            [&](const VectorT& x) {
              return rebuildType(t, x, [&](VectorT& y, bool& ch) { update(y.element, expand(x.element), ch); });
            },
            [&](const MacroVectorT& x) {
              return rebuildType(t, x, [&](MacroVectorT& y, bool& ch) { update(y.element, expand(x.element), ch); });
            },
            [&](const auto&) { return t; },
        },
        t->v);
  }

 private:
  TypeP expandUse(const TypeP& t, const std::string& name) {
    const TypeD* syn = findTySyn(name, env_);
    if (!syn || isBareCon(syn->type, name)) return t;
    if (auto it = done_.find(name); it != done_.end()) return it->second;
    if (std::find(open_.begin(), open_.end(), name) != open_.end())
      orvo::fatal("type synonym " + name + " is defined in terms of itself");
    open_.push_back(name);
    TypeP r = expand(syn->type);
    open_.pop_back();
    done_.emplace(name, r);
    return r;
  }

  std::vector<TypeP> all(const std::vector<TypeP>& ts) {
    return mapList(ts, [&](const TypeP& t) { return expand(t); });
  }

  const TySynEnv& env_;
  std::vector<std::string> open_;
  std::map<std::string, TypeP> done_;
};

ExpP expE(const TySynEnv& env, const ExpP& e) { return expandExpTySyn(env, e); }
TypeP expT(const TySynEnv& env, const TypeP& t) { return expandTySyn(env, t); }
Exps expAll(const TySynEnv& env, const Exps& es) {
  return mapList(es, [&](const ExpP& e) { return expE(env, e); });
}
std::vector<TypeP> expTypes(const TySynEnv& env, const std::vector<TypeP>& ts) {
  return mapList(ts, [&](const TypeP& t) { return expT(env, t); });
}
std::vector<PortGroup> expPorts(const TySynEnv& env, const std::vector<PortGroup>& gs) {
  return mapList(gs, [&](const PortGroup& g) { return PortGroup{g.first, expT(env, g.second)}; });
}

// The initial values among link properties, expanded in place.
void expProps(const TySynEnv& env, LinkProps& props, bool& changed) {
  for (LinkProp& p : props)
    if (auto* init = std::get_if<LPInitial>(&p)) update(init->value, expE(env, init->value), changed);
}
template <class L>
void expLink(const TySynEnv& env, L& link, bool& changed) {
  std::visit([&](auto& x) { expProps(env, x.props, changed); }, link);
}
template <class Links>
void expLinks(const TySynEnv& env, Links& links, bool& changed) {
  for (auto& l : links) expLink(env, l, changed);
}

// The one declaration that takes the place of d inside `owner`; a synonym
// there leaves no declaration and is refused.
DeclP expInner(const TySynEnv& env, const DeclP& d, const std::string& owner) {
  Decls r = expandDeclTySyn(env, d);
  if (r.empty()) orvo::fatal("type synonym " + as<TypeD>(d)->name + " cannot be " + owner);
  return r.front();
}

template <class B>
std::optional<Body> expBodyParts(const TySynEnv& env, const B& b) {
  B y = b;
  bool changed = false;
  update(y.rules,
         mapList(b.rules,
                 [&](const Match& m) {
                   return Match{expE(env, m.first), expE(env, m.second)};
                 }),
         changed);
  update(y.handlers,
         mapList(b.handlers,
                 [&](const Handler& h) {
                   return Handler{std::get<0>(h), expE(env, std::get<1>(h)), expE(env, std::get<2>(h))};
                 }),
         changed);
  update(y.decls, expandDeclsTySyn(env, b.decls), changed);
  if (!changed) return std::nullopt;
  return Body(std::move(y));
}

// The expanded body, or none when nothing changed.
std::optional<Body> expBody(const TySynEnv& env, const Body& b) {
  return std::visit(orvo::overloaded{
                        [&](const UnfairB& x) { return expBodyParts(env, x); },
                        [&](const FairB& x) { return expBodyParts(env, x); },
                        [](const RFairB&) -> std::optional<Body> {
                          orvo::fatal("PANIC: expandBodyTySyn: unexpected box body RFairB");
                        },
                    },
                    b);
}

template <class Box>
DeclP expBox(const TySynEnv& env, const DeclP& d, const Box& x) {
  return rebuildDecl(d, x, [&](Box& y, bool& ch) {
    update(y.inputs, expPorts(env, x.inputs), ch);
    update(y.outputs, expPorts(env, x.outputs), ch);
    if (auto b = expBody(env, x.body)) {
      y.body = std::move(*b);
      ch = true;
    }
  });
}

// InitialD and RawInitialD: the values.
template <class I>
DeclP expInitial(const TySynEnv& env, const DeclP& d, const I& x) {
  return rebuildDecl(d, x, [&](I& y, bool& ch) {
    for (auto& v : y.values) update(v.second, expE(env, v.second), ch);
  });
}

// WireD and RawWireD: the initial values of both sides' links.
template <class W>
DeclP expWire(const TySynEnv& env, const DeclP& d, const W& x) {
  return rebuildDecl(d, x, [&](W& y, bool& ch) {
    expLinks(env, y.inputs, ch);
    expLinks(env, y.outputs, ch);
  });
}

// SingleWireD and RawSingleWireD: the initial values of both ends.
template <class W>
DeclP expSingleWire(const TySynEnv& env, const DeclP& d, const W& x) {
  return rebuildDecl(d, x, [&](W& y, bool& ch) {
    expLink(env, y.from, ch);
    expLink(env, y.to, ch);
  });
}

// WireMacD and RawWireMacD: the body declaration.
template <class M>
DeclP expWireMacro(const TySynEnv& env, const DeclP& d, const M& x) {
  return replaceField(d, x, &M::body,
                      [&](const DeclP& b) { return expInner(env, b, "the body of the wiring macro " + x.name); });
}

DeclP expDecl(const TySynEnv& env, const DeclP& d) {
  const auto E = [&](const ExpP& e) { return expE(env, e); };
  const auto T = [&](const TypeP& t) { return expT(env, t); };
  return std::visit(orvo::overloaded{
                        [&](const BoxD& x) { return expBox(env, d, x); },
                        [&](const TemplateD& x) { return expBox(env, d, x); },
                        [&](const ConstantD& x) { return replaceField(d, x, &ConstantD::value, E); },
                        [&](const ExprD& x) { return replaceField(d, x, &ExprD::exp, E); },
                        [&](const FunD& x) {
                          return rebuildDecl(d, x, [&](FunD& y, bool& ch) {
                            update(y.params, expAll(env, x.params), ch);
                            update(y.body, E(x.body), ch);
                          });
                        },
                        [&](const MacroD& x) { return replaceField(d, x, &MacroD::body, E); },
                        [&](const InitialD& x) { return expInitial(env, d, x); },
                        [&](const RawInitialD& x) { return expInitial(env, d, x); },
                        [&](const ExnD& x) { return replaceField(d, x, &ExnD::argType, T); },
                        [&](const FunTypeD& x) { return replaceField(d, x, &FunTypeD::type, T); },
                        [&](const OperationD& x) { return replaceField(d, x, &OperationD::type, T); },
                        [&](const ForeignImpD& x) { return replaceField(d, x, &ForeignImpD::type, T); },
                        [&](const ForeignExpD& x) { return replaceField(d, x, &ForeignExpD::type, T); },
                        [&](const UnionD& x) {
                          return rebuildDecl(d, x, [&](UnionD& y, bool& ch) {
                            for (Constr& c : y.constrs) update(c.args, expTypes(env, c.args), ch);
                          });
                        },
                        [&](const ForWireD& x) {
                          return rebuildDecl(d, x, [&](ForWireD& y, bool& ch) {
                            update(y.from, E(x.from), ch);
                            update(y.to, E(x.to), ch);
                            if (x.extra) update(y.extra, std::optional<Exps>(expAll(env, *x.extra)), ch);
                            update(y.body, expInner(env, x.body, "repeated by the for loop over " + x.var), ch);
                          });
                        },
                        [&](const WireMacD& x) { return expWireMacro(env, d, x); },
                        [&](const RawWireMacD& x) { return expWireMacro(env, d, x); },
                        [&](const RawReplD& x) {
                          return rebuildDecl(d, x, [&](RawReplD& y, bool& ch) {
                            if (x.count) update(y.count, std::optional<ExpP>(E(*x.count)), ch);
                          });
                        },
                        [&](const RawMacroD& x) { return replaceField(d, x, &RawMacroD::body, E); },
                        [&](const WireD& x) { return expWire(env, d, x); },
                        [&](const RawWireD& x) { return expWire(env, d, x); },
                        [&](const SingleWireD& x) { return expSingleWire(env, d, x); },
                        [&](const RawSingleWireD& x) { return expSingleWire(env, d, x); },
                        [&](const RawWireMacAppD& x) {
                          return rebuildDecl(d, x, [&](RawWireMacAppD& y, bool& ch) { expLinks(env, y.args, ch); });
                        },
                        [&](const auto&) { return d; },
                    },
                    d->v);
}

// Every declaration but the synonyms, expanded.
Decls expDecls(const TySynEnv& env, const Decls& ds) {
  Decls out;
  out.reserve(ds.size());
  for (const DeclP& d : ds)
    if (!as<TypeD>(d)) out.push_back(expDecl(env, d));
  return out;
}

}  // namespace

AModule expandTySyns(const AModule& m) { return {m.name, expandDeclsTySyn({}, m.decls)}; }

Decls expandDeclsTySyn(const TySynEnv& outer, const Decls& ds) {
  TySynEnv env;
  for (const DeclP& d : ds)
    if (const auto* t = as<TypeD>(d)) env.push_back(*t);
  env.insert(env.end(), outer.begin(), outer.end());
  return expDecls(env, ds);
}

Decls expandDeclTySyn(const TySynEnv& env, const DeclP& d) {
  if (as<TypeD>(d)) return {};
  return {expDecl(env, d)};
}

Body expandBodyTySyn(const TySynEnv& env, const Body& b) { return expBody(env, b).value_or(b); }

ExpP expandExpTySyn(const TySynEnv& env, const ExpP& e) {
  const auto E = [&](const ExpP& x) { return expE(env, x); };
  const auto T = [&](const TypeP& t) { return expT(env, t); };
  const auto all = [&](const Exps& xs) { return expAll(env, xs); };
  return std::visit(orvo::overloaded{
                        [&](const TypeE& x) {
                          return rebuildExp(e, x, [&](TypeE& y, bool& ch) {
                            update(y.exp, E(x.exp), ch);
                            update(y.type, T(x.type), ch);
                          });
                        },
                        [&](const CoerceE& x) {
                          return rebuildExp(e, x, [&](CoerceE& y, bool& ch) {
                            update(y.exp, E(x.exp), ch);
                            update(y.target, T(x.target), ch);
                          });
                        },
                        [&](const ApE& x) { return replaceField(e, x, &ApE::args, all); },
                        [&](const TupleE& x) { return replaceField(e, x, &TupleE::components, all); },
                        [&](const VectorE& x) { return replaceField(e, x, &VectorE::elements, all); },
                        [&](const BrackE& x) { return replaceField(e, x, &BrackE::inner, E); },
                        [&](const MacroE& x) { return replaceField(e, x, &MacroE::exp, E); },
                        [&](const AsE& x) { return replaceField(e, x, &AsE::pattern, E); },
                        [&](const ProfileE& x) { return replaceField(e, x, &ProfileE::exp, E); },
                        [&](const VerifyE& x) { return replaceField(e, x, &VerifyE::exp, E); },
                        [&](const IfE& x) {
                          return rebuildExp(e, x, [&](IfE& y, bool& ch) {
                            update(y.cond, E(x.cond), ch);
                            update(y.then_, E(x.then_), ch);
                            update(y.else_, E(x.else_), ch);
                          });
                        },
                        [&](const CaseE& x) {
                          return rebuildExp(e, x, [&](CaseE& y, bool& ch) {
                            update(y.scrutinee, E(x.scrutinee), ch);
                            for (Match& m : y.rules) {
                              update(m.first, E(m.first), ch);
                              update(m.second, E(m.second), ch);
                            }
                          });
                        },
                        [&](const LetE& x) {
                          return rebuildExp(e, x, [&](LetE& y, bool& ch) {
                            update(y.decls, expDecls(env, x.decls), ch);
                            update(y.body, E(x.body), ch);
                          });
                        },
                        [&](const RaiseE& x) { return replaceField(e, x, &RaiseE::arg, E); },
                        [&](const TraceE& x) {
                          return rebuildExp(e, x, [&](TraceE& y, bool& ch) {
                            update(y.first, E(x.first), ch);
                            update(y.second, E(x.second), ch);
                          });
                        },
                        [&](const WithinE& x) {
                          return rebuildExp(e, x, [&](WithinE& y, bool& ch) {
                            update(y.exp, E(x.exp), ch);
                            update(y.bound, E(x.bound), ch);
                          });
                        },
                        [&](const FnE& x) {
                          return rebuildExp(e, x, [&](FnE& y, bool& ch) {
                            for (Clause& c : y.clauses) {
                              update(c.first, all(c.first), ch);
                              update(c.second, E(c.second), ch);
                            }
                          });
                        },
                        [&](const auto&) { return e; },
                    },
                    e->v);
}

TypeP expandTySyn(const TySynEnv& env, const TypeP& t) { return TypeExpander(env).expand(t); }

}  // namespace AbsSyn
