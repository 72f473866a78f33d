#include "macros/expand_macros.h"

#include <memory>
#include <string>
#include <vector>

#include "frontend/share.h"
#include "macros/constants.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "typing/dependency.h"

namespace AbsSyn {

namespace {

using orvo::fatal;

struct Scope;

// A name the expansion replaces: a macro or constant declared in the
// program, or a parameter of a macro being applied, whose argument is
// expanded in the scope of the application (its closure).
struct Entry {
  std::string name;
  Names params;
  ExpP body;
  std::shared_ptr<const Scope> closure;  // parameters only
};

// The declared entries whose bodies are being expanded, innermost first.
struct Active {
  const Exp* body;
  std::shared_ptr<const Active> next;
};

struct Scope {
  std::shared_ptr<const std::vector<Entry>> entries;
  std::shared_ptr<const Active> active;
};

Scope withDecls(const MacroEnv& env, const Scope& outer) {
  auto entries = std::make_shared<std::vector<Entry>>();
  for (const auto& [name, def] : env) entries->push_back(Entry{name, def.first, def.second, nullptr});
  if (outer.entries) entries->insert(entries->end(), outer.entries->begin(), outer.entries->end());
  return Scope{std::move(entries), outer.active};
}

template <class Keep>
Scope filter(const Scope& s, Keep keep) {
  auto entries = std::make_shared<std::vector<Entry>>();
  for (const Entry& e : *s.entries)
    if (keep(e)) entries->push_back(e);
  return Scope{std::move(entries), s.active};
}

// The scope without the entries of the given names.
Scope hide(const Scope& s, const Names& names) {
  if (names.empty()) return s;
  return filter(s, [&](const Entry& e) { return std::find(names.begin(), names.end(), e.name) == names.end(); });
}

// The names bound by the patterns hide entries of the same name.
Scope shadowEnv(const Exps& patterns, const Scope& s) { return hide(s, Typing::usedNames({}, patterns)); }

const Entry* lookup(const Scope& s, const std::string& name) {
  for (const Entry& e : *s.entries)
    if (e.name == name) return &e;
  return nullptr;
}

// The scope with the body marked as under way.
Scope marking(const Scope& s, const ExpP& body) {
  return Scope{s.entries, std::make_shared<const Active>(Active{body.get(), s.active})};
}

// The scope in which a declared entry's body is expanded at a place of use:
// the declared entries of that place, with the entry marked as under way.
Scope entering(const Scope& use, const Entry& entry, std::vector<Entry> params = {}) {
  for (auto a = use.active; a; a = a->next)
    if (a->body == entry.body.get()) fatal(entry.name + " is defined in terms of itself");
  for (const Entry& e : *use.entries)
    if (!e.closure) params.push_back(e);
  return marking(Scope{std::make_shared<const std::vector<Entry>>(std::move(params)), use.active}, entry.body);
}

// Where the body of a parameterless entry is expanded.
Scope bodyScope(const Scope& use, const Entry& entry) { return entry.closure ? *entry.closure : entering(use, entry); }

ExpP expand(bool subst, const Scope& s, const ExpP& e);
ExpP expression(const Scope& s, const ExpP& e) { return expand(true, s, e); }
ExpP pattern(const Scope& s, const ExpP& e) { return expand(false, s, e); }
Decls macroDecls(const Scope& s, const Decls& ds);

Exps expandAll(bool subst, const Scope& s, const Exps& es) {
  return mapList(es, [&](const ExpP& e) { return expand(subst, s, e); });
}

// The application of name to args; the arguments belong to argScope.
ExpP apply(bool subst, const Scope& s, const std::string& name, const Annots& annots, const Exps& args,
           const Scope& argScope) {
  const Entry* entry = lookup(s, name);
  if (!entry) return mkExp(ApE{name, expandAll(subst, argScope, args)}, annots);
  if (!entry->params.empty()) {
    if (entry->params.size() != args.size())
      fatal("not a valid macro expansion for : " + name + "(" + ShowAnnot::show(args) + ")");
    auto closure = std::make_shared<const Scope>(argScope);
    std::vector<Entry> bound;
    for (size_t i = 0; i < args.size(); ++i) bound.push_back(Entry{entry->params[i], {}, args[i], closure});
    return expand(subst, entering(s, *entry, std::move(bound)), entry->body);
  }
  // A parameterless entry applied to arguments must stand for a name.
  Scope inner = bodyScope(s, *entry);
  if (auto* id = as<IdE>(entry->body)) return apply(subst, inner, id->name, entry->body->annots, args, argScope);
  ExpP meaning = expand(subst, inner, entry->body);
  if (auto* id = as<IdE>(meaning)) return apply(subst, inner, id->name, meaning->annots, args, argScope);
  fatal(name + " cannot be applied to " + ShowAnnot::show(args) + ": it stands for " + ShowAnnot::ashow(meaning) +
        ", not for a function name");
}

ExpP identifier(bool subst, const Scope& s, const ExpP& e, const IdE& id) {
  const Entry* entry = subst ? lookup(s, id.name) : nullptr;
  if (!entry || !entry->params.empty()) return e;
  return expand(subst, bodyScope(s, *entry), entry->body);
}

TypeP macroType(const Scope& s, const TypeP& t);

std::vector<TypeP> macroTypes(const Scope& s, const std::vector<TypeP>& ts) {
  return mapList(ts, [&](const TypeP& t) { return macroType(s, t); });
}

TypeP macroType(const Scope& s, const TypeP& t) {
  auto T = [&](const TypeP& u) { return macroType(s, u); };
  return std::visit(
      orvo::overloaded{
          [&](const FunT& f) {
            return rebuildType(t, f, [&](FunT& y, bool& ch) {
              update(y.domain, T(f.domain), ch);
              update(y.range, T(f.range), ch);
            });
          },
          [&](const ConT& c) {
            return rebuildType(t, c, [&](ConT& y, bool& ch) { update(y.args, macroTypes(s, c.args), ch); });
          },
          [&](const ListT& l) {
            return rebuildType(t, l, [&](ListT& y, bool& ch) { update(y.element, T(l.element), ch); });
          },
          [&](const TupleT& u) {
            return rebuildType(t, u,
                               [&](TupleT& y, bool& ch) { update(y.components, macroTypes(s, u.components), ch); });
          },
          [&](const VectorT& v) {
            return rebuildType(t, v, [&](VectorT& y, bool& ch) { update(y.element, T(v.element), ch); });
          },
          [&](const MacroVectorT& v) {
            int64_t size = evalConstInt({}, expression(s, v.size));
            return mkType(VectorT{size, T(v.element)});
          },
          [&](const auto&) { return t; },
      },
      t->v);
}

// The constructors' argument types, expanded in place.
void macroConstrs(const Scope& s, std::vector<Constr>& cs, bool& changed) {
  for (Constr& c : cs) update(c.args, macroTypes(s, c.args), changed);
}

Matches macroMatches(const Scope& s, const Matches& rules) {
  return mapList(rules, [&](const Match& m) {
    Scope inner = shadowEnv({m.first}, s);
    return Match{pattern(inner, m.first), expression(inner, m.second)};
  });
}

// The names that the declarations of a let define.
Names letBound(const Decls& ds) {
  Names names;
  for (const DeclP& d : ds)
    if (auto* f = as<FunD>(d)) names.push_back(f->name);
  return names;
}

ExpP expand(bool subst, const Scope& s, const ExpP& e) {
  auto X = [&](const ExpP& sub) { return expand(subst, s, sub); };
  auto all = [&](const Exps& es) { return expandAll(subst, s, es); };
  auto T = [&](const TypeP& t) { return macroType(s, t); };
  return std::visit(orvo::overloaded{
                        [&](const ApE& a) {
                          if (!lookup(s, a.name)) return replaceField(e, a, &ApE::args, all);
                          return apply(subst, s, a.name, e->annots, a.args, s);
                        },
                        [&](const IdE& id) { return identifier(subst, s, e, id); },
                        [&](const MacroE& m) { return X(m.exp); },
                        [&](const TupleE& t) { return replaceField(e, t, &TupleE::components, all); },
                        [&](const VectorE& v) { return replaceField(e, v, &VectorE::elements, all); },
                        [&](const BrackE& b) { return replaceField(e, b, &BrackE::inner, X); },
                        [&](const ProfileE& p) { return replaceField(e, p, &ProfileE::exp, X); },
                        [&](const VerifyE& v) { return replaceField(e, v, &VerifyE::exp, X); },
                        [&](const CoerceE& c) {
                          return rebuildExp(e, c, [&](CoerceE& y, bool& ch) {
                            update(y.exp, X(c.exp), ch);
                            update(y.target, T(c.target), ch);
                          });
                        },
                        [&](const TypeE& t) {
                          return rebuildExp(e, t, [&](TypeE& y, bool& ch) {
                            update(y.exp, X(t.exp), ch);
                            update(y.type, T(t.type), ch);
                          });
                        },
                        [&](const IfE& i) {
                          return rebuildExp(e, i, [&](IfE& y, bool& ch) {
                            update(y.cond, X(i.cond), ch);
                            update(y.then_, X(i.then_), ch);
                            update(y.else_, X(i.else_), ch);
                          });
                        },
                        [&](const CaseE& c) {
                          return rebuildExp(e, c, [&](CaseE& y, bool& ch) {
                            update(y.scrutinee, X(c.scrutinee), ch);
                            update(y.rules, macroMatches(s, c.rules), ch);
                          });
                        },
                        [&](const LetE& l) {
                          Scope inner = hide(s, letBound(l.decls));
                          return rebuildExp(e, l, [&](LetE& y, bool& ch) {
                            update(y.decls, macroDecls(inner, l.decls), ch);
                            update(y.body, expand(subst, inner, l.body), ch);
                          });
                        },
                        [&](const RaiseE& r) { return replaceField(e, r, &RaiseE::arg, X); },
                        [&](const TraceE& t) {
                          return rebuildExp(e, t, [&](TraceE& y, bool& ch) {
                            update(y.first, X(t.first), ch);
                            update(y.second, X(t.second), ch);
                          });
                        },
                        [&](const WithinE& w) {
                          return rebuildExp(e, w, [&](WithinE& y, bool& ch) {
                            update(y.exp, X(w.exp), ch);
                            update(y.bound, X(w.bound), ch);
                          });
                        },
                        [&](const FnE& f) {
                          return replaceField(e, f, &FnE::clauses, [&](const std::vector<Clause>& cs) {
                            return mapList(cs, [&](const Clause& c) { return Clause{all(c.first), X(c.second)}; });
                          });
                        },
                        [&](const auto&) { return e; },
                    },
                    e->v);
}

std::vector<PortGroup> macroPorts(const Scope& s, const std::vector<PortGroup>& groups) {
  return mapList(groups, [&](const PortGroup& g) { return PortGroup{g.first, macroType(s, g.second)}; });
}

// The body with its parts expanded; `changed` is set when one was replaced.
Body macroBody(const Scope& s, const Body& b, bool& changed) {
  auto rebuild = [&](const auto& body) {
    auto y = body;
    update(y.rules, macroMatches(s, body.rules), changed);
    update(y.handlers,
           mapList(body.handlers,
                   [&](const Handler& h) {
                     Scope inner = shadowEnv({std::get<1>(h)}, s);
                     return Handler{std::get<0>(h), pattern(inner, std::get<1>(h)), expression(inner, std::get<2>(h))};
                   }),
           changed);
    update(y.decls, macroDecls(withDecls(macroEnv(body.decls), s), body.decls), changed);
    return y;
  };
  return std::visit(orvo::overloaded{
                        [&](const UnfairB& u) -> Body { return rebuild(u); },
                        [&](const FairB& f) -> Body { return rebuild(f); },
                        [](const RFairB&) -> Body { fatal("PANIC: macroBody: unexpected box body RFairB"); },
                    },
                    b);
}

template <class Box>
DeclP macroBox(const Scope& s, const DeclP& d, const Box& b) {
  return rebuildDecl(d, b, [&](Box& y, bool& ch) {
    update(y.inputs, macroPorts(s, b.inputs), ch);
    update(y.outputs, macroPorts(s, b.outputs), ch);
    y.body = macroBody(s, b.body, ch);
  });
}

DeclP macroDecl(const Scope& s, const DeclP& d) {
  auto T = [&](const TypeP& t) { return macroType(s, t); };
  auto E = [&](const ExpP& e) { return expression(s, e); };
  return std::visit(orvo::overloaded{
                        [&](const BoxD& b) { return macroBox(s, d, b); },
                        [&](const TemplateD& b) { return macroBox(s, d, b); },
                        [&](const ConstantD& c) {
                          // A definition that reaches its own constant is named as the cycle.
                          return replaceField(d, c, &ConstantD::value,
                                              [&](const ExpP& v) { return expression(marking(s, v), v); });
                        },
                        [&](const ExprD& x) { return replaceField(d, x, &ExprD::exp, E); },
                        [&](const FunD& f) {
                          Scope inner = shadowEnv(f.params, s);
                          return rebuildDecl(d, f, [&](FunD& y, bool& ch) {
                            update(y.params, expandAll(false, inner, f.params), ch);
                            update(y.body, expression(inner, f.body), ch);
                          });
                        },
                        [&](const InitialD& i) {
                          return rebuildDecl(d, i, [&](InitialD& y, bool& ch) {
                            for (auto& value : y.values) update(value.second, E(value.second), ch);
                          });
                        },
                        [&](const ExnD& x) { return replaceField(d, x, &ExnD::argType, T); },
                        [&](const FunTypeD& f) { return replaceField(d, f, &FunTypeD::type, T); },
                        [&](const TypeD& t) { return replaceField(d, t, &TypeD::type, T); },
                        [&](const OperationD& o) { return replaceField(d, o, &OperationD::type, T); },
                        [&](const ForeignImpD& f) { return replaceField(d, f, &ForeignImpD::type, T); },
                        [&](const ForeignExpD& f) { return replaceField(d, f, &ForeignExpD::type, T); },
                        [&](const UnionD& u) {
                          return rebuildDecl(d, u, [&](UnionD& y, bool& ch) { macroConstrs(s, y.constrs, ch); });
                        },
                        [&](const ForWireD& f) {
                          return rebuildDecl(d, f, [&](ForWireD& y, bool& ch) {
                            update(y.from, E(f.from), ch);
                            update(y.to, E(f.to), ch);
                            if (f.extra) update(y.extra, std::optional<Exps>(expandAll(true, s, *f.extra)), ch);
                            update(y.body, macroDecl(hide(s, {f.var}), f.body), ch);
                          });
                        },
                        [&](const auto&) { return d; },
                    },
                    d->v);
}

Decls macroDecls(const Scope& s, const Decls& ds) {
  return mapList(ds, [&](const DeclP& d) { return macroDecl(s, d); });
}

Scope topScope(const MacroEnv& env) { return withDecls(env, Scope{nullptr, nullptr}); }

}  // namespace

AModule expandMacros(const AModule& m) { return AModule{m.name, macroDecls(topScope(macroEnv(m.decls)), m.decls)}; }

ExpP macroExp(const MacroEnv& env, const ExpP& e) { return expression(topScope(env), e); }

}  // namespace AbsSyn
