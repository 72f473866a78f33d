#include "macros/expand_macros.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "macros/constants.h"
#include "macros/expansion_bounds.h"
#include "macros/sorted_table.h"
#include "printer/show_annot.h"
#include "syntax/env.h"
#include "syntax/fatal.h"
#include "syntax/first_bindings.h"
#include "syntax/queries.h"
#include "syntax/traversal.h"
#include "typing/dependency.h"

namespace AbsSyn {

namespace {

using orvo::fatal;

using Scope = MacroScope::Data;

// What a name the expansion replaces stands for: a macro or constant
// declared in the program, or a parameter of a macro being applied, whose
// argument is expanded in the scope of the application (its closure).
struct Entry {
  Names params;
  ExpP body;
  orvo::Shared<const Scope> closure;  // parameters only
};

// The declared entries whose bodies are being expanded, innermost first.
struct Active {
  const Exp* body;
  std::string name;
  orvo::Shared<const Active> next;
};

using Entries = orvo::Env<std::string, Entry>;

// The entries declared by one declaration list, the first of a name
// winning, in front of those of the lists around it. A list without macros
// or constants adds no level.
struct Level {
  SortedTable<std::string, Entry> own;
  orvo::Shared<const Level> outer;
};

const Entry* declaredEntry(const orvo::Shared<const Level>& levels, const std::string& name) {
  for (const Level* l = levels.get(); l; l = l->outer.get())
    if (const Entry* e = l->own.find(name)) return e;
  return nullptr;
}

// The applications under way inside one another and the bodies expanded so
// far, shared by every scope of one expansion run.
struct Budget {
  int64_t depth = 0, expansions = 0;
};

}  // namespace

// The parameters in scope shadow the declared entries; a hidden name has
// no declared entry (but one of a level added later).
struct MacroScope::Data {
  Entries params;
  orvo::Shared<const Level> declared;
  orvo::Env<std::string, bool> hidden;
  orvo::Shared<const Active> active;
  orvo::Shared<Budget> budget;
};

namespace {

// The scope with the declared entries of env (taken apart) in front of
// those of outer.
Scope withDecls(MacroEnv env, const Scope& outer) {
  if (env.empty()) return outer;
  Scope s = outer;
  std::vector<std::pair<std::string, Entry>> own;
  own.reserve(env.size());
  for (MacroEntry& m : env) {
    s.params = s.params.erase(m.first);
    s.hidden = s.hidden.erase(m.first);
    own.emplace_back(std::move(m.first), Entry{std::move(m.second.first), std::move(m.second.second), nullptr});
  }
  s.declared = orvo::Shared<const Level>::make(Level{SortedTable(std::move(own)), outer.declared});
  return s;
}

// The scope without the entries of the given names.
Scope hide(Scope s, const Names& names) {
  for (const std::string& n : names) {
    s.params = s.params.erase(n);
    if (!s.hidden.find(n) && declaredEntry(s.declared, n)) s.hidden = s.hidden.insert(n, true);
  }
  return s;
}

// The names bound by the patterns hide entries of the same name.
Scope shadowEnv(const Exps& patterns, const Scope& s) { return hide(s, Typing::usedNames({}, patterns)); }

const Entry* lookup(const Scope& s, const std::string& name) {
  if (const Entry* e = s.params.find(name)) return e;
  return s.hidden.find(name) ? nullptr : declaredEntry(s.declared, name);
}

// The scope with the body marked as under way.
Scope marking(Scope s, const ExpP& body, const std::string& name) {
  s.active = orvo::Shared<const Active>::make(Active{body.get(), name, s.active});
  return s;
}

// The scope in which the body of the declared entry of name is expanded at
// a place of use: the declared entries of that place, with the entry marked
// as under way.
Scope entering(const Scope& use, const std::string& name, const Entry& entry, Entries params = {}) {
  for (auto a = use.active; a; a = a->next)
    if (a->body == entry.body.get()) fatal(name + " is defined in terms of itself");
  return marking(Scope{std::move(params), use.declared, use.hidden, use.active, use.budget}, entry.body, name);
}

// One entry's body being expanded, within the bounds of the run; an
// argument's expansion counts as a body, its depth as the application's.
class Expansion {
 public:
  Expansion(const Scope& s, const std::string& name, bool nests = true) : budget_(*s.budget), nests_(nests) {
    if (nests_) checkDepth(++budget_.depth, name);
    if (++budget_.expansions > maxExpansions)
      fatal("expansion of macro " + name + " expands more than " + std::to_string(maxExpansions) + " bodies");
  }
  ~Expansion() { budget_.depth -= nests_; }
  Expansion(const Expansion&) = delete;
  Expansion& operator=(const Expansion&) = delete;

 private:
  Budget& budget_;
  bool nests_;
};

// Where the body of the parameterless entry of name is expanded.
Scope bodyScope(const Scope& use, const std::string& name, const Entry& entry) {
  return entry.closure ? *entry.closure : entering(use, name, entry);
}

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
  Expansion under(s, name);
  if (!entry->params.empty()) {
    if (entry->params.size() != args.size())
      fatal("not a valid macro expansion for : " + name + "(" + ShowAnnot::show(args) + ")");
    auto closure = orvo::Shared<const Scope>::make(argScope);
    std::vector<std::pair<std::string, Entry>> bound;
    bound.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) bound.emplace_back(entry->params[i], Entry{{}, args[i], closure});
    Entries params = withFirstBindings(Entries(), std::move(bound));
    return expand(subst, entering(s, name, *entry, std::move(params)), entry->body);
  }
  // A parameterless entry applied to arguments must stand for a name.
  Scope inner = bodyScope(s, name, *entry);
  if (auto* id = as<IdE>(entry->body)) return apply(subst, inner, id->name, entry->body->annots, args, argScope);
  ExpP meaning = expand(subst, inner, entry->body);
  if (auto* id = as<IdE>(meaning)) return apply(subst, inner, id->name, meaning->annots, args, argScope);
  fatal(name + " cannot be applied to " + ShowAnnot::show(args) + ": it stands for " + ShowAnnot::ashow(meaning) +
        ", not for a function name");
}

ExpP identifier(bool subst, const Scope& s, const ExpP& e, const IdE& id) {
  const Entry* entry = subst ? lookup(s, id.name) : nullptr;
  if (!entry || !entry->params.empty()) return e;
  // An argument is named by the macro it is used in.
  Expansion under(s, entry->closure && s.active ? s.active->name : id.name, !entry->closure);
  // A literal expands to itself in every scope: it holds no name.
  if (isLiteralE(entry->body)) return entry->body;
  return expand(subst, bodyScope(s, id.name, *entry), entry->body);
}

TypeP macroType(const Scope& s, const TypeP& t) {
  auto T = [&](const TypeP& u) { return macroType(s, u); };
  if (auto* v = as<MacroVectorT>(t))
    return mkType(VectorT{evalConstIntIn(ConstantTable(), expression(s, v->size)), T(v->element)});
  return rebuild(t, T);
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
  if (auto* a = as<ApE>(e); a && lookup(s, a->name)) return apply(subst, s, a->name, e->annots, a->args, s);
  if (auto* id = as<IdE>(e)) return identifier(subst, s, e, *id);
  if (auto* m = as<MacroE>(e)) return X(m->exp);
  // The patterns of a case and the declarations of a let hide the entries
  // of the names they bind.
  if (auto* c = as<CaseE>(e))
    return rebuildExp(e, *c, [&](CaseE& y, bool& ch) {
      update(y.scrutinee, X(c->scrutinee), ch);
      update(y.rules, macroMatches(s, c->rules), ch);
    });
  if (auto* l = as<LetE>(e)) {
    Scope inner = hide(s, letBound(l->decls));
    return rebuildExp(e, *l, [&](LetE& y, bool& ch) {
      update(y.decls, macroDecls(inner, l->decls), ch);
      update(y.body, expand(subst, inner, l->body), ch);
    });
  }
  return rebuild(e, orvo::overloaded{X, [&](const TypeP& t) { return macroType(s, t); }});
}

// The body with its rules, handlers and local declarations expanded; the
// local declarations see the macros declared among them.
Body macroBody(const Scope& s, const Body& b) {
  if (std::holds_alternative<RFairB>(b)) fatal("PANIC: macroBody: unexpected box body RFairB");
  return std::visit(
      [&](const auto& body) -> Body {
        auto y = body;
        y.rules = macroMatches(s, body.rules);
        y.handlers = mapList(body.handlers, [&](const Handler& h) {
          Scope inner = shadowEnv({std::get<1>(h)}, s);
          return Handler{std::get<0>(h), pattern(inner, std::get<1>(h)), expression(inner, std::get<2>(h))};
        });
        if (!body.decls.empty()) y.decls = macroDecls(withDecls(macroEnv(body.decls), s), body.decls);
        return y;
      },
      b);
}

DeclP macroDecl(const Scope& s, const DeclP& d) {
  // Wiring and macro definitions are expanded by the wiring stage, where
  // the macros of their own level are known.
  if (is<WireD, SingleWireD, WireMacD, MacroD, RawInitialD, RawTraceD, RawReplD, RawWireD, RawSingleWireD, RawWireMacD,
         RawWireMacAppD, RawMacroD>(d))
    return d;
  // A definition that reaches its own constant is named as the cycle.
  if (auto* c = as<ConstantD>(d)) {
    if (isLiteralE(c->value)) return d;
    return replaceField(d, *c, &ConstantD::value, [&](const ExpP& v) { return expression(marking(s, v, c->name), v); });
  }
  if (auto* f = as<FunD>(d)) {
    Scope inner = shadowEnv(f->params, s);
    return rebuildDecl(d, *f, [&](FunD& y, bool& ch) {
      update(y.params, expandAll(false, inner, f->params), ch);
      update(y.body, expression(inner, f->body), ch);
    });
  }
  return rebuild(d, orvo::overloaded{
                        [&](const ExpP& e) { return expression(s, e); },
                        [&](const TypeP& t) { return macroType(s, t); },
                        [&](const Body& b) { return macroBody(s, b); },
                        // Only a for loop has a declaration child: its body, where
                        // the loop's variable hides an entry.
                        [&](const DeclP& body) { return macroDecl(hide(s, {as<ForWireD>(d)->var}), body); },
                    });
}

Decls macroDecls(const Scope& s, const Decls& ds) {
  return mapList(ds, [&](const DeclP& d) { return macroDecl(s, d); });
}

Scope topScope(MacroEnv env) {
  return withDecls(std::move(env), Scope{{}, nullptr, {}, nullptr, orvo::Shared<Budget>::make()});
}

}  // namespace

AModule expandMacros(const AModule& m) { return AModule{m.name, macroDecls(topScope(macroEnv(m.decls)), m.decls)}; }

ExpP macroExp(const MacroEnv& env, const ExpP& e) { return expression(topScope(env), e); }

MacroScope::MacroScope(MacroEnv env) : data_(std::make_shared<const Data>(topScope(std::move(env)))) {}
MacroScope::MacroScope(Data data) : data_(std::make_shared<const Data>(std::move(data))) {}
MacroScope MacroScope::inner(MacroEnv env) const { return MacroScope(withDecls(std::move(env), *data_)); }
MacroScope MacroScope::hiding(const std::string& name) const { return MacroScope(hide(*data_, {name})); }

ExpP macroExp(const MacroScope& scope, const ExpP& e) { return expression(*scope.data_, e); }

}  // namespace AbsSyn
