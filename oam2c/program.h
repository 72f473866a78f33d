// What the parts of the program writer share: the state of the walk over
// the code, the jumps between boxes, the line header and the rule
// selection of a failed match.
#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "oam2c/boxes.h"
#include "oam2c/functions.h"
#include "oam2c/heap_marks.h"
#include "oam2c/parse.h"

namespace oam2c {

// The MatchExn instructions of box handlers, by handler name. A handler
// with a rule that names no exception takes every one and is left out.
using HandledExceptions = std::unordered_map<std::string, std::vector<const Instr*>>;
HandledExceptions handledExceptions(const InstrList& list);

struct Walk {
  FuncInfo* func = nullptr;  // the rule set being written
  BoxInfo* box = nullptr;
  int pc = 0;  // code instructions written so far
  int timingPc = 0, timingIndex = 0;
  Opcode previous = OP_UNKNOWN;  // the code instruction before this one
  const Instr* next = nullptr;   // the instruction after this one
  const HandledExceptions* handled = nullptr;
  const HeapMarks* heapMarks = nullptr;
};

std::string num(int64_t n);
std::string hex4(unsigned mask);
[[noreturn]] void fatalAt(const std::string& text, const Instr& in);

// The plain boxes, numbered first in the box table: the boxes the
// scheduler runs.
int runBoxes();
// The jump from b (or from the super-step's start) to the next box that may
// run (the box after it, or the next of the ready set), and to the next
// initialiser.
void gotoNextBox(std::ostream& out, const BoxInfo* b);
void gotoNextInit(std::ostream& out, const BoxInfo* b);

void makeStep(std::ostream& out, const Instr* in);
// The branch taken when a match of in fails: the next rule.
void makeNextRule(std::ostream& out, const Walk& w, const Instr& in);
// The entry code of a Label; false when it ends the code.
bool makeLabel(std::ostream& out, Walk& w, const Instr& in);
// MatchRule, MatchedRule, StartMatches and Extension.AvailSet.
void makeMatchControl(std::ostream& out, Walk& w, const Instr& in);

// The C test that the value v is not the constructor or exception that in
// matches, and the comment after it.
std::pair<std::string, std::string> conMismatch(const Instr& in);

// The C code of one code instruction.
void translate(std::ostream& out, Walk& w, const Instr& in);
void makeCallPrim(std::ostream& out, const Walk& w, const Instr& in);
// Wrap, and a right shift or rotation that the Wrap after it gives a size:
// false for any other primitive.
void makeWrap(std::ostream& out, const Walk& w, const Instr& in);
bool makeSizedPrim(std::ostream& out, const Walk& w, const std::string& prim, const std::string& type);
bool isVectorCallback(const std::string& prim);

void makeIo(std::ostream& out);
void makeOutput(std::ostream& out);
// The runtime's copy of a boxed value into w's pending region: copyScalar
// for an int, float, word, char or bool, else copyPending.
const char* boxedCopy(const WireInfo* w);
// The call that ends a run of box b and sets its outputs pending: the
// runtime's boxOutput over the box's table of ports where every value
// moves by itself (a scalar; not on m32c, which records each box's
// figures), else the box's own output function. The super-step's commit
// takes each run of such boxes by boxCommits over the table commits (in
// optimised code by one boxCommit per box).
std::string boxOutputCall(const BoxInfo* b);
// The descriptor text of t that parlo reads, for input or output.
std::string allocIOType(const TypeRef& t, bool output);

// The wire at a port of b whose position has been checked; a port left
// unwired stops the run.
WireInfo* portWire(const BoxInfo* b, int64_t pos, bool output);

// Whether an input of b comes from an input stream; every input must be wired.
bool readsStream(const BoxInfo* b);

// "<internal>" when to is the current box, else its name.
std::string wireEndName(const BoxInfo* end, const BoxInfo* self, const char* internal = "<internal>");

}  // namespace oam2c
