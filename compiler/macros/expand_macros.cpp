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
  return std::visit(orvo::overloaded{
                        [&](const FunT& f) {
                          return mkType(FunT{macroType(s, f.domain), macroType(s, f.range)});
                        },
                        [&](const ConT& c) {
                          return mkType(ConT{c.name, macroTypes(s, c.args)});
                        },
                        [&](const ListT& l) { return mkType(ListT{macroType(s, l.element)}); },
                        [&](const TupleT& u) { return mkType(TupleT{macroTypes(s, u.components)}); },
                        [&](const VectorT& v) {
                          return mkType(VectorT{v.size, macroType(s, v.element)});
                        },
                        [&](const MacroVectorT& v) {
                          int64_t size = evalConstInt({}, expression(s, v.size));
                          return mkType(VectorT{size, macroType(s, v.element)});
                        },
                        [&](const auto&) { return t; },
                    },
                    t->v);
}

std::vector<Constr> macroConstrs(const Scope& s, const std::vector<Constr>& cs) {
  return mapList(cs, [&](const Constr& c) { return Constr{c.name, macroTypes(s, c.args)}; });
}

Matches macroMatches(const Scope& s, const Matches& rules) {
  Matches out;
  for (const auto& [pat, exp] : rules) {
    Scope inner = shadowEnv({pat}, s);
    out.emplace_back(pattern(inner, pat), expression(inner, exp));
  }
  return out;
}

// The names that the declarations of a let define.
Names letBound(const Decls& ds) {
  Names names;
  for (const DeclP& d : ds)
    if (auto* f = as<FunD>(d)) names.push_back(f->name);
  return names;
}

ExpP expand(bool subst, const Scope& s, const ExpP& e) {
  auto x = [&](const ExpP& sub) { return expand(subst, s, sub); };
  auto node = [&](ExpNode n) { return mkExp(std::move(n), e->annots); };
  return std::visit(orvo::overloaded{
                        [&](const ApE& a) { return apply(subst, s, a.name, e->annots, a.args, s); },
                        [&](const IdE& id) { return identifier(subst, s, e, id); },
                        [&](const MacroE& m) { return x(m.exp); },
                        [&](const TupleE& t) { return node(TupleE{expandAll(subst, s, t.components)}); },
                        [&](const VectorE& v) { return node(VectorE{expandAll(subst, s, v.elements)}); },
                        [&](const BrackE& b) { return node(BrackE{x(b.inner)}); },
                        [&](const ProfileE& p) { return node(ProfileE{x(p.exp)}); },
                        [&](const VerifyE& v) { return node(VerifyE{x(v.exp)}); },
                        [&](const CoerceE& c) {
                          return node(CoerceE{x(c.exp), macroType(s, c.target)});
                        },
                        [&](const TypeE& t) {
                          return node(TypeE{x(t.exp), macroType(s, t.type)});
                        },
                        [&](const IfE& i) {
                          return node(IfE{x(i.cond), x(i.then_), x(i.else_)});
                        },
                        [&](const CaseE& c) {
                          return node(CaseE{x(c.scrutinee), macroMatches(s, c.rules)});
                        },
                        [&](const LetE& l) {
                          Scope inner = hide(s, letBound(l.decls));
                          return node(LetE{macroDecls(inner, l.decls), expand(subst, inner, l.body)});
                        },
                        [&](const RaiseE& r) {
                          return node(RaiseE{r.exn, x(r.arg)});
                        },
                        [&](const TraceE& t) {
                          return node(TraceE{x(t.first), x(t.second)});
                        },
                        [&](const WithinE& w) {
                          return node(WithinE{x(w.exp), x(w.bound), w.exn});
                        },
                        [&](const FnE& f) {
                          std::vector<Clause> clauses;
                          for (const auto& [pats, body] : f.clauses)
                            clauses.emplace_back(expandAll(subst, s, pats), x(body));
                          return node(FnE{std::move(clauses)});
                        },
                        [&](const auto&) { return e; },
                    },
                    e->v);
}

std::vector<PortGroup> macroPorts(const Scope& s, const std::vector<PortGroup>& groups) {
  std::vector<PortGroup> out;
  for (const auto& [names, type] : groups) out.emplace_back(names, macroType(s, type));
  return out;
}

Body macroBody(const Scope& s, const Body& b) {
  auto rebuild = [&](const auto& body) {
    std::vector<Handler> handlers;
    for (const auto& [exn, pat, exp] : body.handlers) {
      Scope inner = shadowEnv({pat}, s);
      handlers.emplace_back(exn, pattern(inner, pat), expression(inner, exp));
    }
    return std::decay_t<decltype(body)>{macroMatches(s, body.rules), body.bounds, std::move(handlers),
                                        macroDecls(withDecls(macroEnv(body.decls), s), body.decls)};
  };
  return std::visit(orvo::overloaded{
                        [&](const UnfairB& u) -> Body { return rebuild(u); },
                        [&](const FairB& f) -> Body { return rebuild(f); },
                        [](const RFairB&) -> Body { fatal("PANIC: macroBody: unexpected box body RFairB"); },
                    },
                    b);
}

template <class Box>
DeclP macroBox(const Scope& s, const Box& b) {
  return mkDecl(Box{b.name, macroPorts(s, b.inputs), macroPorts(s, b.outputs), b.exns, macroBody(s, b.body), b.annots});
}

DeclP macroDecl(const Scope& s, const DeclP& d) {
  auto T = [&](const TypeP& t) { return macroType(s, t); };
  auto E = [&](const ExpP& e) { return expression(s, e); };
  return std::visit(
      orvo::overloaded{
          [&](const BoxD& b) { return macroBox(s, b); },
          [&](const TemplateD& b) { return macroBox(s, b); },
          [&](const ConstantD& c) {
            // A definition that reaches its own constant is named as the cycle.
            return mkDecl(ConstantD{c.name, expression(marking(s, c.value), c.value)});
          },
          [&](const ExprD& x) { return mkDecl(ExprD{E(x.exp)}); },
          [&](const FunD& f) {
            Scope inner = shadowEnv(f.params, s);
            return mkDecl(FunD{f.name, expandAll(false, inner, f.params), expression(inner, f.body)});
          },
          [&](const InitialD& i) {
            auto values = i.values;
            for (auto& [name, value] : values) value = E(value);
            return mkDecl(InitialD{i.name, std::move(values)});
          },
          [&](const ExnD& x) {
            return mkDecl(ExnD{x.name, T(x.argType)});
          },
          [&](const FunTypeD& f) {
            return mkDecl(FunTypeD{f.name, T(f.type)});
          },
          [&](const TypeD& t) {
            return mkDecl(TypeD{t.name, T(t.type)});
          },
          [&](const OperationD& o) {
            return mkDecl(OperationD{o.name, o.external, T(o.type)});
          },
          [&](const ForeignImpD& f) {
            return mkDecl(ForeignImpD{f.conv, f.safety, f.entity, f.name, T(f.type)});
          },
          [&](const ForeignExpD& f) {
            return mkDecl(ForeignExpD{f.conv, f.entity, f.name, T(f.type)});
          },
          [&](const UnionD& u) {
            return mkDecl(UnionD{u.name, u.params, macroConstrs(s, u.constrs)});
          },
          [&](const ForWireD& f) {
            std::optional<Exps> extra;
            if (f.extra) extra = expandAll(true, s, *f.extra);
            return mkDecl(ForWireD{f.var, E(f.from), E(f.to), std::move(extra), macroDecl(hide(s, {f.var}), f.body)});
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
