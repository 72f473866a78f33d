/*
 * Translates opcode names to enumerators and back, and classifies opcodes for the reader and the
 * listing. One table serves both directions: its index is the enumerator's value, and the reverse
 * map is derived from it on first use. A new opcode therefore needs its name at the matching place
 * in the table.
 */
#include "oam2c/ops.h"

#include <unordered_map>

namespace oam2c {

namespace {

// Entry i is the spelling of the enumerator with value i. A name out of place would make findOp
// and opName agree with each other but disagree with the code that uses the enumerators.
const std::string opcodes[OP_COUNT] = {
    "MkInt",
    "MkFloat",
    "MkString",
    "MkChar",
    "MkCon",
    "MkTuple",
    "MkNone",
    "PushVar",
    "Push",
    "Pop",
    "Slide",
    "Copy",
    "CopyArg",
    "CreateFrame",
    "Call",
    "CallPrim",
    "Return",
    "Goto",
    "If",
    "CopyInput",
    "Write",
    "Consume",
    "MaybeConsume",
    "Schedule",
    "Reorder",
    "MatchRule",
    "MatchAvailable",
    "MatchNone",
    "MatchInt",
    "MatchFloat",
    "MatchString",
    "MatchChar",
    "MatchCon",
    "MatchTuple",
    "MatchVar",
    "MatchAny",
    "Unpack",
    "MkBool",
    "MatchBool",
    "Input",
    "Output",
    "NoOp",
    "PushVarF",
    "StartMatches",
    "MakeVar",
    "CheckOutputs",
    "MkVector",
    "MatchVector",
    "Raise",
    "MatchExn",
    "MatchAsVar",
    "CallVar",
    "CallVarF",
    "MkFun",
    "SlideVar",
    "SlideVarF",
    "Ap",
    "CallF",
    "Within",
    "DoneWithin",
    "RaiseWithin",
    "WithinSpace",
    "DoneWithinSpace",
    "StartProfile",
    "EndProfile",
    "StartTime",
    "EndTime",
    "StartVerify",
    "EndVerify",
    "CallExtern",
    "TailCall",
    "MatchedRule",
    "Wrap",
    "Label",
    "Function",
    "Box",
    "Rule",
    "Require",
    "Wire",
    "Stream",
    "Interrupt",
    "MMap",
    "Union",
    "UnionC",
    "Extension.ConsumeSet",
    "Extension.CopyAllInputs",
    "Extension.CheckOutputs&Reorder",
    "Extension.AvailSet",
    "Extension.WithinStack",
    "Extension.DoneWithinStack",
    "Extension.WithinHeap",
    "Extension.DoneWithinHeap",
    "Extension.MatchConstantString",
    "Extension.GetConstant",
    "Extension.MkConstant",
    "Comment",
    "UNKNOWN",
};

}  // namespace

Opcode findOp(const std::string& text) {
  static const std::unordered_map<std::string, Opcode> byName = [] {
    std::unordered_map<std::string, Opcode> m;
    for (int i = 0; i < OP_COUNT; ++i) m.emplace(opcodes[i], static_cast<Opcode>(i));
    return m;
  }();
  auto it = byName.find(text);
  // The match is exact, including case. A name not in the table gives OP_UNKNOWN, which the line
  // reader turns into a fatal error.
  return it == byName.end() ? OP_UNKNOWN : it->second;
}

const std::string& opName(Opcode op) { return opcodes[op]; }

// A range test on enumerator values: an opcode placed between OP_LABEL and OP_UNIONC becomes one
// of these without further change, and dumpOpcode then prints it without the leading tab.
bool isPsuedo(Opcode op) { return (op >= OP_LABEL && op <= OP_UNIONC) || op == OP_COMMENT; }

// Positions count from 1, unlike those of operandAt. The reader asks only about quoted operands,
// so answering true for the whole of an opcode leaves its numbers alone. A label's definition and
// its uses must both be covered, or only one side would be rewritten and the names would no longer
// match.
bool isLabelOperand(Opcode op, int position) {
  switch (op) {
    case OP_CALL: case OP_GOTO: case OP_IF: case OP_MKFUN: case OP_TAILCALL:
    case OP_LABEL: case OP_FUNCTION: case OP_RULE:
      return true;
    case OP_BOX: return position <= 9;
    case OP_WIRE: return position <= 6;
    case OP_STREAM: case OP_INTERRUPT: case OP_MMAP: return position <= 3;
    // The handler of a time bound and the target of a local call are labels too.
    case OP_WITHIN: case OP_CALLF: return position == 1;
    default: return false;
  }
}

}  // namespace oam2c
