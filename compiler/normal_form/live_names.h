// The live-name scan: the names a program refers to from outside their own
// definitions, and the pruning of the functions nothing refers to.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "trafo_state/tras.h"

namespace Trafos {

using LiveM = TraMonad::PairM<std::string>;

// The live names found in each node, put in front of the state's list; the
// state's first part is the declaration being scanned.
void scanit2(LiveM& m, const AbsSyn::DeclP& d);
void scanit2(LiveM& m, const AbsSyn::Body& b);
void scanit2(LiveM& m, const AbsSyn::Match& rule);
void scanit2(LiveM& m, const AbsSyn::ExpP& e);
// Every declaration of the program in order.
void scanit2(LiveM& m, const AbsSyn::AModule& p);

// The program without the functions, constants and signatures that nothing
// uses, round after round until a round drops nothing (a round also drops
// every empty declaration). Each declaration is scanned once; a round
// goes through the names the remaining ones refer to.
AbsSyn::AModule liveNamesStep(const AbsSyn::AModule& p);

}  // namespace Trafos
