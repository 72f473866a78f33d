// The generated data types of the recorded wire, bundle, tuple and list
// types: one union declaration per distinct type, in the order of first
// occurrence (recorded lists are newest first). The state is only read.
#pragma once

#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "trafo_state/tras.h"

namespace TraMonad {

// A ?wire per wire type and per component of a one-component bundle of a
// tuple, not filtered by name; then one per further wire name the bundles'
// constructors use.
AbsSyn::Decls mkAllNWires(TraM& m);
// A ?bundle per recorded bundle and tuple.
AbsSyn::Decls mkBundleTys(TraM& m);
AbsSyn::Decls mkTupleTys(TraM& m);
AbsSyn::Decls mkListTys(TraM& m);

// (tupleTys, wireTys), after checking that no component at the top of a
// tuple and no wire type is a size type and no tuple is empty.
std::pair<std::vector<std::vector<TypeP>>, std::vector<TypeP>> get_required_tuples_and_wires(const TRAS& s);

// The types not equal by typesFun2 to an earlier one, in order.
std::vector<TypeP> distinctTypes(const std::vector<TypeP>& ts);
// The type lists not equal element by element to an earlier one, in order.
std::vector<std::vector<TypeP>> distinctLists(const std::vector<std::vector<TypeP>>& tss);
// The declarations whose union name was not met before, in order.
AbsSyn::Decls firstOfEachName(const AbsSyn::Decls& ds);

}  // namespace TraMonad
