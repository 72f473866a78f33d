/*
 * Walks the program tree, takes the annotated type of each case scrutinee and gathers the tuples
 * and lists nested in it into one shared Found. The walk only collects; the state changes
 * afterwards, when recordNew passes the types with no recorded equal to addTupleTy and addListTy.
 */
#include "trafo_state/case_types.h"

#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/annotations.h"
#include "syntax/traversal.h"
#include "syntax/type_ops.h"
#include "trafo_state/recording.h"
#include "trafo_state/type_keys.h"

namespace TraMonad {

using namespace AbsSyn;

namespace {

// The tuples' component lists and the lists' element types.
struct Found {
  std::vector<std::vector<TypeP>> tuples;
  std::vector<TypeP> lists;
};

void nested(const TypeP& t, Found& out) {
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) {
    nested(a->domain, out);
    nested(a->range, out);
    return;
  }
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return;
  // Arguments go first, so inner types are stored before outer ones: a list of (int, bool) stores
  // [int, bool] as a tuple, then (int, bool) as an element type.
  for (const TypeP& x : c->args) nested(x, out);
  if (c->tag.kind == TypeDefs::TagKind::Ttuple) out.tuples.push_back(c->args);
  if (TypeDefs::isListTy(t)) out.lists.push_back(TypeDefs::baseTy(t));
}

// The types of the case heads, local declarations gone through.
struct CaseHeads {
  Found& found;

  void exp(const ExpP& e) const {
    if (const auto* c = as<CaseE>(e))
      if (std::optional<TypeP> t = getAType(c->scrutinee)) nested(*t, found);
    // Also runs when the scrutinee has no type, so cases nested in heads or branches are still
    // found.
    children(e);
  }
  template <class T>
  void children(const T& t) const {
    forEachChild(t, orvo::overloaded{[&](const ExpP& x) { exp(x); }, [&](const DeclP& d) { children(d); }});
  }
};

// Each of found that recorded holds no equal of, in order.
template <class T, class Add>
void recordNew(const PList<T>& recorded, const std::vector<T>& found, Add&& add) {
  // One numbering serves both loops, since recorded and found types are compared by their numbers.
  // A type found twice is added once, as its second insert fails.
  TypeNumbers numbers;
  std::set<std::decay_t<decltype(numbers.of(std::declval<const T&>()))>> keys;
  for (const T& x : recorded) keys.insert(numbers.of(x));
  for (const T& x : found)
    if (keys.insert(numbers.of(x)).second) add(x);
}

}  // namespace

void recordCaseTypes(TraM& m, const AModule& program) {
  Found found;
  const CaseHeads heads{found};
  for (const DeclP& d : program.decls) heads.children(d);
  recordNew(m.state.tupleTys, found.tuples, [&](const std::vector<TypeP>& ts) { addTupleTy(m, ts); });
  recordNew(m.state.listTys, found.lists, [&](const TypeP& t) { addListTy(m, t); });
}

}  // namespace TraMonad
