// The pattern compiler: one match instruction per pattern node, and the
// code that takes structured values apart to reach nested patterns.
#pragma once

#include <cstdint>

#include "backend/am_instr.h"
#include "backend/cost_env.h"
#include "codegen/frames.h"
#include "syntax/absyn.h"

namespace orvo {

// One level of matching; variables take their slots from the innermost
// frame. Stops with "PANIC: cP: cannot compile <source> in pattern
// position" for a form that is no pattern.
AMInstrs cP(const NameSet& ctors, const Frames& frames, const AbsSyn::ExpP& p);
// For the patterns of values just unpacked onto the stack (position i from
// the top): Copy i, Unpack, the components' matches, deeper levels, Pop.
AMInstrs destructCode(const NameSet& ctors, const Frames& frames, const AbsSyn::Exps& ps);

// The components of a tuple left side, else the left side alone.
AbsSyn::Exps rulePatterns(const AbsSyn::Match& rule);
// False for the consume and no-match forms.
bool isRealPattern(const AbsSyn::ExpP& p);
// NoMatchE: nothing; ConsumeE: MaybeConsume k; any other: Consume k.
AMInstrs consumeCode(int64_t input, const AbsSyn::ExpP& p);

// The components, structure name ("#tuple", "#vector" or the constructor)
// of a constructor, tuple or vector pattern, seen through as-patterns and
// brackets; null for any other.
struct Structure {
  const AbsSyn::Exps* subs;
  std::string name;
};
std::optional<Structure> patternStructure(const AbsSyn::ExpP& p);
// Unpack the value copied by copy, match its components, take them apart
// further, pop them; nothing when there are no components.
AMInstrs structureCode(const NameSet& ctors, const Frames& frames, AMInstr copy, const Structure& s);

}  // namespace orvo
