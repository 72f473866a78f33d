#include "macros/synonyms.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "macros/sorted_table.h"
#include "syntax/fatal.h"
#include "syntax/traversal.h"

namespace AbsSyn {

namespace {

// The synonyms in scope: those of one list by name, the first of a name
// winning, in front of those of the lists around it. A list without
// synonyms adds no level, so a look-up passes one level for each list
// around it that declares some.
class Synonyms {
 public:
  // The synonyms that get picks out of the list's elements, in front of
  // outer's; the names are viewed in the list.
  template <class List, class Get>
  Synonyms(const Synonyms* outer, const List& list, Get get) : own_(picked(list, get)), outer_(outer) {}

  bool addsNone() const { return own_.empty(); }

  const TypeP* find(const std::string& name) const {
    for (const Synonyms* s = this; s; s = s->outer_)
      if (const TypeP* t = s->own_.find(name)) return t;
    return nullptr;
  }

 private:
  using Table = SortedTable<std::string_view, TypeP>;

  template <class List, class Get>
  static Table picked(const List& list, Get get) {
    std::vector<Table::Row> rows;
    for (const auto& x : list)
      if (const TypeD* t = get(x)) rows.emplace_back(t->name, t->type);
    return Table(std::move(rows));
  }

  Table own_;
  const Synonyms* outer_;
};

Synonyms ofEnv(const TySynEnv& env) {
  return Synonyms(nullptr, env, [](const TypeD& t) { return &t; });
}

bool isBareCon(const TypeP& t, const std::string& name) {
  const auto* c = as<ConT>(t);
  return c && c->args.empty() && c->name == name;
}

// One full expansion of a type. The synonyms being expanded on the way down
// are chained on the stack, so that one met again below itself is
// reported; `done` holds the expansions finished so far that replaced
// something, so that shared uses are expanded once (one that replaced
// nothing costs no more to walk again).
class TypeExpander {
 public:
  explicit TypeExpander(const Synonyms& env) : env_(env) {}

  TypeP expand(const TypeP& t) { return expand(t, nullptr); }

 private:
  // A synonym under expansion, inside the one of outer.
  struct Open {
    const std::string& name;
    const Open* outer;
  };

  TypeP expand(const TypeP& t, const Open* open) {
    if (auto* x = as<ConT>(t); x && x->args.empty()) return expandUse(t, x->name, open);
    return rebuild(t, [&](const TypeP& c) { return expand(c, open); });
  }

  TypeP expandUse(const TypeP& t, const std::string& name, const Open* open) {
    const TypeP* syn = env_.find(name);
    if (!syn || isBareCon(*syn, name)) return t;
    if (auto it = done_.find(name); it != done_.end()) return it->second;
    for (const Open* o = open; o; o = o->outer)
      if (o->name == name) orvo::fatal("type synonym " + name + " is defined in terms of itself");
    const Open here{name, open};
    TypeP r = expand(*syn, &here);
    if (!r.same(*syn)) done_.emplace(name, r);
    return r;
  }

  const Synonyms& env_;
  std::map<std::string, TypeP> done_;
};

ExpP expE(const Synonyms& env, const ExpP& e);
Decls expDecls(const Synonyms& env, const Decls& ds);
TypeP expT(const Synonyms& env, const TypeP& t) { return TypeExpander(env).expand(t); }

// The list with its synonyms dropped, the others expanded with them in scope.
Decls expList(const Synonyms* outer, const Decls& ds) {
  const Synonyms own(outer, ds, [](const DeclP& d) { return as<TypeD>(d); });
  return expDecls(own.addsNone() && outer ? *outer : own, ds);
}

Body expBody(const Synonyms& env, const Body& b) {
  if (std::holds_alternative<RFairB>(b)) orvo::fatal("PANIC: expandBodyTySyn: unexpected box body RFairB");
  Body out = rebuild(b, [&](const ExpP& e) { return expE(env, e); });
  // The local declarations are a list of their own, with its synonyms.
  std::visit([&](auto& x) { x.decls = expList(&env, x.decls); }, out);
  return out;
}

ExpP expE(const Synonyms& env, const ExpP& e) {
  // The synonyms among a let's declarations are dropped, not used.
  if (auto* x = as<LetE>(e))
    return rebuildExp(e, *x, [&](LetE& y, bool& ch) {
      update(y.decls, expDecls(env, x->decls), ch);
      update(y.body, expE(env, x->body), ch);
    });
  return rebuild(e, orvo::overloaded{
                        [&](const ExpP& c) { return expE(env, c); },
                        [&](const TypeP& t) { return expT(env, t); },
                    });
}

DeclP expDecl(const Synonyms& env, const DeclP& d);

// The one declaration that takes the place of d inside `owner`; a synonym
// there leaves no declaration and is refused.
DeclP expInner(const Synonyms& env, const DeclP& d, const std::string& owner) {
  if (as<TypeD>(d)) orvo::fatal("type synonym " + as<TypeD>(d)->name + " cannot be " + owner);
  return expDecl(env, d);
}

// What the declaration inside d (a for loop or wiring macro) is to the user.
std::string innerRole(const DeclP& d) {
  if (auto* f = as<ForWireD>(d)) return "repeated by the for loop over " + f->var;
  if (auto* m = as<WireMacD>(d)) return "the body of the wiring macro " + m->name;
  return "the body of the wiring macro " + as<RawWireMacD>(d)->name;
}

DeclP expDecl(const Synonyms& env, const DeclP& d) {
  return rebuild(d, orvo::overloaded{
                        [&](const ExpP& e) { return expE(env, e); },
                        [&](const TypeP& t) { return expT(env, t); },
                        [&](const DeclP& inner) { return expInner(env, inner, innerRole(d)); },
                        [&](const Body& b) { return expBody(env, b); },
                    });
}

// Every declaration but the synonyms, expanded.
Decls expDecls(const Synonyms& env, const Decls& ds) {
  Decls out;
  out.reserve(ds.size());
  for (const DeclP& d : ds)
    if (!as<TypeD>(d)) out.push_back(expDecl(env, d));
  return out;
}

}  // namespace

AModule expandTySyns(const AModule& m) { return {m.name, expList(nullptr, m.decls)}; }

Decls expandDeclsTySyn(const TySynEnv& outer, const Decls& ds) {
  const Synonyms env = ofEnv(outer);
  return expList(&env, ds);
}

Decls expandDeclTySyn(const TySynEnv& env, const DeclP& d) {
  if (as<TypeD>(d)) return {};
  return {expDecl(ofEnv(env), d)};
}

Body expandBodyTySyn(const TySynEnv& env, const Body& b) { return expBody(ofEnv(env), b); }

ExpP expandExpTySyn(const TySynEnv& env, const ExpP& e) { return expE(ofEnv(env), e); }

TypeP expandTySyn(const TySynEnv& env, const TypeP& t) { return expT(ofEnv(env), t); }

}  // namespace AbsSyn
