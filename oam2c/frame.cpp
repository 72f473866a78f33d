/*
 * Writes the generated C program from the instruction list and the global tables of boxes, wires,
 * constructors and functions. After the size and operand checks come the declarations and tables,
 * then engineRun, then the main part. Boxes, functions, handlers and the scheduling loop are all
 * labels within engineRun, because a C goto cannot leave its function, and small dispatchers turn
 * a number held at run time into a jump. Those dispatchers and tables must use the same numbers as
 * the translated body, so the instruction list and the numberings have to stay unchanged while
 * make runs.
 */
#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <unordered_set>

#include "oam2c/cconsts.h"
#include "oam2c/literals.h"
#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/operands.h"
#include "oam2c/program.h"
#include "oam2c/stack_need.h"
#include "oam2c/typing.h"
#include "oam2c/ubcmp.h"
#include "oam2c/ubprint.h"
#include "oam2c/writer.h"

namespace oam2c {

namespace {

bool isComparison(const std::string& op) {
  static const std::unordered_set<std::string> ops = {"<", ">", ">=", "<=", "==", "!="};
  return ops.count(op) != 0;
}

const std::string& primName(const Instr& in) { return textAt(in, 0); }
// A primitive without a type operand gives an empty string, so a caller must test for that before
// it looks at the first character.
std::string primType(const Instr& in) { return in.args.size() > 1 ? textAt(in, 1) : std::string(); }

bool isCallPrim(const Instr& in, const char* name) { return in.type == OP_CALLPRIM && primName(in) == name; }

// The most cells the stack, the heap and the wires may take together: the
// generated program's static arrays of them stay below 2 GB, which the usual
// code model addresses.
constexpr int64_t mostCells = (int64_t{1} << 31) / sizeof(int64_t) - 1;

// The sums are made in 64 bits so that the test itself cannot overflow. Each box's stack and heap
// must still fit an int32 after the wires are added, and the whole must not pass mostCells:
// 2147483648 / 8 - 1 = 268435455 cells.
void checkSizes(const ProgramSizes& sizes) {
  for (const BoxInfo* b : allBoxes())
    for (int32_t size : {b->stackSize, b->heapSize})
      if (size < 0 || static_cast<int64_t>(size) + sizes.wire > INT32_MAX)
        fatalLog("invalid size " + num(size) + " of box '" + *b->name + "'");
  int64_t cells = int64_t{sizes.stack} + sizes.heap + sizes.wire;
  if (cells > mostCells)
    fatalLog("the program's memory of " + num(cells) + " cells (stack " + num(sizes.stack) + ", heap " +
             num(sizes.heap) + ", wires " + num(sizes.wire) + ") is more than the " + num(mostCells) + " it may take");
}

// Must come before the other tables, as their dimensions use nBoxes, nWires and nCons. The heap
// array is longer than ORVOHEAPSIZE by the wires' share, and engineInit sets hpLimit to the end of
// both parts.
void makeSizes(std::ostream& out, const ProgramSizes& s) {
  out << "#define ORVOSTACKSIZE " << s.stack << " /* @NOTE - increase as needed */\n"
      << "#define ORVOHEAPSIZE " << s.heap << " /* @NOTE - increase as needed */\n"
      << "#define ORVOWIRESIZE " << s.wire << "\n"
      << "#define nWires " << allWires().size() << "\n#define nBoxes " << allBoxes().size() << "\n#define nCons "
      << constructorCount() << "\n\n";
  out << "uint16 wireCnt() { return nWires; }\nuint16 boxCnt() { return nBoxes; }\n\n"
         "wire_t wire[nWires];\nbox_t box[nBoxes];\n#define nRunBoxes " << runBoxes() << "\nuint64 readyBits[BOX_WORDS(nRunBoxes)];\n"
         "#ifdef INSTRUMENTATION\nuint8 bbearly = 1;\n"
         "#undef stackNeed\n#define stackNeed(n) stackNeedRecorded(sp, (n)) /* the boxes' deepest stack */\n"
         "#endif /*INSTRUMENTATION*/\n";
  // This target gets one measuring array per box, each element of the list being a C type and a
  // name: "uint32 hpMaxes" becomes "uint32 hpMaxes[nBoxes];".
  if (settings.arch == "m32c") {
    out << "#ifdef INSTRUMENTATION\n";
    for (const char* a : {"uint32 hpMaxes", "uint32 spMaxes", "usecs withinMaxes", "usecs timeoutMaxes",
                          "usecs aveTimes", "usecs minTimes", "usecs maxTimes", "uint16 activeCnts"})
      out << a << "[nBoxes];\n";
    out << "#endif /*INSTRUMENTATION*/\n";
  }
  out << "STACK stack[ORVOSTACKSIZE];\n"
         "HEAP heap[ORVOHEAPSIZE + ORVOWIRESIZE]; /* box uses the bottom, while wires steal memory from the top */\n";
}

// A box's rules are entered in the function table under the box's own name, so that name finds
// their count. A box without such an entry counts 0.
int ruleCount(const BoxInfo* b) {
  const FuncInfo* f = findFuncInfo(*b->name);
  return f ? f->size : 0;
}

// The array's length and the count that engineInit passes to ruleInit both come from ruleCount, so
// they agree. The box number in the name keeps the arrays apart.
void makeFairArrays(std::ostream& out) {
  for (const BoxInfo* b : allBoxes())
    if (b->fair) out << "static uint16 fair" << getBoxNumber(b) << "[" << ruleCount(b) << "];\n";
  out << "\n";
}

// Writes the items of an array whose opening line the caller has already written, and closes it.
// Item i lands at index i, so the order of items must be the numbering by which the C code reads
// the array.
template <class T, class F>
void quotedLines(std::ostream& out, const std::vector<T>& items, F text) {
  for (size_t i = 0; i < items.size(); ++i)
    out << "\t" << writeCLiteral(text(items[i])) << (i + 1 < items.size() ? ",\n" : "\n");
  out << "};\n";
}

// The builtin exceptions are left out, so in an unboxed program dumpExcVal prints them through its
// default case.
std::vector<const UnionC*> userExceptions() {
  std::vector<const UnionC*> list;
  if (const Union* u = findUnion("#exception"))
    for (const UnionC* c : u->constrs)
      if (!c->builtin) list.push_back(c);
  return list;
}

// The unboxed dump reads one value, h.hp[1], after the tag. An exception with no value or with
// several has no such form and stops the translation.
const TypeRef& exceptionArgument(const UnionC* c) {
  if (!c->type || c->type->tag != TTUPLE || c->type->sub.size() != 1)
    fatalLog("exception '" + *c->name + "' does not take one value");
  return c->type->sub[0];
}

// Order matters here: makePrint writes a whole C function, which cannot stand inside an array
// initialiser or another function. So the printers for wires, exceptions and write calls are asked
// for first, and the table and the switch then refer to them by number.
void makeUnboxedDumps(std::ostream& out, const InstrList& list) {
  const auto& wires = allWires();
  std::vector<int> dumps;
  // One entry per wire, in the order of allWires, because the C code picks the printer by w -
  // wire. Two wires of one type still need two entries.
  for (const WireInfo* w : wires) dumps.push_back(makePrint(&out, w->type));
  out << "typedef void (*heapdump_f)(FILE*, HEAP);\nstatic const heapdump_f wireDump[] = {";
  for (size_t i = 0; i < dumps.size(); ++i) out << (i ? ", " : "") << "&dump" << dumps[i];
  out << "};\n"
         "void dumpWireVal(FILE *file, wire_t *w, boolean avail) {\n"
         "\tif((avail?w->availableFlag:w->pendingFlag)) {\n"
         "\t\twireDump[w - wire](file, avail?w->available.value:w->pending.value);\n"
         "\t} else {\n\t\tfputs(\"*\", file);\n\t}\n}\n";
  for (const UnionC* c : userExceptions()) makePrint(&out, exceptionArgument(c));
  for (const Instr& in : list)
    if (isCallPrim(in, "write")) makePrint(&out, parseType(primType(in)));
  out << "void dumpExcVal(FILE *file, HEAP h) {\n\tswitch(h.hp->lv) {\n";
  // With a null stream makePrint is used for its number alone; the printer itself was written by
  // the loop over the exceptions above.
  for (const UnionC* c : userExceptions())
    out << "\t\tcase " << tagForUnionC(c) << ": fputs(" << writeCLiteral(*c->name + " ") << ", file); dump"
        << makePrint(nullptr, exceptionArgument(c)) << "(file, h.hp[1]); break;\n";
  out << "\t\tdefault: fputs(\"unknown exception\", file);\n\t}\n}\n";
}

// The names come in number order, without the offset that user constructors have in
// findConstructorNumber. The early return avoids an array with an empty initialiser.
void makeConNames(std::ostream& out) {
  std::vector<const std::string*> names = allConstructors();
  if (names.empty()) {
    out << "const char *getConName(uint16 c) { return \"?\"; }\n";
    return;
  }
  out << "const char *conName[nCons+1] = {\n";
  quotedLines(out, names, [](const std::string* n) { return *n; });
  out << "const char *getConName(uint16 c) { if(c >= nCons) return \"?\"; return conName[c]; }\n";
}

// What toInt gives for each user constructor's values (boxed nodes carry
// the constructor's number, not its tag).
void makeConOrder(std::ostream& out) {
  // The closing 0 keeps the initialiser from being empty when there are no constructors, and fills
  // the extra element otherwise. A name that no union declares also gets 0, so that the later
  // entries keep their index.
  out << "const int32 conOrder[nCons+1] = {";
  for (const std::string* name : allConstructors()) {
    const UnionC* c = findUnionC(*name);
    out << (c ? conOrder(c) : 0) << ", ";
  }
  out << "0};\n\n";
}

// The field types of each user constructor, by which the boxed printer
// walks a node's fields (a program without constructors has none).
void makeConFields(std::ostream& out) {
  std::vector<const std::string*> names = allConstructors();
  if (names.empty()) return;
  out << "static const char *conFields[nCons+1] = {\n";
  // A constructor that is unknown or has no type gets an empty text rather than being skipped,
  // since skipping it would shift the index of those after it.
  quotedLines(out, names, [](const std::string* n) {
    const UnionC* c = findUnionC(*n);
    return c && c->type ? showType(c->type) : std::string();
  });
  out << "const char *getConFields(uint16 c) { return c < nCons ? conFields[c] : NULL; }\n\n";
}

// Both branches of the #ifdef define the box and wire name functions, so the rest of the C code
// can call them in either build. Wire names read from source to target: output 0 of box a into
// input 1 of box b gives "a.0->b.1".
void makeDebugStrings(std::ostream& out, const InstrList& list) {
  out << "#ifdef SUPPORT_DEBUG\nstatic const char *boxName[nBoxes] = {\n";
  quotedLines(out, allBoxes(), [](const BoxInfo* b) { return *b->name; });
  out << "static const char *wireName[nWires] = {\n";
  quotedLines(out, allWires(), [](const WireInfo* w) {
    return *w->fromBox->name + "." + num(w->fromPos) + "->" + *w->toBox->name + "." + num(w->toPos);
  });
  out << "const char *getBoxName(box_t *b) { return boxName[b - box]; }\n"
         "const char *getWireName(wire_t *w) { return wireName[w - wire]; }\n";
  if (settings.unboxed)
    makeUnboxedDumps(out, list);
  else
    makeConNames(out);
  out << "#else\nconst char *getBoxName(box_t *b) { return NULL; }\n"
         "const char *getConName(uint16 c) { return NULL; }\n"
         "const char *getWireName(wire_t *w) { return NULL; }\n"
         "#ifndef RENESASBOARD\nvoid dumpWireVal(FILE *file, wire_t *w, boolean avail) { }\n"
         "void dumpExcVal(FILE *file, HEAP h) { }\n#endif /*RENESASBOARD*/\n#endif /*SUPPORT_DEBUG*/\n\n";
}

// Sized arrays, so a NUL inside a text is kept and sizeof gives its length.
void makeStrings(std::ostream& out) {
  std::vector<const std::string*> texts = allStrings();
  if (texts.empty()) return;
  out << "/* Constant Strings */\n";
  // The index i equals findStringNumber for the same text, as allStrings lists the newest string
  // first. Code that names str_<number> depends on this.
  for (size_t i = 0; i < texts.size(); ++i) {
    std::optional<std::string> bytes = decodeOamLiteral(*texts[i]);
    if (!bytes) fatalLog("invalid string <" + *texts[i] + ">");
    out << "static const char str_" << i << "[] = " << writeCLiteral(*bytes) << ";\n";
  }
  out << "\n";
}

// Used for unboxed programs, where comparing values of a structured type needs a C function of its
// own. Simple types are skipped, and matching a constant string asks for the string comparison
// even if no comparison primitive is present.
void makeCmps(std::ostream& out, const InstrList& list) {
  for (const Instr& in : list) {
    if (in.type == OP_MATCHCONSTANTSTRING) makeCmp(&out, "s");
    if (in.type != OP_CALLPRIM || !isComparison(primName(in))) continue;
    std::string type = primType(in);
    if (simpleTypeStr(&type)) continue;
    // A type that begins with "?" was left undetermined, so there is no layout to compare by.
    if (!type.empty() && type[0] == '?')
      fatalLog("Badly typed " + primName(in) + " :: " + type + " at OAM line " + num(in.line));
    makeCmp(&out, type);
  }
}

// The wires and boxes are set up before the ready bits, the fair counters and the I/O boxes' own
// initialisers. Schedules starts at 0, which the exception code reads as "still initialising".
void makeEngineInit(std::ostream& out) {
  out << "/*\n * prepare the engine\n *\n */\nvoid engineInit() {\n\tuint16 i;\n"
         "\thpLimit = heap + ORVOHEAPSIZE + ORVOWIRESIZE;\n\tspLimit = ORVOSTACKSIZE;\n\tinitWithin();\n"
         "\tupdateCurrentTime();\n\tfor(i=0;i<nWires;i++)\n\t\twireInit(wire+i);\n\tfor(i=0;i<nBoxes;i++)\n"
         "\t\tboxInit(box,i);\n\tboxesInit(readyBits, nRunBoxes);\n\tschedules = 0;\n";
  for (const BoxInfo* b : allBoxes())
    if (b->fair) out << "\truleInit(fair" << getBoxNumber(b) << ", " << ruleCount(b) << ");\n";
  for (const BoxInfo* b : allBoxes())
    if (b->type != boxinfo_box) out << "\tioInit" << getBoxNumber(b) << "();\n";
  out << "}\n\n";
}

// The two counts are compared, not the nesting of the pairs. The number of StartTime opcodes is
// handed to the macro as "counts", and a program without them gets no timing code.
void makeTiming(std::ostream& out, const InstrList& list) {
  int starts = 0, ends = 0;
  for (const Instr& in : list) {
    starts += in.type == OP_STARTTIME;
    ends += in.type == OP_ENDTIME;
  }
  if (starts == 0) return;
  if (starts != ends) fatalLog("Different numbers of StartTime and EndTime opcodes");
  expandMacro(out, "timing_code", {{"counts", starts}});
}

// C has no implicit declarations: each foreign call is declared once.
void makeExterns(std::ostream& out, const InstrList& list) {
  std::set<std::string> seen;
  for (const Instr& in : list) {
    if (in.type != OP_CALLEXTERN) continue;
    std::string name = textAt(in, 0);
    // A name may carry a leading "&", which is no part of the C identifier. "&f" and "f" therefore
    // share the one declaration of ccall_f.
    if (!name.empty() && name[0] == '&') name.erase(0, 1);
    if (seen.insert(name).second) out << "extern void ccall_" << name << "(void);\n";
  }
  if (!seen.empty()) out << "\n";
}

// Reached by falling out of the setjmp test in engineRun when an exception is thrown. Bit 0x4000
// of runPattern marks a box that is handling an exception and 0x2000 a dead one; 0x6000 tests
// both. The first exception sets 0x4000 and jumps to the handler, so a second one raised inside
// that handler fails the test and ends the box.
void makeHandle(std::ostream& out, const HandledExceptions& handled) {
  // The registers' copies are lost across the longjmp: the globals hold
  // what the exception left.
  out << "_QX58_orvoHandle:\n\tloadRegisters();\n\t#ifdef SUPPORT_DEBUG\n\tdumpException(stderr, stack[sp-4]);\n"
         "\tdebugException(stack[sp-4]);\n\t#endif\n";
  const auto& boxes = allBoxes();
  if (std::none_of(boxes.begin(), boxes.end(), [](const BoxInfo* b) { return b->handler; })) {
    out << "\t/* No handlers */\n";
  } else {
    // While the initialisers run no handler may take over: its jump to the
    // next box would skip the initialisers still to come.
    out << "\tif((schedules == 0) || (currentBox->runPattern & 0x6000)) { /* initialising, dead or handling */\n"
           "\t\t/* Exception on dead box, or within an exception handler (includes MatchFail of handler) */\n"
           "\t} else {\n\t\tcurrentBox->runPattern |= 0x4000;\n#ifdef PC_TABLE\n\t\tswitch(currentBox - box) {\n";
    // A box without a handler has no case, so control leaves the switch and goes on to the code
    // that marks the box dead.
    for (const BoxInfo* b : boxes)
      if (b->handler) out << "\t\t\tcase " << getBoxNumber(b) << ": \tgoto " << *b->name << "_handler;\n";
    out << "\t\t}\n#else\n\t\t{\tstatic const void *handles[] = {";
    // This table is indexed by box number, so boxes without a handler need an entry too: the label
    // just behind the jump. C wants a statement after a label, hence the lone semicolon there.
    for (size_t i = 0; i < boxes.size(); ++i)
      out << (i ? ", " : "") << "&& " << (boxes[i]->handler ? *boxes[i]->name + "_handler" : "_QX58_orvoNoHandler");
    out << "};\n\t\t\tgoto *handles[currentBox - box];\n\t\t}\n\t\t_QX58_orvoNoHandler:\n\t\t;\n"
           "#endif /*PC_TABLE*/\n\t\t/* No handler */\n\t}\n";
  }
  // Written just when the program has handled exceptions; otherwise the code below is reached by
  // falling through alone.
  if (!handled.empty()) out << "_QX58_orvoUnhandled:\n";
  out << "\tcurrentBox->runPattern |= 0x2000; /* dead */\n\t#ifdef SUPPORT_DEBUG\n"
         "\tif (!quiet) dumpBox(stderr, currentBox);\n\t#endif /*SUPPORT_DEBUG*/\n"
         "\treturn; /* terminate on unhandled exception (better to goto next box?) */\n\n";
}

// One pass of the loop sends the output, counts the schedule and starts again with the boxes. The
// limit is tested after the count: with nSchedules 3, passes 1 to 3 go on and the fourth returns.
// An nSchedules of 0 means no limit.
void makeSuperstep(std::ostream& out) {
  out << "/*\n * Main scheduling loop\n *\n */\n_QX58_orvoSuperstep:\n";
  // The setting is in nanoseconds, split because tv_nsec must stay below one second: 1500000000
  // gives 1 and 500000000. A sleep broken by a signal goes on with the time that remained.
  if (int64_t t = settings.superstepSleepTime) {
    out << "\t{ struct timespec req, rem;\n\t  req.tv_sec = " << t / 1000000000 << "; req.tv_nsec = " << t % 1000000000
        << ";\n\t  while (nanosleep(&req,&rem) == -1) {\n\t    if (errno == EINTR) { req = rem; continue; } else break;\n"
           "\t  }\n\t}\n";
  }
  // makeNextBox's code relies on this too: with no current box its search starts at 0 instead of
  // behind the last box.
  out << "\tcurrentBox = NULL; /* so the debugger knows we are superstep-ing */\n";
  if (settings.idebug) makeStep(out, nullptr);
  out << "\toutput();\n\tschedules++;\n\tif((nSchedules != 0) && (schedules > nSchedules)) return;\n";
  if (settings.arch == "m32c")
    out << "\tif (schedules >= 1000) {\n\t\tstatic uint32 cycles = 0;\n\t\tcycles++;\n\t}\n";
  gotoNextBox(out, nullptr);
  out << "\n";
}

// The next box to run after the current one, when the box after it may not
// run: the search of the ready set.
void makeNextBox(std::ostream& out) {
  // The search starts one past the current box, so a box does not find itself first again. A
  // result without a case, such as none ready, ends the pass and goes to the superstep.
  out << "_QX58_orvoNextBox:\n\tswitch(nextReady(readyBits, currentBox ? (uint32)(currentBox - box) + 1 : 0, nRunBoxes)) {\n";
  for (const BoxInfo* b : allBoxes())
    if (b->type == boxinfo_box) out << "\t\tcase " << getBoxNumber(b) << ": \tgoto " << *b->name << "_enter;\n";
  out << "\t\tdefault: \tgoto _QX58_orvoSuperstep; /* exit run */\n\t}\n\n";
}

// The calls that need a return label at their own pc. The vector primitives that call back into
// program code also need one, but makeReturn tests for those itself, as their opcode alone does
// not tell them apart.
bool returnsTo(const Instr& in) {
  switch (in.type) {
    case OP_CALL: case OP_CALLVAR: case OP_CALLVARF: case OP_AP: case OP_CALLF: return true;
    default: return false;
  }
}

// The instructions whose target is known only at run time, which therefore need the dispatcher
// that makeFunctions writes. Plain calls are not among them.
bool callsClosure(const Instr& in) {
  return in.type == OP_CALLVAR || in.type == OP_CALLVARF || in.type == OP_AP ||
         (in.type == OP_CALLPRIM && isVectorCallback(primName(in)));
}

// Shared end of the two dispatchers: it closes both the switch and the #ifdef PC_TABLE that they
// open, so a change to their opening text must keep to that shape.
const char* const defaultCase = "\t\tdefault:\n\t\t\tthrowException(InternalError);\n\t}\n#endif /*PC_TABLE*/\n";

void makeReturn(std::ostream& out, const InstrList& list) {
  out << "#ifdef PC_TABLE\n/*\n * Function call return (i.e. goto <pc>)\n *\n */\n_QX58_orvoReturn:\n\tswitch(pc) {\n";
  // This count must run exactly as w.pc does in makeBody, where pseudo instructions take no
  // number. If the two drifted apart, a return would jump to the wrong label or to one that does
  // not exist.
  int pc = 0;
  for (const Instr& in : list) {
    if (isPsuedo(in.type)) continue;
    if (returnsTo(in)) out << "\t\tcase " << pc << ": \tgoto _QX58_orvoReturn_" << pc << ";\n";
    if (in.type == OP_CALLPRIM && isVectorCallback(primName(in)))
      out << "\t\tcase " << pc << ": \tgoto _QX58_orvoReturn_" << pc
          << "; /* vecdef/vecmap/vecmake/vecfoldr callback */\n";
    ++pc;
  }
  out << defaultCase;
}

// Written whenever something jumps to it, if only to its default case.
void makeFunctions(std::ostream& out, const InstrList& list) {
  // Each function made into a closure gets one case, however often OP_MKFUN names it. Here the C
  // variable pc holds a function number, not an instruction's position as it does in the return
  // switch.
  std::vector<const std::string*> names;
  std::unordered_set<std::string> seen;
  bool called = false;
  for (const Instr& in : list) {
    called = called || callsClosure(in);
    if (in.type == OP_MKFUN && seen.insert(textAt(in, 0)).second) names.insert(names.begin(), &textAt(in, 0));
  }
  if (names.empty() && !called) return;
  out << "#ifdef PC_TABLE\n/*\n * Function call (i.e. goto <pc>)\n *\n */\n_QX58_orvoFunction:\n\tswitch(pc) {\n";
  for (const std::string* name : names) {
    int n = findFunctionNumber(*name);
    // A closure over a function that initFunctions did not enter has no number, and so no label to
    // jump to.
    if (n < 0) fatalLog("unknown dynamic function '" + *name + "'");
    out << "\t\tcase " << n << ": \tgoto _QX58_orvoFunction_" << n << "; /* " << *name << " */\n";
  }
  out << defaultCase;
}

// Translates the list in order and carries the state between instructions in the Walk. The heap
// marks and stack needs are worked out over the whole list beforehand and keyed by instruction
// address, so they hold for this very list and not for a copy. The Walk borrows the marks and the
// handled set, which must outlive it.
void makeBody(std::ostream& out, const InstrList& list, const HandledExceptions& handled) {
  Walk w;
  w.handled = &handled;
  HeapMarks marks = heapMarks(list);
  w.heapMarks = &marks;
  StackNeeds needs = stackNeeds(list);
  for (auto it = list.begin(); it != list.end(); ++it) {
    const Instr& in = *it;
    if (in.type == OP_LABEL) {
      // A false from makeLabel ends the body here, and what follows in the list is not translated.
      if (!makeLabel(out, w, in)) return;
      continue;
    }
    if (isPsuedo(in.type)) continue;
    makeStep(out, &in);
    // Must stand before the translated instruction, so that the stack is checked before anything
    // is pushed.
    if (auto need = needs.find(&in); need != needs.end()) out << "\tstackNeed(" << need->second << ");\n";
    // The next entry as it stands in the list, be it a label or a pseudo instruction, and null at
    // the end. In contrast w.previous, set below, skips labels and pseudo instructions.
    w.next = std::next(it) == list.end() ? nullptr : &*std::next(it);
    translate(out, w, in);
    w.previous = in.type;
    ++w.pc;
  }
}

}  // namespace

// The order of the calls is the order of the C text, and C needs each name declared before its
// use. The checks come before the sizes are written. The string constants precede the tables of
// constants and the engine's code.
void make(std::ostream& out, const std::string& path, const InstrList& list, const InstrList& constants) {
  expandMacro(out, "CIncludes");
  expandMacro(out, "CIncludes_" + settings.compiler);
  ProgramSizes sizes = programSizes();
  checkSizes(sizes);
  checkOperands(list, sizes.stack);
  makeSizes(out, sizes);
  makeFairArrays(out);
  makeDebugStrings(out, list);
  makeStrings(out);
  if (!settings.unboxed) {
    makeConOrder(out);
    makeConFields(out);
  }
  makeConstants(out, constants);
  if (settings.unboxed) makeCmps(out, list);
  makeIo(out);
  makeEngineInit(out);
  makeTiming(out, list);
  makeOutput(out);
  makeExterns(out, list);
  // The first call of setjmp gives 0: the registers are loaded and the initialisers start. A
  // longjmp comes back with another value, skips that block and runs into the code that makeHandle
  // writes, which must therefore follow directly.
  out << "/*\n * main function of the engine\n *\n */\nvoid engineRun() {\n\tLOCAL_REGISTERS\n"
         "\tif(setjmp(excJmp) == 0) {\n\t\tloadRegisters();\n\t";
  gotoNextInit(out, nullptr);
  out << "\t}\n";
  // One set serves both the exception code and the body, so that the jumps in the body and the
  // label they need are decided from the same facts.
  HandledExceptions handled = handledExceptions(list);
  makeHandle(out, handled);
  makeSuperstep(out);
  makeNextBox(out);
  makeReturn(out, list);
  makeFunctions(out, list);
  makeBody(out, list, handled);
  out << "}\n\n";
  expandMacro(out, "CMain",
              {{"idebug", settings.idebug ? "fputs(\"WARNING: interactive debugging is enabled.\\n\\n\", stdout);" : ""},
               {"file", writeCLiteral(path)}});
}

}  // namespace oam2c
