/*
 * Turns one code instruction at a time into C text for the generated program: translate picks the
 * opcode's case and prints the lines itself or leaves them to a helper. The C it writes works on
 * the run-time stack through sp, mp, fp, slp and rp. Many helpers have two forms, chosen by
 * settings.unboxed: a cell holds the scalar itself, or a pointer to a node that holds it. The Walk
 * carries what one instruction must know of others, such as the number of its return label. An
 * operand that cannot be used stops the run instead of giving bad C.
 */
#include <ostream>

#include "oam2c/literals.h"
#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/program.h"
#include "oam2c/typing.h"
#include "oam2c/ubcmp.h"
#include "oam2c/ubcopy.h"

namespace oam2c {

namespace {

// The range handed to intAt is that of int32_t, so the cast loses nothing; counts start at zero,
// while other operands may be negative.
int32_t count(const Instr& in, size_t pos) { return static_cast<int32_t>(intAt(in, pos, 0, INT32_MAX, "count")); }
int32_t value(const Instr& in, size_t pos) { return static_cast<int32_t>(intAt(in, pos, INT32_MIN, INT32_MAX, "operand")); }

void times(std::ostream& out, int64_t n, const char* line) {
  for (int64_t i = 0; i < n; ++i) out << line;
}

// One such line per field takes the top cell first, so the field pushed last is the first one
// given to setHeap.
const char* const popField = "\t\tsetHeap(stack[--sp]);\n";
// One hop up the static links. It needs an lfp declared in the block around it, which starts at
// slp; zero hops leave the current frame.
const char* const staticLink = "\t\tlfp = stack[PREV_LINKF(lfp)].sp;\n";

// "\t{\tHEAP *<var> = ", the node's macro, its fields, and the push.
void makeNode(std::ostream& out, const char* var, const std::string& macro, const std::vector<MacroValue>& args,
              int64_t fields) {
  // The block keeps the variable local, so many nodes can stand in one C function. The node is
  // pushed only after its fields are popped and so takes their place: with 3 fields sp falls by 3
  // and rises by 1.
  out << "\t{\tHEAP *" << var << " = ";
  expandMacro(out, macro, args);
  times(out, fields, popField);
  out << "\t\tstack[sp++].hp = " << var << ";\n\t}\n";
}

// Instructions that name ports make sense only while a box's rules are written; fatalAt does not
// return, so callers get a valid reference.
const BoxInfo& currentBox(const Walk& w, const Instr& in) {
  if (!w.box) fatalAt(opName(in.type) + " outside a box", in);
  return *w.box;
}

UnionC* constructor(const Instr& in, const char* message) {
  UnionC* c = findUnionC(textAt(in, 0));
  if (!c) fatalLog(std::string(message) + " '" + textAt(in, 0) + "'");
  return c;
}

// A constructor without a type has no fields and counts as 0.
int fieldCount(const UnionC* c) { return c->type ? static_cast<int>(c->type->sub.size()) : 0; }

void makeMkCon(std::ostream& out, const Instr& in) {
  // Boxed code takes the field count from the operand and gives each constructor a tagged node,
  // whatever the rest of its union looks like.
  if (!settings.unboxed) {
    int32_t n = count(in, 1);
    makeNode(out, "con", "MkCon", {{"size", n}, {"tag", findConstructorNumber(textAt(in, 0))}}, n);
    return;
  }
  UnionC* c = constructor(in, "unknown constructor");
  int n = fieldCount(c);
  // In unboxed code the declared type gives the field count. The operand may be absent, but one
  // that disagrees stops the run, since the pops would no longer match the pushes.
  if (operandAt(in, 1) && intAt(in, 1) != n)
    fatalLog("constructor '" + *c->name + "' takes " + num(n) + " fields, not " + num(intAt(in, 1)) + " at OAM line " +
             num(in.line));
  // Three layouts: an enumerated constructor is its bare tag in the cell, the sole wrap of a union
  // is a plain tuple, and others carry a tag in front. conMismatch and makeUnpack rely on the same
  // split, so a change here must be made in all three.
  if (isEnumUnionC(c)) {
    out << "\tstack[sp++].lv = " << tagForUnionC(c) << ";\n";
  } else if (wrapsInUnion(c->parent) == 1) {
    makeNode(out, "con", "MkTuple", {{"size", n}}, n);
  } else {
    makeNode(out, "con", "MkCon", {{"size", n}, {"tag", tagForUnionC(c)}}, n);
  }
}

// Replaces the node on top by its fields, the last field first, so that field 0 ends on top.
// Setting mp to sp lets the matches that follow walk down from field 0 with --mp, while sp keeps
// the fields in place.
void makeUnpack(std::ostream& out, const Instr& in) {
  out << "\t{\tHEAP *nodep  = stack[--sp].hp;\n\t\tuint32 i;\n";
  // The size is known only at run time, so the generated code asks for the stack itself;
  // stack_need.cpp cannot count these pushes and starts a new check after them. For size 3 the
  // loop reads nodep[4], nodep[3] and nodep[2].
  if (!settings.unboxed && in.args.empty()) {
    out << "\t\tuint32 size = nodep[1].lv;\n\t\tstackNeed(size);\n\t\tfor (i = 0; i < size; i++)\n"
           "\t\t\tstack[sp++].hp = nodep[(1+size)-i].hp;\n\t\tmp = sp;\n\t}\n";
    return;
  }
  int32_t n = count(in, 0);
  // k is the index of field 0 in the node: boxed nodes have two cells before it, unboxed vectors
  // one and unboxed tuples none.
  int k = 2;
  if (settings.unboxed) {
    const std::string& kind = textAt(in, 1);
    if (kind == "#vector") {
      k = 1;
    } else if (kind == "#tuple") {
      k = 0;
    } else {
      const UnionC* c = findUnionC(kind);
      if (!c) fatalLog("unknown constructor '" + kind + "' in unpack");
      // A tag cell stands before the fields only where the union has more than one wrapping
      // constructor, as makeMkCon builds them.
      k = wrapsInUnion(c->parent) > 1 ? 1 : 0;
    }
  } else {
    out << "\t\tassert(nodep[1].lv == " << n << ");\n";
  }
  // For n = 2 and k = 1 the index is 2-i, which reads nodep[2] and then nodep[1]. The sum is made
  // in 64 bits because n may be as large as INT32_MAX.
  out << "\t\tfor (i = 0; i < " << n << "; i++)\n\t\t\tstack[sp++].hp = nodep[" << int64_t{n} + k - 1
      << "-i].hp;\n\t\tmp = sp;\n\t}\n";
}

// A closure call, the closure at the stack index given: callVar leaves the
// call made, or a partial application on the stack.
void callClosure(std::ostream& out, const char* indent, const std::string& closure, const std::string& extras,
                 int pc) {
  // When called is false nothing is jumped to and control runs on to the return label written
  // after this text, so both outcomes meet there with their result on the stack. In applyRest the
  // label lies above, hence its explicit goto.
  out << indent << "{\tboolean called;\n" << indent << "\tRTS_CALL(called = callVar(" << closure << ", " << extras
      << ", PC_ADDR(_QX58_orvoReturn," << pc << ")));\n" << indent << "\tif(called) PC_GOTO(_QX58_orvoFunction);\n"
      << indent << "}\n";
}

// A function value given more arguments than it misses leaves the rest
// for its result.
void applyRest(std::ostream& out, int pc) {
  // Stands right after the return label and jumps back to it, so it repeats until no arguments are
  // left over. A function that misses 2 arguments and is given 3 returns with rest at 1; its
  // result is then called with that one. The --sp makes sp the index of that result, whose cell is
  // still intact.
  out << "\t{\tuint32 rest;\n\t\tRTS_CALL(rest = callRest());\n\t\tif(rest) {\n\t\t\t--sp;\n";
  callClosure(out, "\t\t\t", "sp", "rest", pc);
  out << "\t\t\tgoto _QX58_orvoReturn_" << pc << ";\n\t\t}\n\t}\n";
}

// The number must be the one the call put into PC_ADDR. Both come from w.pc, which stays the same
// while a call is translated.
void returnLabel(std::ostream& out, int pc) { out << "\n_QX58_orvoReturn_" << pc << ":\n"; }

// Lays down the three cells that stack_need.cpp counts for a call: return address, a cell left
// unset, and static link. The link is stored before slp changes, as it may be slp itself. The new
// slp is where the callee's fp will stand: CreateFrame pushes the old fp at sp and sets fp to the
// cell above.
void pushReturn(std::ostream& out, const char* indent, int pc, const char* link, const std::string& target) {
  out << indent << "stack[sp++].pc = PC_ADDR(_QX58_orvoReturn, " << pc << ");\n"
      << indent << "sp++;\n" << indent << "stack[sp++].sp = " << link << ";\n"
      << indent << "slp = sp + 1;\n" << indent << "checkWithin();\n" << indent << "goto " << target << ";\n";
}

// The callee slides by what callVar left for this return point: a closure's
// own cells do not tell it for partial applications and chains.
void slideByCall(std::ostream& out) {
  // The result is saved before the cells under it are dropped: for a slide of 2, sp falls by 3 and
  // the result is pushed again, a net loss of 2.
  out << "\t{\tSTACK tos = stack[sp-1];\n\t\tuint32 slide;\n\t\tRTS_CALL(slide = callSlide());\n\t\tsp = sp-slide-1;\n"
         "\t\tstack[sp++] = tos;\n\t}\n";
}

// Each kind of call writes its jump and then its return label, so code after the label runs only
// once the result is on the stack.
void makeCall(std::ostream& out, Walk& w, const Instr& in) {
  switch (in.type) {
    case OP_CALL:
      pushReturn(out, "\t", w.pc, "slp", textAt(in, 0));
      returnLabel(out, w.pc);
      break;
    case OP_CALLF:
      // The callee's static link is found by walking up from the caller's slp, one hop for each
      // level in operand 1.
      out << "\t{\tSP lfp = slp;\n";
      times(out, count(in, 1), staticLink);
      pushReturn(out, "\t\t", w.pc, "lfp", textAt(in, 0));
      out << "\t}\n";
      returnLabel(out, w.pc);
      // Return loads slp from the link cell, which here holds an outer frame and not the caller's
      // own. By then fp is the caller's again, so slp is taken from it. A plain Call stores slp
      // itself and needs no such repair.
      out << "\tslp = fp;\n";
      break;
    case OP_CALLVAR:
      callClosure(out, "\t", "VAR(" + num(value(in, 0)) + ")", num(value(in, 1)), w.pc);
      returnLabel(out, w.pc);
      applyRest(out, w.pc);
      break;
    case OP_CALLVARF:
      out << "\t{\tSP lfp = slp;\n";
      times(out, count(in, 0), staticLink);
      callClosure(out, "\t\t", "VARF(lfp, " + num(value(in, 1)) + ")", num(value(in, 2)), w.pc);
      out << "\t}\n";
      returnLabel(out, w.pc);
      applyRest(out, w.pc);
      break;
    default:  // Ap
      // The closure lies on top of the stack: after --sp its cell is still intact and sp is its
      // index. A Slide directly after this goes by callSlide, not by its operand.
      out << "\t--sp;\n";
      callClosure(out, "\t", "sp", num(value(in, 0)), w.pc);
      returnLabel(out, w.pc);
  }
}

void makeTailCall(std::ostream& out, const Walk& w, const Instr& in) {
  // The new arguments lie on top of the stack and sp stays put until the end, so they can still be
  // read after frames have been left.
  int32_t left = count(in, 2), args = count(in, 1);
  // Each round leaves one enclosing frame, restoring slp and then fp. This comes before the
  // copying, so that the arguments land in the frame that is reused.
  for (int32_t i = 0; i < left; ++i)
    out << "\tslp = stack[PREV_LINK()].sp;\n\t/* function = (func_t *)stack[PREV_FN()]; no longer needed */\n"
           "\tfp =  stack[PREV_FP()].sp;\n";
  // The top cell becomes argument 0: with two arguments, ARG(0) gets stack[sp-1] and ARG(1) gets
  // stack[sp-2].
  for (int32_t i = 0; i < args; ++i) out << "\tstack[ARG(" << i << ")] = stack[sp-" << i + 1 << "];\n";
  // Boxed values fill the heap as a loop goes round; what the arguments
  // no longer reach is given back.
  if (!settings.unboxed && w.heapMarks->count(&in)) out << "\treclaimTailCall(fp, " << args << ");\n";
  // The frame is used again, so no header is pushed; sp and rp get the values that CreateFrame
  // would leave, fp plus the frame's size. The reclaiming above comes first, while the arguments
  // are already in place.
  out << "\tsp = fp+" << value(in, 3) << ";\n\trp = sp;\n\tcheckWithin();\n\tgoto " << textAt(in, 0) << ";\n";
}

// Tests of a matched cell: unboxed against the cell, boxed against the node.
void makeMatchValue(std::ostream& out, const Walk& w, const Instr& in, const char* tag, const std::string& value,
                    const char* field) {
  // mp moves down before the test, whatever its outcome, so the next match of the rule finds the
  // next cell. The value arrives as C text, which lets ints, floats, chars and bools share this
  // code.
  if (settings.unboxed) {
    out << "\tif(stack[--mp]." << field << " != " << value << ") {\n";
    makeNextRule(out, w, in);
    out << "\t}\n";
    return;
  }
  out << "\t{\tHEAP *nodep = stack[--mp].hp;\n";
  // A node of another kind is an internal error and not a failed match, so it throws instead of
  // trying the next rule.
  if (settings.idebug) out << "\t\tif(nodep->tag != " << tag << ") throwException(InternalError);\n";
  out << "\t\tif(nodep[1]." << field << " != " << value << ") {\n";
  makeNextRule(out, w, in);
  out << "\t\t}\n\t}\n";
}

// The operand is decoded before it is counted, so a character written as several signs still
// passes; an empty text or one of two characters stops the run.
int charNumber(const Instr& in) {
  const Operand* c = operandAt(in, 0);
  if (!c || c->type != ARG_CHAR) fatalAt("malformed " + opName(in.type), in);
  auto chars = decodeOamChars(*c->str);
  if (!chars || chars->size() != 1) fatalAt("invalid character", in);
  return static_cast<int>((*chars)[0]);
}

// The number picks the C array str_N that holds the text, so a string without one cannot be
// written.
int stringNumber(const Instr& in) {
  int n = findStringNumber(textAt(in, 0));
  if (n < 0) fatalAt("invalid string <" + textAt(in, 0) + ">", in);
  return n;
}

// Closes two braces, the failed test and the block around it; a caller must have opened exactly
// these two.
void failBlock(std::ostream& out, const Walk& w, const Instr& in) {
  makeNextRule(out, w, in);
  out << "\t\t}\n\t}\n";
}

void makeMatchString(std::ostream& out, const Walk& w, const Instr& in) {
  std::string s = "str_" + num(stringNumber(in));
  out << "\t{\tHEAP *nodep = stack[--mp].hp;\n";
  if (settings.unboxed) {
    // sizeof less one leaves out the C string's closing zero. An unboxed string node starts with
    // its length, a boxed one has its tag first, so there length and text each lie one cell
    // further on.
    out << "\t\tif((!pstreq((char*)(nodep+1), nodep->lv, (char*)" << s << ", sizeof(" << s << ")-1)) != 0) {\n";
  } else {
    if (settings.idebug) out << "\t\tif(nodep->tag != TSTR) throwException(InternalError);\n";
    out << "\t\tif((!pstreq((char*)(nodep+2), (nodep+1)->lv, (char*)" << s << ", sizeof(" << s << ")-1)) != 0) {\n";
  }
  failBlock(out, w, in);
}

void makeMatchConstantString(std::ostream& out, const Walk& w, const Instr& in) {
  // The constant is reached through the run-time table, so its length is read from its node, not
  // taken by sizeof as for a literal.
  int64_t c = intAt(in, 0, 0, INT32_MAX, "constant");
  out << "\t{\tHEAP v = stack[--mp];\n";
  if (settings.unboxed) {
    // makeCmp gives the number that completes the name of the comparison function for strings.
    out << "\t\tHEAP c;\n\t\tc.hp = CONST_GET(" << c << ");\n\t\tif(cmp" << makeCmp(nullptr, "s")
        << "(v, c, FALSE) != RES_EQ) {\n";
  } else {
    if (settings.idebug) out << "\t\tif(v.hp->tag != TSTR) throwException(InternalError);\n";
    out << "\t\tif((!pstreq((char*)(v.hp+2), (v.hp+1)->lv, (char*)(CONST_GET(" << c << ")+2), (CONST_GET(" << c
        << ")+1)->lv)) != 0) {\n";
  }
  failBlock(out, w, in);
}

void makeMatchCon(std::ostream& out, const Walk& w, const Instr& in) {
  // The whole cell is kept, not a node pointer, because an unboxed enumerated constructor is no
  // pointer.
  out << "\t{\tHEAP v = stack[--mp];\n";
  auto [test, note] = conMismatch(in);
  out << "\t\tif(" << test << ") {" << note << "\n";
  failBlock(out, w, in);
}

// Tuples and vectors have no other shape to fall through to, so no next rule is written. Only
// boxed debugging code looks at the node, and a wrong kind or size there throws.
void makeMatchShape(std::ostream& out, const Instr& in, const char* tag) {
  if (settings.unboxed || !settings.idebug) {
    out << "\t--mp;\n";
    return;
  }
  out << "\t{\tHEAP *nodep = stack[--mp].hp;\n\t\tif((nodep->tag != " << tag << ") || (nodep[1].lv != "
      << value(in, 0) << ")) throwException(InternalError);\n\t}\n";
}

void makeCopyAllInputs(std::ostream& out, const Walk& w, const Instr& in) {
  const BoxInfo& box = currentBox(w, in);
  bool streamed = readsStream(&box);
  // Inputs are pushed from last to first so that input 0 ends on top: three inputs go on as 2, 1,
  // 0.
  for (size_t i = box.inputs.size(); i-- > 0;) {
    const WireInfo* wire = box.inputs[i];
    const BoxInfo* from = wire->fromBox;
    int n = getWireNumber(wire);
    if (from->type == boxinfo_box) {
      out << "\tstack[sp++] = wireRead(wire+" << n << "); /* wire from " << wireEndName(from, &box) << " */\n";
      continue;
    }
    int source = getBoxNumber(from);
    out << "\tstack[sp++] = ioRead" << source << "();\n";
    if (!streamed) continue;
    // A plain unboxed value fills its cell and leaves no mark by which an exception could be told
    // from it, so only a warning is given.
    if (settings.unboxed && simpleType(wire->type)) {
      warnLog("cannot catch exception from input stream!!!");
      continue;
    }
    // The cell is examined only if the stream had something to deliver. In unboxed code a cell
    // that is no pointer gives the exception number by (lv-1) >> 2, so 13 gives 3; in boxed code
    // the node's tag must fall in the range of the built-in exceptions.
    out << "\tif(wire[" << n << "].availableFlag) {\n";
    if (settings.unboxed)
      out << "\t\tif(!ISPTR(stack[sp-1])) { /* Stream exception? */\n\t\t\tuint32 type = (stack[sp-1].lv-1) >> 2;\n";
    else
      out << "\t\tint16 type = stack[sp-1].hp->tag - TCON; /* Stream exception? */\n"
             "\t\tif((type >= BUILTIN_EXCEPTIONS_OFFSET) && (type < USER_CONSTRUCTORS_OFFSET)) {\n";
    out << "\t\t\tioConsume" << source << "(); /* Consume, otherwise forever receive exceptions */\n"
        << "\t\t\tthrowException(type);\n\t\t}\n\t}\n";
  }
}

void makeConsumeSet(std::ostream& out, const Walk& w, const Instr& in) {
  const BoxInfo& box = currentBox(w, in);
  out << "\t#ifdef INSTRUMENTATION\n\tif (!bbearly) updateCurrentTime();\n\t#endif /*INSTRUMENTATION*/\n";
  for (size_t k = 0; k < in.args.size(); ++k) {
    int64_t pos = intAt(in, k);
    // An operand of 1000 or more marks an input that may be empty: 1002 is input 2, consumed only
    // if available. The range check follows the subtraction and so sees the real position.
    bool maybe = pos >= 1000;
    if (maybe) pos -= 1000;
    if (pos < 0 || pos >= static_cast<int64_t>(box.inputs.size()))
      fatalLog("wire consume of box '" + *box.name + "' references out of range wire");
    const WireInfo* wire = portWire(&box, pos, false);
    const BoxInfo* from = wire->fromBox;
    int n = getWireNumber(wire), source = getBoxNumber(from);
    // For a wire from another box or from this one the mark makes no difference; only the stream
    // forms differ, by the test of availableFlag.
    if (from->type == boxinfo_box)
      out << "\twireConsume(wire+" << n << ");\n";
    else if (maybe)
      out << "\tif(wire[" << n << "].availableFlag) ioConsume" << source << "();\n";
    else
      out << "\tioConsume" << source << "();\n";
    // Clears the producer's bit for this wire, so that it no longer counts as blocked on it:
    // position 2 gives the mask 0xfffb. A wire from the box to itself is passed over.
    if (from != &box) out << "\tbox[" << source << "].blockPattern &= " << hex4(0xffffu - (1u << wire->fromPos)) << ";\n";
  }
  out << "\t#ifdef INSTRUMENTATION\n\tif (!bbearly) boxBegin(box," << getBoxNumber(&box)
      << ");\n\t#endif /*INSTRUMENTATION*/\n";
}

void makeWrite(std::ostream& out, const Walk& w, const Instr& in) {
  const BoxInfo& box = currentBox(w, in);
  int64_t pos = intAt(in, 0);
  // portWire expects a position that has been checked, so the range test has to come first.
  if (pos < 0 || pos >= static_cast<int64_t>(box.outputs.size()))
    fatalLog("write to output " + num(pos) + " of box '" + *box.name + "' out of range");
  const WireInfo* wire = portWire(&box, pos, true);
  int n = getWireNumber(wire);
  if (!settings.unboxed) {
    // A negative copy number means that the value needs no copy function and one store into the
    // pending cell will do.
    out << "\t" << boxedCopy(wire) << "(wire+" << n << ", stack[--sp].hp, " << wire->heapSize << ");\n";
  } else if (int copy = makeWireCopy(nullptr, wire->type); copy < 0) {
    out << "\t(wire+" << n << ")->pending.value = stack[--sp];\n";
  } else {
    // copyRegion comes before the address of the region is read. The copy function moves dest on
    // as it fills the region, so dest less the start is the size used, from which hpMax keeps the
    // largest.
    out << "\t{\twire_t *w = wire+" << n << ";\n\t\tcopyRegion(w, " << wire->heapSize
        << ");\n\t\tHEAP *dest = w->pending.region;\n\t\tcopy" << copy
        << "(&dest, &w->pending.value, stack[--sp]);\n\t\t#ifdef INSTRUMENTATION\n"
           "\t\t{\tuint32 size = dest - w->pending.region;\n\t\t\tif(size > w->hpMax) w->hpMax = size;\n\t\t}\n"
           "\t\t#endif /*INSTRUMENTATION*/\n\t}\n";
  }
  // The wire is marked pending only once its value is in place.
  out << "\twireSetPending(wire+" << n << "); /* wire to " << wireEndName(wire->toBox, &box) << " */\n";
}

// Leaves a note in the output that names the instruction, then ends the run; it never returns, so
// its cases need no break.
[[noreturn]] void refuse(std::ostream& out, const Instr& in, bool deprecated) {
  const std::string& name = opName(in.type);
  out << (deprecated ? "\t/* @DEPRECATED instruction " : "\t/* @TODO implement instruction ") << name << " */\n";
  fatalLog((deprecated ? "deprecated instruction " : "missing instruction ") + name);
}

void makeMkNone(std::ostream& out, const Walk& w, const Instr& in) {
  const Operand* pos = operandAt(in, 0);
  // With a position from 0 to 15 the output's bit is set in the box's 16-bit block pattern, so
  // position 3 gives 0x0008. A missing or negative operand sets no bit; the empty value is pushed
  // either way.
  if (pos && intAt(in, 0) >= 0) {
    const BoxInfo& box = currentBox(w, in);
    int64_t i = intAt(in, 0, 0, 15, "output position");
    out << "\tbox[" << getBoxNumber(&box) << "].blockPattern |= " << hex4(1u << i) << ";\n";
  } else if (settings.unboxed) {
    warnLog("dubious usage of '*' output may lead to ERROR, especially if an unboxed/simple value");
  }
  expandMacro(out, "MkNone");
}

void makeStackOp(std::ostream& out, Walk& w, const Instr& in) {
  switch (in.type) {
    case OP_PUSH: out << "\tsp += " << value(in, 0) << ";\n"; break;
    case OP_POP: out << "\tsp = sp - " << value(in, 0) << ";\n"; break;
    case OP_PUSHVAR: out << "\tstack[sp++] = stack[VAR(" << value(in, 0) << ")];\n"; break;
    case OP_PUSHVARF:
      out << "\t{\tSP lfp = slp;\n";
      times(out, count(in, 0), staticLink);
      out << "\t\tstack[sp++] = stack[VARF(lfp, " << value(in, 1) << ")];\n\t}\n";
      break;
    case OP_MAKEVAR: out << "\tstack[VAR(" << value(in, 0) << ")] = stack[--sp];\n"; break;
    // Operand 0 copies the top cell. sp is raised in a statement of its own because the right-hand
    // side reads it too.
    case OP_COPY: out << "\tstack[sp] = stack[sp-1-" << value(in, 0) << "];\n\tsp++;\n"; break;
    case OP_COPYARG: out << "\tstack[sp++] = stack[ARG(" << value(in, 0) << ")];\n"; break;
    case OP_SLIDE:
      // After an Ap only the runtime knows how many cells the call took, so the operand is not
      // used.
      if (w.previous == OP_AP) {
        slideByCall(out);
        break;
      }
      // For operand 2, sp falls by 3 and the saved top goes back, leaving it two cells lower. The
      // sum is widened so that the largest operand cannot overflow.
      out << "\t{\tSTACK tos = stack[sp-1];\n\t\tsp  = sp - " << int64_t{value(in, 0)} + 1
          << ";\n\t\tstack[sp++] = tos;\n\t}\n";
      break;
    case OP_SLIDEVAR: case OP_SLIDEVARF: slideByCall(out); break;
    default:  // CreateFrame
      // A call has already set slp to this same cell above sp; the test covers code entered with
      // slp at zero. The heap mark comes after fp is set, since it is made for the new frame, and
      // rp records the depth to which the rules return.
      out << "\tif(slp == 0) slp = sp + 1;\n\tstack[sp++].sp = fp;\n\tfp = sp;\n";
      if (!settings.unboxed && w.heapMarks->count(&in)) out << "\tmarkFrameHeap(fp);\n";
      out << "\tsp += " << value(in, 0) << ";\n\trp = sp;\n";
  }
}

// The exception of a bound: in unboxed code a user exception by its union
// tag in the runtime's numbering, the language's own by their fixed numbers.
int boundNumber(const std::string& name) {
  // Numbers below userConstructorsOffset are fixed and need no union entry; above it a name
  // without one is refused, since its tag is read below.
  int n = findExceptionNumber(name);
  const UnionC* c = findUnionC(name);
  if (n < 0 || (n >= userConstructorsOffset && !c)) fatalLog("unknown exception '" + name + "'");
  if (!settings.unboxed || n < userConstructorsOffset) return n;
  return tagForUnionC(c) + 7;
}

}  // namespace

// The test is true when the match fails. Boxed nodes need one comparison of the tag; unboxed code
// must first ask how makeMkCon laid the constructor out.
std::pair<std::string, std::string> conMismatch(const Instr& in) {
  const std::string& name = textAt(in, 0);
  if (!settings.unboxed)
    return {"v.hp->tag != TCON+" + num(in.type == OP_MATCHCON ? findConstructorNumber(name) : findExceptionNumber(name)),
            ""};
  const UnionC* c = constructor(in, "unknown constructor/exception");
  std::string t = num(tagForUnionC(c));
  if (isEnumUnionC(c)) return {"v.lv != " + t, " /* enum */"};
  // The only wrap of its union is built without a tag (makeMkCon): it is
  // told from the enumerated constructors by being a pointer, and matches
  // whenever there are none.
  if (wrapsInUnion(c->parent) == 1) {
    if (enumsInUnion(c->parent) == 0) return {"FALSE", " /* sole wrap */"};
    return {"!ISPTR(v)", " /* untagged wrap */"};
  }
  // Without enumerated constructors each cell is a pointer and its tag can be read at once. In a
  // mixture ISPTR must come first: the || keeps v.hp from being followed when the cell is a bare
  // tag.
  if (enumsInUnion(c->parent) == 0) return {"v.hp->lv != " + t, " /* tagged wraps */"};
  return {"!ISPTR(v) || (v.hp->lv != " + t + ")", " /* tagged mixture */"};
}

// The caller keeps w.pc, w.previous and w.box up to date; the cases here change only the timing
// fields themselves. An opcode without a case ends the run in refuse.
void translate(std::ostream& out, Walk& w, const Instr& in) {
  switch (in.type) {
    case OP_MKINT: expandMacro(out, "MkInt", {{"int", cellIntAt(in, 0)}}); break;
    case OP_MKFLOAT: expandMacro(out, "MkFloat", {{"float", writeCFloat(floatAt(in, 0))}}); break;
    case OP_MKSTRING: expandMacro(out, "MkString", {{"string", stringNumber(in)}}); break;
    case OP_MKCHAR: expandMacro(out, "MkChar", {{"char", charNumber(in)}}); break;
    case OP_MKBOOL: expandMacro(out, "MkBool", {{"bool", boolAt(in, 0) ? "TRUE" : "FALSE"}}); break;
    case OP_MKNONE: makeMkNone(out, w, in); break;
    case OP_MKTUPLE:
      // With no fields there is nothing to pop, so the node is pushed directly without a block.
      if (int32_t n = count(in, 0); n == 0) {
        out << "\tstack[sp++].hp = ";
        expandMacro(out, "MkTuple", {{"size", 0}});
      } else {
        makeNode(out, "tup", "MkTuple", {{"size", n}}, n);
      }
      break;
    case OP_MKVECTOR: makeNode(out, "tup", "MkVector", {{"size", count(in, 0)}}, count(in, 0)); break;
    case OP_MKCON: makeMkCon(out, in); break;
    case OP_MKFUN: {
      int f = findFunctionNumber(textAt(in, 0));
      if (f < 0) fatalLog("unknown dynamic function '" + textAt(in, 0) + "'");
      // Operand 2 counts the captured cells, which are popped into the closure after mkFun has
      // made it; operand 1 is only handed on.
      int32_t n = count(in, 2);
      out << "\t{\tHEAP *closure = mkFun(PC_ADDR(_QX58_orvoFunction," << f << "), " << value(in, 1) << ", " << n
          << ");\n";
      times(out, n, popField);
      out << "\t\tstack[sp++].hp = closure;\n\t}\n";
      break;
    }
    case OP_GETCONSTANT:
      out << "\tstack[sp++].hp = CONST_GET(" << intAt(in, 0, 0, INT32_MAX, "constant") << ");\n";
      break;
    case OP_PUSH: case OP_POP: case OP_PUSHVAR: case OP_PUSHVARF: case OP_MAKEVAR: case OP_COPY: case OP_COPYARG:
    case OP_SLIDE: case OP_SLIDEVAR: case OP_SLIDEVARF: case OP_CREATEFRAME:
      makeStackOp(out, w, in);
      break;
    case OP_UNPACK: makeUnpack(out, in); break;
    case OP_GOTO: out << "\tgoto " << textAt(in, 0) << ";\n"; break;
    case OP_IF:
      // The condition is popped on both ways, so the label and the next instruction see the same
      // depth. A boxed bool lies in cell 1 of its node.
      out << (settings.unboxed ? "\tif(stack[--sp].lv == TRUE)\n" : "\tif(stack[--sp].hp[1].lv == TRUE)\n")
          << "\t\tgoto " << textAt(in, 0) << ";\n";
      break;
    case OP_CALL: case OP_CALLF: case OP_CALLVAR: case OP_CALLVARF: case OP_AP: makeCall(out, w, in); break;
    case OP_RETURN:
      // The return address and link are read while the frame is still current. The result goes to
      // its final cell before sp is cut to just above it, and fp is restored last.
      out << "\tpc = stack[RET_PC()].pc;\n\tslp = stack[PREV_LINK()].sp;\n\tstack[RET_VALUE()] = stack[sp-1];\n"
             "\tsp = RET_VALUE()+1;\n\tfp = stack[PREV_FP()].sp;\n\tPC_GOTO(_QX58_orvoReturn);\n";
      break;
    case OP_TAILCALL: makeTailCall(out, w, in); break;
    case OP_CALLEXTERN: {
      std::string name = textAt(in, 0);
      // The leading sign cannot be part of a C function name.
      if (!name.empty() && name[0] == '&') name.erase(0, 1);
      out << "\tRTS_CALL(ccall_" << name << "());\n";
      break;
    }
    case OP_NOOP: case OP_STARTPROFILE: case OP_ENDPROFILE: case OP_STARTVERIFY: expandMacro(out, opName(in.type)); break;
    case OP_CALLPRIM: makeCallPrim(out, w, in); break;
    case OP_WRAP: makeWrap(out, w, in); break;
    case OP_RAISE: {
      const std::string& name = textAt(in, 0);
      int n;
      if (settings.unboxed) {
        const UnionC* c = findUnionC(name);
        if (!c) fatalLog("unknown exception '" + name + "'");
        n = tagForUnionC(c);
      } else {
        n = findExceptionNumber(name);
      }
      // Control goes to the shared handler label and does not come back to the instruction after
      // this one.
      out << "\tsetException(" << n << ", stack[--sp]);\n\tgoto _QX58_orvoHandle;\n";
      break;
    }
    case OP_WITHIN: case OP_WITHINSTACK: case OP_WITHINHEAP: {
      const char* fn = in.type == OP_WITHIN ? "pushWithin" : in.type == OP_WITHINSTACK ? "pushWithinStack" : "pushWithinHeap";
      std::string call = std::string(fn) + "(" + num(value(in, 1)) + ", " + num(boundNumber(textAt(in, 0))) + ")";
      // A stack bound counts from the stack's top.
      out << "\t" << (in.type == OP_WITHINSTACK ? "RTS_CALL(" + call + ")" : call) << ";\n";
      break;
    }
    case OP_DONEWITHIN: out << "\tpopWithin();\n"; break;
    case OP_DONEWITHINSTACK: out << "\tpopWithinStack();\n"; break;
    case OP_DONEWITHINHEAP: out << "\tpopWithinHeap();\n"; break;
    case OP_MATCHINT: makeMatchValue(out, w, in, "TINT", num(cellIntAt(in, 0)), "lv"); break;
    case OP_MATCHFLOAT: makeMatchValue(out, w, in, "TFLOAT", writeCFloat(floatAt(in, 0)), "fv"); break;
    case OP_MATCHCHAR: makeMatchValue(out, w, in, "TCHAR", num(charNumber(in)), "lv"); break;
    case OP_MATCHBOOL: makeMatchValue(out, w, in, "TBOOL", boolAt(in, 0) ? "TRUE" : "FALSE", "lv"); break;
    case OP_MATCHSTRING: makeMatchString(out, w, in); break;
    case OP_MATCHCONSTANTSTRING: makeMatchConstantString(out, w, in); break;
    case OP_MATCHCON: case OP_MATCHEXN: makeMatchCon(out, w, in); break;
    case OP_MATCHTUPLE: makeMatchShape(out, in, "TTUP"); break;
    case OP_MATCHVECTOR: makeMatchShape(out, in, "TVECTOR"); break;
    // These cannot fail; they only step over the cell.
    case OP_MATCHNONE: case OP_MATCHANY: out << "\t--mp;\n"; break;
    case OP_MATCHVAR: out << "\tstack[VAR(" << value(in, 0) << ")] = stack[--mp];\n"; break;
    // mp stays where it is, so the next match still examines the cell just bound, whereas MatchVar
    // moves past it.
    case OP_MATCHASVAR: out << "\tstack[VAR(" << value(in, 0) << ")] = stack[mp-1];\n"; break;
    case OP_MATCHRULE: case OP_MATCHEDRULE: case OP_STARTMATCHES: case OP_AVAILSET: makeMatchControl(out, w, in); break;
    case OP_COPYALLINPUTS: makeCopyAllInputs(out, w, in); break;
    case OP_CONSUMESET: makeConsumeSet(out, w, in); break;
    case OP_WRITE: makeWrite(out, w, in); break;
    case OP_CHECKOUTPUTS: {
      const BoxInfo& box = currentBox(w, in);
      // The outputs are set pending before control leaves for the next box, as nothing after the
      // jump is reached from here.
      out << "\tRTS_CALL(" << boxOutputCall(&box) << ");\n";
      gotoNextBox(out, &box);
      break;
    }
    case OP_SCHEDULE: gotoNextInit(out, &currentBox(w, in)); break;
    case OP_STARTTIME:
      expandMacro(out, "StartTime", {{"pc", w.pc}, {"counts", value(in, 0)}});
      // EndTime needs the place where its loop began. Only one is remembered, so a second
      // StartTime before the EndTime would replace it.
      w.timingPc = w.pc;
      break;
    case OP_ENDTIME:
      expandMacro(out, "EndTime", {{"idx", w.timingIndex}, {"loop", w.timingPc}});
      ++w.timingIndex;
      break;
    case OP_ENDVERIFY: expandMacro(out, "EndVerify", {{"mheap", value(in, 0)}, {"mstack", value(in, 1)}}); break;
    case OP_CONSUME: case OP_MAYBECONSUME: case OP_MATCHAVAILABLE: case OP_INPUT: case OP_OUTPUT: case OP_RAISEWITHIN:
    case OP_WITHINSPACE: case OP_DONEWITHINSPACE: case OP_CHECKOUTPUTSREORDER:
      refuse(out, in, true);
    default: refuse(out, in, false);
  }
}

}  // namespace oam2c
