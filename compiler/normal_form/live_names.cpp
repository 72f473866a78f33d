/*
 * Collects the names each declaration refers to, then drops the functions, constants and
 * signatures that no remaining declaration refers to. The scanit2 overloads walk the tree and push
 * names onto the state's list, while the state's first part holds the definition being scanned so
 * that a recursive call does not count. liveNamesStep runs that walk once per declaration, turns
 * the names into small numbers and repeats its rounds on the numbers alone.
 */
#include "normal_form/live_names.h"

#include <unordered_map>
#include <vector>

#include "syntax/fatal.h"
#include "syntax/one_of.h"
#include "syntax/queries.h"
#include "syntax/rc.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/traversal.h"

namespace Trafos {

using namespace AbsSyn;
using namespace TraMonad;

namespace {

// A reference to n counts unless it stands inside n's own definition.
void refer(LiveM& m, const std::string& n) {
  std::optional<std::string> current = pairStateGetFirst(m);
  // The list grows at the front and keeps duplicates, so a reader who wants scan order has to
  // reverse it.
  if (!current || *current != n) pairStatePushSecond(m, n);
}

// Scans a definition's parts with its name as the current one, which is
// none afterwards.
template <class F>
void within(LiveM& m, const std::string& name, F scan) {
  pairStateSetFirst(m, name);
  scan();
  pairStateClearFirst(m);
}

void scanAll(LiveM& m, const Exps& es) {
  for (const ExpP& e : es) scanit2(m, e);
}

}  // namespace

void scanit2(LiveM& m, const DeclP& d) {
  std::visit(orvo::overloaded{
                 [&](const BoxD& x) { scanit2(m, *x.body); },
                 [&](const ConstantD& x) { within(m, x.name, [&] { scanit2(m, x.value); }); },
                 [&](const FunD& x) { within(m, x.name, [&] { scanit2(m, x.body); }); },
                 [&](const MacroD& x) { within(m, x.name, [&] { scanit2(m, x.body); }); },
                 [&](const MFunD& x) {
                   within(m, x.name, [&] {
                     for (const auto& [patterns, body] : x.clauses) {
                       // Patterns are scanned like any other expression and no scope is kept, so a
                       // pattern variable spelled like a top-level function keeps that function.
                       scanAll(m, patterns);
                       scanit2(m, body);
                     }
                   });
                 },
                 [&](const ExprD& x) { scanit2(m, x.exp); },
                 [&](const FunD0& x) { scanit2(m, x.body); },
                 [&](const RawMacroD& x) { scanit2(m, x.body); },
                 [&](const WireD& x) { pairStatePushSecond(m, x.box); },
                 [&](const TemplateD&) { orvo::fatal("scanit2 (BoxD id ins outs ids body a)"); },
                 [&](const auto&) {},
             },
             d->v);
}

void scanit2(LiveM& m, const Body& b) {
  std::visit(
      [&](const auto& body) {
        for (const Match& rule : body.rules) scanit2(m, rule);
        // The other body kinds have no rules2 member, so the test has to be made at compile time
        // for this visitor to build.
        if constexpr (std::is_same_v<std::decay_t<decltype(body)>, RFairB>)
          for (const Match& rule : body.rules2) scanit2(m, rule);
      },
      b);
}

void scanit2(LiveM& m, const Match& rule) {
  // Both sides of a box rule count, unlike a case alternative or a lambda clause, where the
  // pattern is left out.
  scanit2(m, rule.first);
  scanit2(m, rule.second);
}

void scanit2(LiveM& m, const ExpP& e) {
  // Every child in field order: the expressions and local declarations.
  auto children = [&] {
    forEachChild(e, orvo::overloaded{[&](const ExpP& x) { scanit2(m, x); }, [&](const DeclP& x) { scanit2(m, x); }});
  };
  std::visit(
      orvo::overloaded{
          [&](const ApE& x) {
            refer(m, x.name);
            scanAll(m, x.args);
          },
          [&](const ApETC& x) {
            refer(m, *x.name);
            scanAll(m, x.args);
          },
          // A name used as a value keeps its definition as much as a
          // call does.
          [&](const IdE& x) { refer(m, x.name); },
          [&](const CaseE& x) {
            scanit2(m, x.scrutinee);
            for (const Match& alt : x.rules) scanit2(m, alt.second);
          },
          [&](const FnE& x) {
            for (const Clause& c : x.clauses) scanit2(m, c.second);
          },
          [&](const EVectorE&) { orvo::fatal("PANIC: scanit2: hit EVectorE"); },
          [&]<class V>(const V&) {
            // A node kind that is neither in this list nor given a branch above adds no names, and
            // its children are not visited.
            if constexpr (orvo::OneOf<V, AsE, RaiseE, BrackE, CoerceE, TypeE, ProfileE, VerifyE, MacroE, TraceE,
                                      WithinE, IfE, LetE, GLetE, TupleE, VectorE, ETupleE, EListE, ConstrE, EConstrE>)
              children();
          },
      },
      e->v);
}

void scanit2(LiveM& m, const AModule& p) {
  for (const DeclP& d : p.decls) scanit2(m, d);
}

namespace {

// Names as small numbers, each text once.
class NameNumbers {
 public:
  int of(const std::string& name) {
    // The next number is the count of texts so far: "f", "g", "f" gives 0, 1, 0.
    auto [at, added] = numbers_.try_emplace(name, int(texts_.size()));
    // The stored pointer stays valid while the table grows, because an unordered_map does not move
    // its keys when it rehashes.
    if (added) texts_.push_back(&at->first);
    return at->second;
  }
  const std::string& text(int n) const { return *texts_[n]; }
  int count() const { return int(texts_.size()); }

 private:
  std::unordered_map<std::string, int> numbers_;
  std::vector<const std::string*> texts_;
};

// A declaration with what it refers to, in the order of the scan, and for
// a function, constant or signature the number of its name.
struct Scanned {
  DeclP decl;
  std::vector<int> refers;
  // With -1 the declaration is never dropped, but its references still keep others.
  int name = -1;
};

}  // namespace

AModule liveNamesStep(const AModule& p) {
  NameNumbers numbers;
  // At the top level no declaration is current, so each declaration's
  // references are found on their own.
  std::vector<Scanned> decls;
  decls.reserve(p.decls.size());
  for (const DeclP& d : p.decls) {
    if (is<NoDecl>(d)) continue;
    Scanned s{d, {}, isFunDecl(d) || isFunTypeD(d) ? numbers.of(nameofD(d)) : -1};
    // A fresh state for each declaration keeps its list free of the names found in the ones before
    // it.
    PList<std::string> found = runState(PairState<std::string>{}, [&](LiveM& m) { scanit2(m, d); }).second.second;
    std::vector<std::string> inOrder = found.toVector();
    // Walking the list backwards restores scan order, as the newest name stands first.
    for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) s.refers.push_back(numbers.of(*it));
    decls.push_back(std::move(s));
  }
  // Holds the last round in which each name was referred to, so nothing needs clearing between
  // rounds. It can be sized only now that each declaration and reference has its number.
  std::vector<int> liveIn(numbers.count(), -1);
  bool dropped = decls.size() < p.decls.size();
  for (int round = 0;; ++round) {
    for (const Scanned& s : decls)
      for (int n : s.refers) liveIn[n] = round;
    orvo::debugTrace(
        [&] {
          std::vector<std::string> shown;
          for (auto d = decls.rbegin(); d != decls.rend(); ++d)
            for (auto n = d->refers.rbegin(); n != d->refers.rend(); ++n)
              shown.push_back(orvo::showString(numbers.text(*n)));
          return ".... LIVE names = " + orvo::showList(shown);
        },
        0);
    size_t before = decls.size();
    // If nothing uses f, f calls g and g calls h, round 0 drops f, round 1 g, round 2 h, and round
    // 3 finds nothing to drop. Two functions that call each other keep each other. A signature
    // shares its function's number, so both go in the same round.
    std::erase_if(decls, [&](const Scanned& s) { return s.name >= 0 && liveIn[s.name] != round; });
    // When empty declarations were left out above, round 0 does not end the loop even if it erases
    // nothing; the next round then changes nothing and shows the trace once more.
    if (decls.size() == before && (round > 0 || !dropped)) break;
    dropped = false;
  }
  AModule out{p.name, {}};
  out.decls.reserve(decls.size());
  for (Scanned& s : decls) out.decls.push_back(std::move(s.decl));
  return out;
}

}  // namespace Trafos
