// The OAM text reader: one instruction per line into the instruction list,
// operand texts kept as written and pooled; and the -doam listing.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "oam2c/ops.h"

namespace oam2c {

enum OperandKind { ARG_STRING = 0, ARG_CHAR = 1, ARG_INT = 2, ARG_BOOL = 3, ARG_FLOAT = 4 };

struct Operand {
  OperandKind type = ARG_INT;
  const std::string* str = nullptr;  // pooled text of ARG_STRING and ARG_CHAR
  int64_t i = 0;
  float f = 0;
  bool b = false;

  static Operand text(const std::string& s);
  static Operand integer(int64_t v);
};

struct Instr {
  Opcode type = OP_UNKNOWN;
  std::vector<Operand> args;
  int line = 0;  // input line; instructions made later carry their origin's
};

using InstrList = std::list<Instr>;

// Reads a whole OAM file.
InstrList parse(std::istream& in);

// The pooled copy of a text: equal texts share one copy.
const std::string* findString(const std::string& text);
// The label itself when it serves as a C label, else its rewritten form.
std::string fixLabels(const std::string& label);

// The operand at the 0-based position, or nullptr.
const Operand* operandAt(const Instr& in, size_t pos);
// The text, integer, boolean or float operand at the position; a missing operand or one of
// another kind stops with "malformed <opcode> at OAM line <n>".
const std::string& textAt(const Instr& in, size_t pos);
int64_t intAt(const Instr& in, size_t pos);
bool boolAt(const Instr& in, size_t pos);
float floatAt(const Instr& in, size_t pos);
// intAt checked against a range: a value outside stops with an error naming
// what and the OAM line.
int64_t intAt(const Instr& in, size_t pos, int64_t lo, int64_t hi, const char* what);
// An integer literal of a 32-bit cell: signed, or a word 32 above INT32_MAX,
// given as the cell's bits; outside both ranges it stops as intAt does.
int32_t cellIntAt(const Instr& in, size_t pos);

std::string dumpOpcode(const Instr& in);
void dumpOpcodes(const InstrList& list, bool lineNumbers);

}  // namespace oam2c
