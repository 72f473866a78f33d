// The linked form of the instructions, as byte code holds them: every name
// is a number (a table index or a code offset), the labels of a Rule or
// Function a list of offsets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/am_instr.h"

namespace orvo {

using LinkedInstr = AMInstrOf<int64_t, int64_t, int64_t, int64_t, std::vector<int64_t>, int64_t, int64_t>;
using LinkedInstrs = std::vector<LinkedInstr>;

// An operand of kind k holding the number n; k is Int or a kind that the
// linked form numbers (all but the label lists).
LinkedInstr::Operand linkedNumber(OperandKind k, int64_t n);
// The number an operand holds, of any such kind.
int64_t numberOf(const LinkedInstr::Operand& v);

// The OAM text of a linked instruction: numbers in decimal, offset lists
// as "[1,2]".
std::string showLinkedInstr(const LinkedInstr& instr);

}  // namespace orvo
