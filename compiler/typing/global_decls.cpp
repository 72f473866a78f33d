#include "typing/global_decls.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/prim_env.h"
#include "syntax/state.h"
#include "typing/dep_uses.h"
#include "typing/finish_types.h"
#include "typing/global_decl.h"
#include "typing/literal_sizes.h"
#include "typing/tc_monad.h"

namespace Typing {

using namespace AbsSyn;

namespace {

// A view of the declaration's own name (or "expression"); empty for a
// declaration that is not traced by name.
std::string_view traceName(const DeclP& d) {
  return std::visit(orvo::overloaded{
                        [](const BoxD& x) { return std::string_view(x.name); },
                        [](const FunD& x) { return std::string_view(x.name); },
                        [](const FunTypeD& x) { return std::string_view(x.name); },
                        [](const MFunD& x) { return std::string_view(x.name); },
                        [](const FunD0& x) { return std::string_view(x.name); },
                        [](const ExprD&) { return std::string_view("expression"); },
                        [](const auto&) { return std::string_view(); },
                    },
                    d->v);
}

std::string orderingTrace(const Decls& source, const Decls& ordered) {
  std::string text = "-- !! t_global_decls declarations:\n  ";
  for (const DeclP& d : source) text += ShowAnnot::show(d) + "\n";
  text += "\nordered by dependency:\n  ";
  for (const DeclP& d : ordered) text += ShowAnnot::show(d) + "\n";
  return text;
}

// Each declaration of the program by its handle, as the place of the first
// declaration fully equal to it: the checking units and the signatures hold
// the program's own handles, and each defines a key.
class Places {
 public:
  Places(const Decls& ds, const std::vector<size_t>& first) : count_(ds.size()) {
    at_.reserve(ds.size());
    for (size_t i = 0; i < ds.size(); ++i) at_.emplace(ds[i].get(), first[i]);
  }
  size_t of(const DeclP& d) const { return at_.at(d.get()); }
  size_t size() const { return count_; }

 private:
  size_t count_;
  std::unordered_map<const Decl*, size_t> at_;
};

// What is typed together: the declarations of a cyclic group not met in an
// earlier group, when there are several; else one declaration at a time.
// A checking unit: its declarations and their places.
struct Unit {
  Decls decls;
  std::vector<size_t> places;
};

std::vector<Unit> checkingUnits(const DepGroups& groups, const Places& places) {
  std::vector<Unit> units;
  std::vector<bool> seen(places.size(), false);
  for (const DepGroup& g : groups) {
    Unit fresh;
    for (const DeclP& d : std::visit(orvo::overloaded{
                                         [](const AcyclicSCC& a) { return Decls{a.decl}; },
                                         [](const CyclicSCC& c) { return c.decls; },
                                     },
                                     g))
      if (size_t p = places.of(d); !seen[p]) {
        seen[p] = true;
        fresh.decls.push_back(d);
        fresh.places.push_back(p);
      }
    if (!fresh.decls.empty()) units.push_back(std::move(fresh));
  }
  return units;
}

// The finishing pass; initial wire values are finished like every other
// expression.
DeclP finishDecl(TcM& m, const DeclP& d) {
  DeclP f = tcDecl(m, d);
  const InitialD* initial = as<InitialD>(f);
  if (!initial) return f;
  InitialD out = *initial;
  for (auto& value : out.values) value.second = finishExpTypes(m, value.second);
  return mkDecl(std::move(out));
}

// The name a definition defines, if d is one.
const std::string* definedName(const DeclP& d) {
  if (const MFunD* f = as<MFunD>(d)) return &f->name;
  if (const FunD0* f = as<FunD0>(d)) return &f->name;
  if (const ConstantD* c = as<ConstantD>(d)) return &c->name;
  return nullptr;
}

// The signatures and foreign imports by the name they declare: a definition
// is checked at its declared type, so that type is entered before the
// definition is checked, wherever the declaration stands in the order; each
// with its place.
std::unordered_map<std::string_view, std::pair<DeclP, size_t>> declaredTypes(const Decls& ds, const Places& places) {
  std::unordered_map<std::string_view, std::pair<DeclP, size_t>> out;
  for (const DeclP& d : ds) {
    if (const FunTypeD* s = as<FunTypeD>(d)) out.emplace(s->name, std::pair{d, places.of(d)});
    if (const ForeignImpD* f = as<ForeignImpD>(d)) out.emplace(f->name, std::pair{d, places.of(d)});
  }
  return out;
}

// The unit that defines each type name ("Type." key), the first one when
// several do.
std::unordered_map<std::string, size_t> typeUnits(const std::vector<Unit>& units) {
  std::unordered_map<std::string, size_t> out;
  for (size_t u = 0; u < units.size(); ++u)
    for (const DeclP& d : units[u].decls)
      for (std::string& k : declKeys(d))
        if (k.starts_with("Type.")) out.emplace(std::move(k), u);
  return out;
}

std::vector<Unit> oneByOne(const Decls& ds, const Places& places) {
  std::vector<Unit> units;
  for (const DeclP& d : ds) units.push_back({{d}, {places.of(d)}});
  return units;
}

}  // namespace

TEnv builtinTypeEnv(bool floatIndex) { return orvo::envFromList(orvo::primEnvB(floatIndex)); }
GlobalEnv builtinTypeEnv2(bool floatIndex) { return orvo::envFromList(orvo::primEnvA(floatIndex)); }

GlobalTcResult t_global_decls(bool floatIndex, const AModule& program, bool verbose) {
  const Decls& ds = program.decls;
  auto [allGroups, ordered, firstCopies] = depOrder(ds);
  const bool hacks = orvo::hacksSwitch(true);
  DepGroups groups = hacks && !orvo::experimentalSwitch(true) ? DepGroups{} : allGroups;
  const Places places(ds, firstCopies);
  const std::vector<Unit> units = hacks ? oneByOne(ds, places) : checkingUnits(allGroups, places);
  orvo::debugTrace([&, &ordered = ordered] { return orderingTrace(ds, ordered); }, 0);

  // Per checked declaration: the declaration as written (for its trace
  // name), its source place and its typed form.
  struct Checked {
    DeclP source;
    size_t place;
    DeclP decl;
  };
  auto run = runTc(builtinTypeEnv(floatIndex), builtinTypeEnv2(floatIndex), [&](TcM& m) {
    std::vector<Checked> checked;
    auto pending = declaredTypes(ds, places);
    std::vector<bool> entered(places.size(), false);
    const auto typeUnit = typeUnits(units);
    std::vector<bool> done(units.size(), false);
    // A unit is checked after the units of the type names that it and the
    // signatures it enters name: a signature is entered ahead of the order,
    // and a type that only the signature names has no edge to its
    // definition.
    std::function<void(size_t)> check;
    auto typesFirst = [&](const DeclP& d) {
      for (const std::string& k : declUses(d))
        if (auto u = typeUnit.find(k); u != typeUnit.end()) check(u->second);
    };
    check = [&](size_t index) {
      if (done[index]) return;
      done[index] = true;
      const auto& [unit, at] = units[index];
      for (const DeclP& d : unit) typesFirst(d);
      for (const DeclP& d : unit) {
        const std::string* name = definedName(d);
        const auto sig = name ? pending.find(*name) : pending.end();
        if (sig == pending.end()) continue;
        const auto [signature, place] = sig->second;
        pending.erase(sig);
        typesFirst(signature);
        t_global_decl(m, verbose, signature);
        entered[place] = true;
      }
      if (unit.size() == 1 && entered[at.front()]) {
        checked.push_back({unit.front(), at.front(), unit.front()});
        return;
      }
      for (const DeclP& d : unit)
        if (std::string_view n = traceName(d); !n.empty())
          orvo::debugTrace([&] { return ".... type checking global decl " + std::string(n); }, 0);
      Decls typed = unit.size() == 1 ? Decls{t_global_decl(m, verbose, unit.front())} : t_group_decls(m, verbose, unit);
      settleLiteralSizes(m);
      for (size_t i = 0; i < unit.size(); ++i) checked.push_back({unit[i], at[i], typed[i]});
    };
    for (size_t u = 0; u < units.size(); ++u) check(u);
    for (Checked& c : checked) {
      orvo::debugTrace(
          [&] {
            return ".... finished with typecheck of '" + std::string(traceName(c.source)) + "'; annotated like this\n" +
                   ShowAnnot::ashow(c.decl);
          },
          0);
      c.decl = finishDecl(m, c.decl);
    }
    tcSetField3(m, tcGetSubst(m));
    return checked;
  });
  if (run.failed()) orvo::fatal(showTcError(run.error()));
  std::vector<Checked> checked = run.value();
  Decls inChecking;
  for (const Checked& c : checked) inChecking.push_back(c.decl);
  std::stable_sort(checked.begin(), checked.end(),
                   [](const Checked& a, const Checked& b) { return a.place < b.place; });
  Decls inSource;
  for (const Checked& c : checked) inSource.push_back(c.decl);
  return GlobalTcResult{std::move(groups), AModule{program.name, std::move(inChecking)}, std::move(run.state),
                        AModule{program.name, std::move(inSource)}};
}

}  // namespace Typing
