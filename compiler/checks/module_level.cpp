#include "checks/module_level.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "backend/builtin_costs.h"
#include "syntax/traversal.h"
#include "typing/dependency.h"

namespace AbsSyn {

namespace {

using L = OrvoLevel;

L clausesLevel(const Arities& ar, const LevelEnv& env, const std::vector<Clause>& clauses) {
  L level = L::HWOrvo;
  for (auto c = clauses.rbegin(); c != clauses.rend(); ++c) {
    level = std::max({level, c->first.empty() ? L::HWOrvo : L::FSMOrvo, expLevel(ar, env, c->second)});
    for (const ExpP& p : c->first) level = std::max(level, expLevel(ar, env, p));
  }
  return level;
}

L rulesLevel(const Arities& ar, const LevelEnv& env, const Matches& rules) {
  L level = L::HWOrvo;
  for (auto r = rules.rbegin(); r != rules.rend(); ++r) {
    level = std::max(level, expLevel(ar, env, r->second));
    const auto* t = as<TupleE>(r->first);
    for (const ExpP& p : t ? t->components : Exps{r->first}) level = std::max(level, expLevel(ar, env, p));
  }
  return level;
}

L handlersLevel(const Arities& ar, const LevelEnv& env, const std::vector<Handler>& handlers) {
  L level = L::HWOrvo;
  for (const Handler& h : handlers)
    level = std::max({level, expLevel(ar, env, std::get<1>(h)), expLevel(ar, env, std::get<2>(h))});
  return level;
}

// One definition of the program: its level is worked out when first needed.
struct Entry {
  std::string name;
  std::function<L(const LevelEnv&)> measure;  // given the program's environment
  const MFunD* function = nullptr;            // the function it measures, if any
  enum { Waiting, Working, Done } state = Waiting;
  L level = L::HWOrvo;
};

// Where a name leads: a builtin, or the entry defining it.
constexpr size_t builtinEntry = static_cast<size_t>(-1);

class ProgramLevels : public LevelSource {
 public:
  // The definitions in dependency order; the arities in program order.
  ProgramLevels(const Decls& decls, const Decls& program) {
    // Builtins come first: a definition of a builtin's name does not count.
    for (const std::string& b : orvo::builtincosts()) first_.try_emplace(b, builtinEntry);
    std::vector<std::pair<std::string, size_t>> constructors;  // constructor, its union's entry
    for (const DeclP& d : decls)
      if (const auto* u = as<UnionD>(d)) {
        size_t at = add(u->name, [u](const LevelEnv& env) {
          L level = L::HWOrvo;
          for (const Constr& c : u->constrs)
            for (const TypeP& t : c.args) level = std::max(level, clt(env.with(u->name, L::PROrvo), t));
          return level;
        });
        for (const Constr& c : u->constrs) constructors.emplace_back(c.name, at);
      }
    for (const auto& [name, at] : constructors) add(name, [this, at = at](const LevelEnv&) { return levelOf(at); });
    for (const DeclP& d : decls)
      if (const auto* f = as<MFunD>(d))
        entries_[add(f->name, [this, f](const LevelEnv& env) {
                   return clausesLevel(arities_, env.with(f->name, L::PROrvo), f->clauses);
                 })].function = f;
    for (const DeclP& d : decls)
      if (auto v = valueOf(d))
        add(v->first,
            [this, v](const LevelEnv& env) { return expLevel(arities_, env.with(v->first, L::PROrvo), v->second); });
    for (const DeclP& d : program)
      if (const auto* f = as<MFunD>(d))
        arities_.try_emplace(f->name, f->clauses.empty() ? 0 : f->clauses[0].first.size());
  }

  const Arities& arities() const { return arities_; }

  std::optional<L> level(const std::string& name) override {
    auto it = first_.find(name);
    if (it == first_.end()) return std::nullopt;
    if (it->second == builtinEntry) return L::FSMOrvo;
    return levelOf(it->second);
  }

  // The level of the entry of a function that its name leads to, or none
  // for a function whose name leads elsewhere.
  std::optional<L> functionLevel(const MFunD& f) {
    auto it = first_.find(f.name);
    if (it == first_.end() || it->second == builtinEntry || entries_[it->second].function != &f) return std::nullopt;
    return levelOf(it->second);
  }

  // Every entry's level, in environment order.
  L all() {
    L level = L::HWOrvo;
    for (size_t i = 0; i < entries_.size(); ++i) level = std::max(level, levelOf(i));
    return level;
  }

  // A constant or a parameterless definition: its name and expression.
  static std::optional<std::pair<std::string, ExpP>> valueOf(const DeclP& d) {
    if (const auto* c = as<ConstantD>(d)) return std::make_pair(c->name, c->value);
    if (const auto* f = as<FunD0>(d)) return std::make_pair(f->name, f->body);
    return std::nullopt;
  }

 private:
  size_t add(const std::string& name, std::function<L(const LevelEnv&)> measure) {
    first_.try_emplace(name, entries_.size());
    entries_.push_back({name, std::move(measure)});
    return entries_.size() - 1;
  }

  // A definition needed while its level is being worked out (a cycle
  // through other definitions) counts as PROrvo.
  L levelOf(size_t i) {
    Entry& e = entries_[i];
    if (e.state == Entry::Working) return L::PROrvo;
    if (e.state == Entry::Waiting) {
      e.state = Entry::Working;
      e.level = e.measure(LevelEnv(this));
      e.state = Entry::Done;
    }
    return e.level;
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> first_;
  Arities arities_;
};

void reportLine(std::ostream* report, const char* kind, const std::string& name, L level) {
  if (report) *report << "Level of " << kind << " " << name << " is " << orvo::showLevel(level) << "\n";
}

L boxLevel(const Arities& ar, const LevelEnv& env, const BoxD& b, const Matches& rules,
           const std::vector<Handler>& handlers) {
  L level = L::HWOrvo;
  for (const auto* side : {&b.inputs, &b.outputs})
    for (const PortGroup& g : *side) level = std::max(level, clt(env, g.second));
  level = std::max(level, rulesLevel(ar, env, rules));
  return std::max(level, handlersLevel(ar, env, handlers));
}

// With reuse, a function whose entry its name leads to takes the entry's
// level instead of being measured a second time: it can be lower than a
// second measure (a cycle entered elsewhere), but never above the
// greatest level, and the second measure adds nothing to that greatest one.
L declLevel(std::ostream* report, ProgramLevels& program, const DeclP& d, bool reuse) {
  const Arities& ar = program.arities();
  LevelEnv env(&program);
  if (const auto* b = as<BoxD>(d)) {
    const auto* fair = std::get_if<FairB>(&*b->body);
    const auto* unfair = std::get_if<UnfairB>(&*b->body);
    const Decls* locals = fair ? &fair->decls : unfair ? &unfair->decls : nullptr;
    if (!locals || !locals->empty()) return L::HWOrvo;
    L level = fair ? boxLevel(ar, env, *b, fair->rules, fair->handlers)
                   : boxLevel(ar, env, *b, unfair->rules, unfair->handlers);
    reportLine(report, "box", b->name, level);
    return level;
  }
  if (auto v = ProgramLevels::valueOf(d)) {
    L level = expLevel(ar, env.with(v->first, L::FullOrvo), v->second);
    reportLine(report, "constant", v->first, level);
    return level;
  }
  if (const auto* x = as<ExprD>(d)) return expLevel(ar, env, x->exp);
  if (as<UnionD>(d)) return L::FSMOrvo;
  if (const auto* f = as<MFunD>(d)) {
    std::optional<L> entry = reuse ? program.functionLevel(*f) : std::nullopt;
    L level = std::max(L::FSMOrvo, entry ? *entry : clausesLevel(ar, env.with(f->name, L::PROrvo), f->clauses));
    reportLine(report, "function", f->name, level);
    return level;
  }
  return L::HWOrvo;
}

// Whether a tree holds a form that has no level (the check stops there).
bool holdsUnlevelled(const ExpP& e);
bool holdsUnlevelled(const TypeP& t);
bool holdsUnlevelled(const DeclP& d);

template <Tree T>
bool childHoldsUnlevelled(const T& t) {
  bool found = false;
  forEachChild(t, orvo::overloaded{[&](const ExpP& c) { found = found || holdsUnlevelled(c); },
                                   [&](const TypeP& c) { found = found || holdsUnlevelled(c); },
                                   [&](const DeclP& c) { found = found || holdsUnlevelled(c); }});
  return found;
}

bool holdsUnlevelled(const ExpP& e) {
  return is<MIdE, MacroE, ApETC, FnE, InStreamE, OutStreamE, EVectorE, ETupleE, EListE, ConstrE, EConstrE, GLetE>(e) ||
         childHoldsUnlevelled(e);
}
bool holdsUnlevelled(const TypeP& t) { return is<MacroVectorT>(t) || childHoldsUnlevelled(t); }
bool holdsUnlevelled(const DeclP& d) { return childHoldsUnlevelled(d); }

// Whether every definition has a name of its own.
bool uniqueNames(const Decls& decls) {
  std::unordered_set<std::string_view> names;
  auto fresh = [&](const std::string& n) { return names.insert(n).second; };
  for (const DeclP& d : decls) {
    bool unique = true;
    if (const auto* u = as<UnionD>(d)) {
      unique = fresh(u->name);
      for (const Constr& c : u->constrs) unique = fresh(c.name) && unique;
    } else if (const auto* f = as<MFunD>(d)) {
      unique = fresh(f->name);
    } else if (const auto* c = as<ConstantD>(d)) {
      unique = fresh(c->name);
    } else if (const auto* f0 = as<FunD0>(d)) {
      unique = fresh(f0->name);
    }
    if (!unique) return false;
  }
  return true;
}

bool anyHoldsUnlevelled(const Decls& decls) {
  return std::any_of(decls.begin(), decls.end(), [](const DeclP& d) { return holdsUnlevelled(d); });
}

}  // namespace

// Without a report, the greatest level is the same whatever order the
// definitions are worked out in: a definition's level is the greatest of
// its own forms and of the definitions it names, and a cycle counts as
// PROrvo wherever it is entered. The order shows only in the report, in
// which of two definitions of one name counts and in which form without a
// level is met first; programs free of both need no dependency order, and
// their functions are measured once.
OrvoLevel moduleLevel(const AModule& m, std::ostream* report) {
  const bool unlevelled = anyHoldsUnlevelled(m.decls);
  const Decls ordered = report || unlevelled || !uniqueNames(m.decls) ? Typing::depSCCGroups(m.decls) : m.decls;
  ProgramLevels program(ordered, m.decls);
  const bool reuse = !report && !unlevelled;
  L level = L::HWOrvo;
  for (const DeclP& d : ordered) level = std::max(level, declLevel(report, program, d, reuse));
  return std::max(level, program.all());
}

}  // namespace AbsSyn
