// The byte code of linked instructions: each instruction is its opcode
// followed by the operands the instruction table says it stores, in their
// order and form; a section is the count of its instructions, the count of
// their bytes, then the bytes.
#pragma once

#include <string>

#include "backend/linked_instr.h"

namespace orvo {

// The bytes of one instruction; an instruction without a byte-code form
// stops with "cannot encode byte code: " and its text.
std::string bytecodeconst(const LinkedInstr& instr);
std::string bytecodeconv(const LinkedInstrs& instrs);

}  // namespace orvo
