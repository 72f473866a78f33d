/*
 * Boxes a program, makes lifted copies of the functions that boxing reports, and merges both into
 * one program. The iteration is a worklist: each pass copies the pending functions from the same
 * source declarations, boxes the copies, and takes the bindings that come back as the next work.
 * The context grows from pass to pass, so later passes see the types of earlier copies. Assembly
 * runs last, because pruning needs the copies in place.
 */
#include "driver/lift_iteration.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "normal_form/live_names.h"
#include "printer/lifted_marking.h"
#include "printer/show_annot.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_text.h"

namespace orvo {

using namespace AbsSyn;

namespace {

const std::string liftedSuffix = "_LIFTED";

std::string showBindings(const Bindings& bs) {
  std::vector<std::string> shown;
  for (const auto& [name, t] : bs) shown.push_back(showPair(showString(name), TypeDefs::tyText(t)));
  return showList(shown);
}

// The name a lifted copy was made from.
std::string strippedName(const std::string& name) {
  // Exactly one suffix is removed: "f_LIFTED" gives "f", and "f_LIFTED_LIFTED" gives "f_LIFTED".
  if (name.size() >= liftedSuffix.size() &&
      name.compare(name.size() - liftedSuffix.size(), liftedSuffix.size(), liftedSuffix) == 0)
    return name.substr(0, name.size() - liftedSuffix.size());
  return name;
}

bool isLiftable(const DeclP& d) { return is<FunD, MFunD, FunD0>(d); }

// The places of the liftable declarations of a list, by name.
class DeclIndex {
 public:
  explicit DeclIndex(const Decls& decls) {
    for (size_t i = 0; i < decls.size(); ++i)
      if (isLiftable(decls[i])) places_[nameofD(decls[i])].push_back(i);
  }
  // The places of the declarations the bindings name, in list order.
  std::vector<size_t> named(const Bindings& bs) const {
    std::vector<size_t> out;
    // A name bound twice contributes its places once, and a name without a liftable declaration
    // contributes none.
    std::unordered_set<std::string> seen;
    for (const auto& b : bs) {
      auto it = places_.find(b.first);
      if (it != places_.end() && seen.insert(b.first).second)
        out.insert(out.end(), it->second.begin(), it->second.end());
    }
    // The places were gathered in the order of the bindings. Sorting restores the order of the
    // declarations: places 5 and 2 become 2 and 5.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::unordered_map<std::string, std::vector<size_t>> places_;
};

// One pass: the named functions marked and their copies boxed.
Boxed liftFctsAfterBoxify(const BoxingPass& boxify, const Typing::TEnv& context, const Decls& decls,
                          const DeclIndex& index, const Bindings& bindings) {
  TrafosAux::LiftedTypes lifted = TrafosAux::liftedTypes(bindings);
  // Only the named functions give a copy; every other declaration would
  // give the empty one, which is dropped.
  Decls marked;
  std::vector<std::pair<std::string, Typing::TypeScheme>> entries;
  for (size_t at : index.named(bindings)) {
    auto [copy, added] = TrafosAux::markOnlyLiftedFcts(context, lifted, decls[at]);
    marked.push_back(std::move(copy));
    entries.insert(entries.end(), added.begin(), added.end());
  }
  // The types of the copies join the context before boxing, so the boxing pass can look them up.
  Typing::TEnv extended = envUnion(context, envFromList(entries));
  debugTrace([&] { return "##++ liftFctsAfterBoxify: lifted fcts and types: " + showBindings(bindings); }, 0);
  debugTrace([&] { return "##++                      ds'' = : " + ShowAnnot::show(marked); }, 0);
  // The module name is a mere filler, since the iteration reads only the declarations of the
  // result.
  return boxifyModule(boxify, extended, AModule{"???", std::move(marked)});
}

// A FunD, MFunD or FunD0 repeated with its kind and name.
struct FunKey {
  size_t kind;
  std::string name;
  // Kind is compared first, so a FunD and a FunD0 of the same name are different keys.
  bool operator<(const FunKey& o) const { return kind != o.kind ? kind < o.kind : name < o.name; }
};

}  // namespace

Boxed boxifyModule(const BoxingPass& boxify, const Typing::TEnv& context, const AModule& program) {
  std::pair<AModule, Bindings> result = boxify(context, program);
  debugTrace(
      [&] { return "##++ boxifyModule: these bindings still need to be lifted: " + showBindings(result.second); }, 0);
  return Boxed{context, std::move(result.first), std::move(result.second)};
}

Lifted liftFctsAfterBoxifyIterated(const BoxingPass& boxify, const Typing::TEnv& context, const Decls& decls,
                                   const Bindings& bindings) {
  // Every pass looks up the same declarations, so one index serves them all.
  DeclIndex index(decls);
  Lifted out{context, {}};
  Bindings pending = bindings;
  // The functions lifted in the passes before the current one.
  std::unordered_set<std::string> done;
  while (!pending.empty()) {
    Boxed pass = liftFctsAfterBoxify(boxify, out.context, decls, index, pending);
    // The filter runs before this pass's functions enter the done set. If the first pass lifts f
    // and asks for f again, f is lifted once more in the second pass; a further request there is
    // dropped.
    Bindings remaining;
    for (auto& b : pass.bindings)
      if (!done.count(b.first)) remaining.push_back(std::move(b));
    debugTrace(
        [&] { return "##++ liftFctsAfterBoxifyIterated: still need to lift these bs'' = " + showBindings(remaining); },
        0);
    debugTrace(
        [&] {
          std::vector<std::string> names;
          for (const DeclP& d : out.decls)
            if (isFunDecl(d)) names.push_back(showString(strippedName(nameofD(d))));
          return "     boxified_fs = " + showList(names);
        },
        0);
    // Bindings use the source name while a copy carries the suffix, so the suffix is stripped
    // before the name is recorded; otherwise the filter would not recognise it.
    for (const DeclP& d : pass.program.decls)
      if (isFunDecl(d)) done.insert(strippedName(nameofD(d)));
    out.context = std::move(pass.context);
    out.decls.insert(out.decls.end(), pass.program.decls.begin(), pass.program.decls.end());
    pending = std::move(remaining);
  }
  return out;
}

AModule assembleTransformedProgram(const AModule& boxed, const Decls& lifted) {
  // The first lifted declaration of each name.
  std::unordered_map<std::string, DeclP> copies;
  for (const DeclP& c : lifted)
    if (is<BoxD, ConstantD, FunD, FunTypeD, MFunD, FunD0>(c)) copies.try_emplace(nameofD(c), c);
  AModule candidate{boxed.name, {}};
  for (const DeclP& d : boxed.decls) {
    candidate.decls.push_back(d);
    if (!isLiftable(d)) continue;
    // A name that occurs twice among the boxed functions gets its copy after each occurrence; the
    // last loop removes the repetition.
    auto it = copies.find(nameofD(d) + liftedSuffix);
    if (it != copies.end()) candidate.decls.push_back(it->second);
  }
  // Pruning looks at the program with the copies inserted, so a copy can itself count as used and
  // keep what it needs.
  AModule live = Trafos::liveNamesStep(candidate);
  std::set<FunKey> seen;
  Decls kept;
  // Declarations that are not liftable bypass the set and stay even when repeated; of the liftable
  // ones the first for each key stays, in its place.
  for (const DeclP& d : live.decls)
    if (!isLiftable(d) || seen.insert(FunKey{d->v.index(), nameofD(d)}).second) kept.push_back(d);
  return AModule{live.name, std::move(kept)};
}

}  // namespace orvo
