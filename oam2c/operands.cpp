#include "oam2c/operands.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "oam2c/log.h"

namespace oam2c {

namespace {

std::string at(const Instr& in) { return " at OAM line " + std::to_string(in.line); }

// The operands that count cells on the stack: fields of a node, arguments,
// frames to leave and static links to follow.
bool isCount(Opcode op, size_t pos) {
  switch (op) {
    case OP_MKTUPLE: case OP_MKVECTOR: case OP_UNPACK: case OP_CALLVARF: case OP_PUSHVARF: return pos == 0;
    case OP_MKCON: case OP_CALLF: return pos == 1;
    case OP_MKFUN: return pos == 2;
    case OP_TAILCALL: return pos == 1 || pos == 2;
    default: return false;
  }
}

// The operands that name a place of the code to go to.
bool isTarget(Opcode op) {
  return op == OP_GOTO || op == OP_IF || op == OP_CALL || op == OP_CALLF || op == OP_TAILCALL;
}

// The operands that name a variable of the current frame.
bool isVariable(Opcode op) { return op == OP_PUSHVAR || op == OP_MAKEVAR || op == OP_CALLVAR; }

std::unordered_map<std::string, const Instr*> labels(const InstrList& list) {
  std::unordered_map<std::string, const Instr*> defined;
  for (const Instr& in : list) {
    if (in.type != OP_LABEL) continue;
    if (!defined.emplace(textAt(in, 0), &in).second) fatalLog("label '" + textAt(in, 0) + "' defined twice" + at(in));
  }
  return defined;
}

// The variables of the largest frame the code makes. Frames nest in the
// text (a local function's code stands inside its caller's), so a variable
// is checked against every frame, not its own.
int64_t largestFrame(const InstrList& list, int32_t stackCells) {
  int64_t largest = 0;
  for (const Instr& in : list)
    if (in.type == OP_CREATEFRAME) largest = std::max(largest, intAt(in, 0, 0, stackCells, "frame size"));
  return largest;
}

}  // namespace

void checkOperands(const InstrList& list, int32_t stackCells) {
  const auto defined = labels(list);
  const int64_t frame = largestFrame(list, stackCells);
  for (const Instr& in : list) {
    if (isTarget(in.type) && !defined.count(textAt(in, 0)))
      fatalLog(opName(in.type) + " to undefined label '" + textAt(in, 0) + "'" + at(in));
    if (isVariable(in.type) && (intAt(in, 0) < 0 || intAt(in, 0) >= frame))
      fatalLog(opName(in.type) + " " + std::to_string(intAt(in, 0)) + " outside every frame of the program (" +
               std::to_string(frame) + " variables at most)" + at(in));
    for (size_t pos = 0; pos < in.args.size(); ++pos)
      if (isCount(in.type, pos) && (intAt(in, pos) < 0 || intAt(in, pos) > stackCells))
        fatalLog(opName(in.type) + " count " + std::to_string(intAt(in, pos)) + " is more than the stack holds (" +
                 std::to_string(stackCells) + ")" + at(in));
  }
}

}  // namespace oam2c
