/*
 * Finds the tuple types within the types of case scrutinees and records those the state does not
 * hold yet. CaseHeads walks all declarations and expressions, nestedTuples takes each scrutinee
 * type apart, and recordCaseTuples filters the collected component lists before passing them to
 * addTupleTy.
 */
#include "trafos/case_tuples.h"

#include <set>
#include <string>
#include <vector>

#include "syntax/annotations.h"
#include "syntax/traversal.h"
#include "syntax/type_ops.h"
#include "trafos/recording.h"
#include "trafos/type_keys.h"

namespace TraMonad {

using namespace AbsSyn;

namespace {

using TypeLists = std::vector<std::vector<TypeP>>;

// Inner tuples are added before the one around them: (int,(bool,char)) gives [bool,char] and then
// [int,(bool,char)].
void nestedTuples(const TypeP& t, TypeLists& out) {
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) {
    nestedTuples(a->domain, out);
    nestedTuples(a->range, out);
    return;
  }
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return;
  for (const TypeP& x : c->args) nestedTuples(x, out);
  if (c->tag.kind == TypeDefs::TagKind::Ttuple) out.push_back(c->args);
}

// The tuples of the case heads' types, local declarations gone through.
struct CaseHeads {
  TypeLists& tuples;

  void exp(const ExpP& e) const {
    // A scrutinee without a type annotation adds nothing, but its children are still visited, so
    // cases nested in it are found.
    if (const auto* c = as<CaseE>(e))
      if (std::optional<TypeP> t = getAType(c->scrutinee)) nestedTuples(*t, tuples);
    children(e);
  }
  template <class T>
  void children(const T& t) const {
    forEachChild(t, orvo::overloaded{[&](const ExpP& x) { exp(x); }, [&](const DeclP& d) { children(d); }});
  }
};

}  // namespace

void recordCaseTuples(TraM& m, const AModule& program) {
  TypeLists found;
  const CaseHeads heads{found};
  for (const DeclP& d : program.decls) heads.children(d);
  TypeNumbers numbers;
  std::set<std::string> recorded;
  // Starting from the tuples already in the state makes the insert below succeed only for new
  // lists, and just once for each.
  for (const std::vector<TypeP>& ts : m.state.tupleTys) recorded.insert(numbers.of(ts));
  for (const std::vector<TypeP>& ts : found)
    if (recorded.insert(numbers.of(ts)).second) addTupleTy(m, ts);
}

}  // namespace TraMonad
