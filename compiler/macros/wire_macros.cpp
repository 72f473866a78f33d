/*
 * Expands a declaration list in one walk, appending results in source order. expandLevel sets up
 * the list's tables and wiring macros and hands the kinds that need work to Level::expand, which
 * dispatches on the declaration. Loops and macro applications change a copy of the Level and call
 * expand again, so their results land in the same output and the caller's scope is untouched when
 * they return. Applying a macro only substitutes links into raw forms; the second pass through
 * expand evaluates the indices left in them. A box's local declarations start a fresh level over
 * the current tables.
 */
#include "macros/wire_macros.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "macros/box_locals.h"
#include "macros/constants.h"
#include "macros/expand_macros.h"
#include "macros/expansion_bounds.h"
#include "macros/level_tables.h"
#include "syntax/env.h"
#include "syntax/fatal.h"
#include "syntax/share.h"

namespace AbsSyn {

namespace {

using orvo::fatal;

// Parameter name, argument.
using Bindings = std::vector<std::pair<std::string, MLink>>;

Decls expandLevel(const LevelTables& outer, const Decls& ds);

// One declaration list being expanded.
struct Level {
  // A pointer, so that a loop can swap in the tables of one iteration on its own copy of the
  // level.
  const LevelTables* tables;  // outlives the level
  const OwnWireMacros* macros;  // outlives the level
  // The wiring macros whose bodies are being instantiated, shared with the
  // levels around: a chain of applications copies none of it.
  orvo::Env<std::string, bool> applying;
  uint64_t copies = 1;  // of the declarations, made by the for loops around them

  // Appends d expanded to out.
  void expand(const DeclP& d, Decls& out) const;

 private:
  const MacroScope& env() const { return tables->scope(); }
  const ConstantTable& constants() const { return tables->constants(); }
  std::string boxRefName(const IndexedName& r) const;
  Link resolveMLink(const MLink& l) const;
  LinkProps expandLinkProps(const LinkProps& props) const;
  void forLoop(const ForWireD& f, Decls& out) const;
  void application(const RawWireMacAppD& app, Decls& out) const;
  void instantiateWireBody(const std::string& macro, const DeclP& body, const Bindings& bindings, Decls& out) const;
};

// The index is macro-expanded, then evaluated in the current scope, so a loop variable counts as a
// constant: b indexed by i gives "b3" when i is 3. Different references can meet in one name: b1
// with index 2 and b with index 12 both give "b12".
std::string Level::boxRefName(const IndexedName& r) const {
  if (!r.second) return r.first;
  return r.first + std::to_string(evalConstIntIn(constants(), macroExp(env(), *r.second)));
}

// Only an initial value carries an expression to expand; other properties pass through as they
// are.
LinkProps Level::expandLinkProps(const LinkProps& props) const {
  return mapList(props, [&](const LinkProp& p) -> LinkProp {
    auto* init = std::get_if<LPInitial>(&p);
    return init ? LPInitial{macroExp(env(), init->value)} : p;
  });
}

Link Level::resolveMLink(const MLink& l) const {
  if (auto* c = std::get_if<MConnectL>(&l))
    return ConnectL{boxRefName(c->box), boxRefName(c->port), expandLinkProps(c->props), Annots()};
  auto& s = std::get<MStreamL>(l);
  return StreamL{boxRefName(s.name), expandLinkProps(s.props), Annots()};
}

void Level::forLoop(const ForWireD& f, Decls& out) const {
  // Bounds and exclusions are evaluated outside the loop's own scope, so the variable's name in
  // them means whatever it meant around the loop.
  int64_t low = evalConstIntIn(constants(), f.from), high = evalConstIntIn(constants(), f.to);
  std::vector<int64_t> excluded;
  if (f.extra)
    for (const ExpP& e : *f.extra) excluded.push_back(evalConstIntIn(constants(), e));
  // Sorted for the binary search below; duplicates do no harm.
  std::sort(excluded.begin(), excluded.end());
  // The loop variable hides the macros and constants of its name.
  const MacroScope hidden = env().hiding(f.var);
  Level body = *this;
  if (low <= high) {
    // Subtracted as unsigned because high - low can overflow int64_t. From -2 to 3 the span is 5,
    // so 6 copies are counted, excluded values included. Over the full int64_t range span + 1
    // would wrap to 0, so the span itself is used.
    uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    body.copies = copiesWithin(span == std::numeric_limits<uint64_t>::max() ? span : span + 1, copies,
                               "for loop over " + f.var);
  }
  for (int64_t i = low; i <= high; ++i) {
    if (!std::binary_search(excluded.begin(), excluded.end(), i)) {
      // Binds the variable to this iteration's value. body.tables points at this local, so it must
      // be set anew before each expand and not be used after the block ends.
      const LevelTables tables(hidden, constants().insert(f.var, mkExp(IntE{i})));
      body.tables = &tables;
      body.expand(f.body, out);
    }
    // Incrementing past the largest int64_t is undefined, and i <= high could never turn false
    // when high is that value.
    if (i == std::numeric_limits<int64_t>::max()) break;
  }
}

void Level::application(const RawWireMacAppD& app, Decls& out) const {
  // The look-up uses the finished name, so an indexed application finds the macro whose name ends
  // in the index's value.
  std::string name = boxRefName(app.macro);
  const WireMacroEntry* entry = macros->find(name);
  if (!entry) fatal(app.macro.first + " is not a valid wiring macro definition");
  const auto& [params, body] = entry->second;
  if (params.size() != app.args.size())
    fatal(app.macro.first + " expected " + std::to_string(params.size()) + " arguments, but applied to " +
          std::to_string(app.args.size()) + " arguments");
  // Checked before the body is instantiated, since a macro that reaches itself would otherwise
  // recurse without end.
  if (applying.find(name)) fatal(name + " is defined in terms of itself");
  checkDepth(static_cast<int64_t>(applying.size()) + 1, name);
  Bindings bindings;
  // Pairs by position; the argument count check above keeps app.args[k] in range.
  for (size_t k = 0; k < params.size(); ++k) bindings.emplace_back(params[k], app.args[k]);
  Level inner = *this;
  // Only the inner level gets the name, so one macro may be applied several times side by side.
  // The inner level keeps the tables of the place of application, loop variables included.
  inner.applying = applying.insert(name, true);
  inner.instantiateWireBody(name, body, bindings, out);
}

const MLink* bound(const Bindings& bindings, const std::string& name) {
  // The first of two parameters with the same name wins. The result points into bindings.
  for (const auto& [param, arg] : bindings)
    if (param == name) return &arg;
  return nullptr;
}

// An index that names a parameter bound to a plain link takes that link's
// name (appended) and index.
IndexedName substBoxRef(const std::string& macro, const IndexedName& r, const Bindings& bindings) {
  // Only an index that is a bare identifier is replaced; one inside a larger expression is left
  // alone. With p bound to the link x indexed by 3, b indexed by p becomes bx indexed by 3, later
  // named "bx3".
  auto* id = r.second ? as<IdE>(*r.second) : nullptr;
  const MLink* arg = id ? bound(bindings, id->name) : nullptr;
  if (!arg) return r;
  auto* s = std::get_if<MStreamL>(arg);
  if (!s)
    fatal("parameter " + id->name + " of wiring macro " + macro + " stands for a connection and cannot index " +
          r.first);
  return IndexedName{r.first + s->name.first, s->name.second};
}

MLink substMLink(const std::string& macro, const MLink& l, const Bindings& bindings) {
  if (auto* c = std::get_if<MConnectL>(&l))
    return MConnectL{substBoxRef(macro, c->box, bindings), substBoxRef(macro, c->port, bindings), c->props};
  // A plain link that names a parameter is replaced whole, so the argument may be a connection
  // here, and its own index and properties are the ones kept.
  const MLink* arg = bound(bindings, std::get<MStreamL>(l).name.first);
  return arg ? *arg : l;
}

MLinks substMLinks(const std::string& macro, const MLinks& ls, const Bindings& bindings) {
  return mapList(ls, [&](const MLink& l) { return substMLink(macro, l, bindings); });
}

void Level::instantiateWireBody(const std::string& macro, const DeclP& body, const Bindings& bindings,
                                Decls& out) const {
  // The substituted form is still raw and goes back through expand, which resolves its names or
  // applies the next macro with the current one still marked as being applied.
  if (auto* w = as<RawWireD>(body))
    return expand(mkDecl(RawWireD{substBoxRef(macro, w->box, bindings), substMLinks(macro, w->inputs, bindings),
                                  substMLinks(macro, w->outputs, bindings)}),
                  out);
  if (auto* app = as<RawWireMacAppD>(body))
    return expand(mkDecl(RawWireMacAppD{app->macro, substMLinks(macro, app->args, bindings)}), out);
  fatal("the body of wiring macro " + macro + " is neither a wire declaration nor a wiring macro application");
}

void Level::expand(const DeclP& d, Decls& out) const {
  std::visit(orvo::overloaded{
                 [&](const RawWireD& w) {
                   std::string box = boxRefName(w.box);
                   Links ins, outs;
                   for (const MLink& l : w.inputs) ins.push_back(resolveMLink(l));
                   for (const MLink& l : w.outputs) outs.push_back(resolveMLink(l));
                   out.push_back(mkDecl(WireD{std::move(box), std::move(ins), std::move(outs)}));
                 },
                 [&](const RawSingleWireD& s) {
                   out.push_back(mkDecl(SingleWireD{resolveMLink(*s.from), resolveMLink(*s.to)}));
                 },
                 [&](const RawInitialD& i) {
                   std::string name = boxRefName(i.name);
                   std::vector<std::pair<std::string, ExpP>> values;
                   for (const auto& [r, e] : i.values) {
                     // Computed in a statement of its own because the arguments of one call are
                     // evaluated in no fixed order; the name is thus resolved before its value is
                     // expanded.
                     std::string wire = boxRefName(r);
                     values.emplace_back(std::move(wire), macroExp(env(), e));
                   }
                   out.push_back(mkDecl(InitialD{std::move(name), std::move(values)}));
                 },
                 [&](const RawReplD& r) {
                   std::string source = boxRefName(r.first), copy = boxRefName(r.second);
                   // An absent count stays absent rather than becoming 1: replicateBox then makes
                   // one copy under the exact name, while a count of 1 gives a name ending in "1".
                   std::optional<int64_t> count;
                   if (r.count) count = evalConstIntIn(constants(), macroExp(env(), *r.count));
                   out.push_back(mkDecl(ReplD{std::move(source), std::move(copy), count}));
                 },
                 [&](const RawMacroD& m) { out.push_back(mkDecl(MacroD{boxRefName(m.name), m.params, m.body})); },
                 [&](const MacroD&) {},
                 [&](const RawWireMacD&) {},
                 [&](const RawWireMacAppD& a) { application(a, out); },
                 [&](const ForWireD& f) { forLoop(f, out); },
                 [&](const BoxD&) {
                   // The box's local declarations are a level of their own, inside this one.
                   out.push_back(withLocalDecls(d, [&](const Decls& ds) { return ds.empty() ? ds : expandLevel(*tables, ds); }));
                 },
                 [&](const auto&) { out.push_back(d); },
             },
             d->v);
}

// One declaration list inside the scope of the lists around it.
Decls expandLevel(const LevelTables& outer, const Decls& ds) {
  const LevelTables tables(outer, ds);
  const OwnWireMacros macros(ds);
  // The level holds pointers to the two locals above, so they must be declared first and outlive
  // it. No macro is being applied yet and copies restarts at 1, also for a box's local list.
  Level level{&tables, &macros, {}};
  Decls out;
  out.reserve(ds.size());
  for (const DeclP& d : ds) {
    // The kinds that expand returns as they are need no visit.
    if (!is<RawWireD, RawSingleWireD, RawInitialD, RawReplD, RawMacroD, MacroD, RawWireMacD, RawWireMacAppD, ForWireD,
            BoxD>(d))
      out.push_back(d);
    else
      level.expand(d, out);
  }
  return out;
}

}  // namespace

Decls expandWireDecls(const MacroEnv& outerEnv, const Decls& outerConstants, const Decls& ds) {
  // The temporary tables live until expandLevel returns, which covers the nested levels that refer
  // to them.
  return expandLevel(LevelTables(outerEnv, outerConstants), ds);
}

AModule expandWireMacros(const MacroEnv& env, const AModule& m) {
  return AModule{m.name, expandWireDecls(env, {}, m.decls)};
}

}  // namespace AbsSyn
