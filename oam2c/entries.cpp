/*
 * Writes the C for labels and for the control of rule matching: how a box, function, initialiser
 * or handler is entered, and where control goes when a rule fails. Walk carries the state between
 * calls. makeLabel sets its current function and box, makeMatchControl and makeNextRule read them,
 * and a matched rule clears the function until the next label sets it again. FuncInfo's position
 * counts the rules already matched, so instructions must arrive in program order. The emitted
 * gotos rely on the label names written here, such as a box's name followed by "_enter".
 */
#include <algorithm>
#include <cstdio>
#include <ostream>

#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/program.h"

namespace oam2c {

std::string num(int64_t n) { return std::to_string(n); }

// Keeps the low 16 bits only: 0x12345 gives "0x2345", and 5 gives "0x0005".
std::string hex4(unsigned mask) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04x", mask & 0xffffu);
  return buf;
}

void fatalAt(const std::string& text, const Instr& in) { fatalLog(text + " at OAM line " + num(in.line)); }

bool readsStream(const BoxInfo* b) {
  bool streamed = false;
  // portWire stands before the || so that it runs for every input; stopping at the first stream
  // would let a later unwired input go unreported.
  for (size_t i = 0; i < b->inputs.size(); ++i) streamed = portWire(b, i, false)->fromBox->type == boxinfo_streamin || streamed;
  return streamed;
}

// A wire that loops back to its own box has no other box to name, so the caller's text for an
// internal end is used.
std::string wireEndName(const BoxInfo* end, const BoxInfo* self, const char* internal) {
  return end == self ? internal : *end->name;
}

// Stops the run on an unwired port, so the result is never null. The position itself is not
// checked here: callers must keep it within the box's inputs or outputs.
WireInfo* portWire(const BoxInfo* b, int64_t pos, bool output) {
  WireInfo* w = (output ? b->outputs : b->inputs)[pos];
  if (!w) fatalLog(std::string(output ? "output " : "input ") + num(pos) + " of box '" + *b->name + "' is not wired");
  return w;
}

namespace {

// The C comment may not be closed early by the instruction's own text.
std::string commentSafe(const std::string& text) {
  // Puts a space between a star and a slash that follows it. The test looks at the text already
  // copied, so a star at any earlier place does not matter.
  std::string out;
  for (char c : text) {
    if (c == '/' && !out.empty() && out.back() == '*') out += ' ';
    out += c;
  }
  return out;
}

// Drops the part after the last underscore only, so "my_box_init" finds the box "my_box". A label
// without an underscore is looked up whole.
BoxInfo* boxOf(const std::string& label) {
  BoxInfo* b = findBox(label.substr(0, label.rfind('_')));
  if (!b) fatalLog("entry '" + label + "' names no box");
  return b;
}

void registerSetup(std::ostream& out, int b) {
  out << "\tcurrentBox = box + " << b << ";\n\thp = heap;\n\tsp = 0;\n\tfp = 0;\n\tslp = 0;\n";
}

void softLimits(std::ostream& out, const BoxInfo* box) {
  out << "\thpSoftLimit = heap + " << box->heapSize << ";\n\tspSoftLimit = " << box->stackSize << ";\n";
}

// A box that may not run passes the turn to the search of the ready set
// (nextReady), from the box after the one that ran last.
void boxEntry(std::ostream& out, const BoxInfo* box, const Instr& in) {
  int b = getBoxNumber(box);
  // The place of the step depends on debugging. With idebug it follows the runPattern test and the
  // register setup, so its debug code runs only for a box that does run, with currentBox already
  // set.
  if (!settings.idebug) makeStep(out, &in);
  out << "\tif(box[" << b << "].runPattern) goto _QX58_orvoNextBox; /* may not run */\n";
  out << "#ifdef INSTRUMENTATION\n\tif (bbearly) {\n\t\tupdateCurrentTime();\n\t\tboxBegin(box," << b
      << ");\n\t}\n#endif /*INSTRUMENTATION*/\n";
  registerSetup(out, b);
  if (settings.idebug) makeStep(out, &in);
  softLimits(out, box);
}

// The box may be null for a plain function; the other kinds read it and need it set.
void entryComment(std::ostream& out, const FuncInfo& f, const BoxInfo* box) {
  out << "/*\n * ";
  switch (f.type) {
    case funcinfo_boxRule:
      out << "box" << (box->fair ? "(fair)" : "") << " " << *f.name << "\n * - rules=" << f.size
          << "\n * - nInputs=" << box->nInputs << " nOutputs=" << box->nOutputs << "\n";
      break;
    case funcinfo_function: out << "function " << *f.name << "\n * - rules=" << f.size << "\n"; break;
    case funcinfo_boxInit: out << "init " << *f.name << "\n * - nOutputs=" << box->nOutputs << "\n"; break;
    case funcinfo_boxHandler:
      out << "handler " << *f.name << "\n * - rules=" << f.size << "\n * - nOutputs=" << box->nOutputs << "\n";
      break;
  }
  out << " *\n */\n";
}

// An exception that none of the handler's rules names passes it by: the box
// dies as without a handler.
void handlerGuard(std::ostream& out, const Walk& w, const FuncInfo& f) {
  // A handler missing from the table has a rule that names no exception, so it gets no guard and
  // its rules decide.
  if (!w.handled) return;
  auto it = w.handled->find(*f.name);
  if (it == w.handled->end()) return;
  out << "\t{\tHEAP v = stack[sp-4];\n\t\tif(";
  // The mismatches are joined with &&, so the jump is taken only if the exception differs from all
  // the named ones. With two named exceptions the test reads "(mismatch 1) && (mismatch 2)".
  for (size_t i = 0; i < it->second.size(); ++i) out << (i ? " && " : "") << "(" << conMismatch(*it->second[i]).first << ")";
  out << ") goto _QX58_orvoUnhandled; /* not handled here */\n\t}\n";
}

// A handler's later rules have labels of their own, such as "h_1", so a label not in the table is
// tried again without its last part.
const FuncInfo* handlerOf(const std::string& label) {
  const FuncInfo* f = findFuncInfo(label);
  size_t cut = label.rfind('_');
  if (!f && cut != std::string::npos) f = findFuncInfo(label.substr(0, cut));
  return f && f->type == funcinfo_boxHandler ? f : nullptr;
}

// Makes the label's function and box current before writing its entry. A box rule's label is the
// box name itself, whereas initialisers and handlers carry a suffix that boxOf removes. A plain
// function leaves the previous box in place.
void functionEntry(std::ostream& out, Walk& w, FuncInfo& f, const Instr& in) {
  const std::string& label = *f.name;
  w.func = &f;
  if (f.type == funcinfo_boxRule) {
    w.box = findBox(label);
    if (!w.box) fatalLog("entry '" + label + "' names no box");
  } else if (f.type != funcinfo_function) {
    w.box = boxOf(label);
  }
  entryComment(out, f, w.box);
  out << label << (f.type == funcinfo_boxRule ? "_enter:\n" : ":\n");
  int b = w.box ? getBoxNumber(w.box) : -1;
  switch (f.type) {
    case funcinfo_boxRule: boxEntry(out, w.box, in); break;
    case funcinfo_boxInit:
      makeStep(out, &in);
      registerSetup(out, b);
      softLimits(out, w.box);
      break;
    case funcinfo_boxHandler:
      makeStep(out, &in);
      // The guard precedes the revoking of pending outputs, so an exception it turns away leaves
      // the handler before any of the handler's changes to wires or blockPattern.
      handlerGuard(out, w, f);
      for (const WireInfo* o : w.box->outputs) out << "\twireRevokePending(wire+" << getWireNumber(o) << ");\n";
      out << "\tbox[" << b << "].blockPattern = 0x8000;\n";
      break;
    case funcinfo_function: out << "_QX58_orvoFunction_" << findFunctionNumber(label) << ":\n"; break;
  }
}

// Stops the run when no function is current, as between a matched rule and the next label.
FuncInfo& currentFunction(const Walk& w, const Instr& in) {
  if (!w.func) fatalLog(opName(in.type) + " - no defined function name to use");
  return *w.func;
}

// Only the rules of a fair box count, not its initialiser or handler. A current function is
// required.
bool fairBox(const Walk& w) { return w.func->type == funcinfo_boxRule && w.box && w.box->fair; }

}  // namespace

// Collects, per handler, the instructions that match an exception by name. A rule still open at
// the next rule, label or end of list named none, and one such rule drops the whole handler: named
// A followed by a catch-all leaves no entry. The result points into the list, so those
// instructions must outlive it.
HandledExceptions handledExceptions(const InstrList& list) {
  HandledExceptions found;
  std::unordered_map<std::string, int> unnamed;  // rules that match no exception by name
  const FuncInfo* handler = nullptr;
  bool open = false;  // a rule whose exception is still to be matched
  for (const Instr& in : list) {
    if (in.type == OP_LABEL) {
      // Counted before handler changes, because the open rule belongs to the handler that the
      // previous label began.
      if (open) ++unnamed[*handler->name];
      handler = handlerOf(textAt(in, 0));
      open = false;
    } else if (handler && in.type == OP_MATCHRULE) {
      if (open) ++unnamed[*handler->name];
      open = true;
    } else if (open && in.type == OP_MATCHEXN) {
      found[*handler->name].push_back(&in);
      open = false;
    }
  }
  if (open) ++unnamed[*handler->name];
  for (const auto& [name, n] : unnamed) found.erase(name);
  return found;
}

int runBoxes() {
  const auto& boxes = allBoxes();
  return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](const BoxInfo* b) { return b->type == boxinfo_box; }));
}

// Null means start from box 0. The chain ends at the first entry of another type, so ordinary
// boxes must come before the others in allBoxes for the chain to reach them.
void gotoNextBox(std::ostream& out, const BoxInfo* b) {
  const auto& boxes = allBoxes();
  size_t next = b ? static_cast<size_t>(getBoxNumber(b)) + 1 : 0;
  if (next >= boxes.size() || boxes[next]->type != boxinfo_box) {
    out << "\tgoto _QX58_orvoSuperstep; /* exit run */\n";
    return;
  }
  out << "\tgoto " << *boxes[next]->name << "_enter; /* next box */\n";
}

// Boxes without an initialiser are skipped: if only boxes 0 and 2 have one, box 0 jumps to box 2,
// and box 2 leaves for the superstep.
void gotoNextInit(std::ostream& out, const BoxInfo* b) {
  const auto& boxes = allBoxes();
  for (size_t i = b ? static_cast<size_t>(getBoxNumber(b)) + 1 : 0; i < boxes.size(); ++i)
    if (boxes[i]->initilizer) {
      out << "\tgoto " << *boxes[i]->name << "_init; /* next init */\n";
      return;
    }
  out << "\tgoto _QX58_orvoSuperstep; /* exit init */\n";
}

void makeStep(std::ostream& out, const Instr* in) {
  if (in) expandMacro(out, "LineHeader", {{"line", in->line}, {"opcode", commentSafe(dumpOpcode(*in))}});
  if (settings.idebug) expandMacro(out, "LineDebug", {{"line", in ? in->line : 0}});
}

// Writes the jump for a failed match. With three rules, position 1 goes to the label ending in
// "_2"; position 2 is the last, where a box passes on to the next box and a function or handler
// throws MatchFail. A fair box goes back to its dispatcher, which notices by itself when the rules
// run out.
void makeNextRule(std::ostream& out, const Walk& w, const Instr& in) {
  if (!w.func) fatalAt("match outside a rule", in);
  const FuncInfo& f = *w.func;
  if (f.position >= f.size)
    fatalLog(*f.name + " function nextrule invalid " + num(f.position) + ">" + num(f.size));
  bool last = f.position == f.size - 1;
  if (fairBox(w)) {
    out << "\t\t\tfairPos++;\n\t\t\tgoto _QX58_fairEntry_" << *w.box->name << "; /* next rule */\n";
  } else if (f.type == funcinfo_boxRule && last) {
    // A nonzero runPattern makes the box's entry test skip it. A box that reads a stream is left
    // unmarked here, so this failure does not keep it from being tried again.
    if (!readsStream(w.box)) out << "\t\t\tbox[" << getBoxNumber(w.box) << "].runPattern |= 0x0001;\n";
    out << "\t\t";
    gotoNextBox(out, w.box);
  } else if (last) {
    out << "\t\t\tthrowException(MatchFail);\n";
  } else {
    out << "\t\t\tgoto " << *f.name << "_" << f.position + 1 << "; /* next rule */\n";
  }
}

bool makeLabel(std::ostream& out, Walk& w, const Instr& in) {
  const std::string& label = textAt(in, 0);
  // The reader has munged the name: it holds the C keyword "const".
  if (label == "_consts_init" || label == "M_consts_init") return false;
  out << "\n";
  if (FuncInfo* f = findFuncInfo(label)) {
    functionEntry(out, w, *f, in);
  } else if (size_t u = label.rfind('_'); u != std::string::npos) {
    // The label of a later rule, such as "f_1", brings back f as the current function after the
    // previous matched rule cleared it.
    w.func = findFuncInfo(label.substr(0, u));
    out << label << ":\n";
  }
  return true;
}

void makeMatchControl(std::ostream& out, Walk& w, const Instr& in) {
  switch (in.type) {
    case OP_MATCHRULE:
      currentFunction(w, in);
      out << "\tmp = ARG(0)+1;\n\tsp = rp;\n";
      break;
    case OP_MATCHEDRULE: {
      FuncInfo& f = currentFunction(w, in);
      // Moves on to the next rule, so failed matches after this point aim one label further.
      ++f.position;
      if (fairBox(w)) out << "\trulePush(fair" << getBoxNumber(w.box) << ", " << f.size - 1 << ");\n";
      out << "\tsp = rp;\n";
      w.func = nullptr;
      break;
    }
    // Writes the dispatcher of a fair box. The fair array gives the order in which rules are
    // tried, and fairPos is the place in it; each failed rule adds one and returns to the entry
    // label. With two rules, the switch has cases 0 and 1, and fairPos 2 means both failed.
    case OP_STARTMATCHES: {
      FuncInfo& f = currentFunction(w, in);
      if (!w.box || !w.box->fair) fatalLog("StartMatches - not a fair box");
      int b = getBoxNumber(w.box);
      out << "\tfairPos = 0;\n\n_QX58_fairEntry_" << *f.name << ":\n\tif(fairPos >= " << f.size << ") {\n\t\tbox[" << b
          << "].runPattern = 0x0001;\n\t";
      gotoNextBox(out, w.box);
      out << "\t}\n\tswitch(fair" << b << "[fairPos]) {\n";
      for (int i = 0; i < f.size; ++i) out << "\t\tcase " << i << ": \tgoto " << *f.name << "_" << i << ";\n";
      out << "\t\tdefault:\n\t\t\tthrowException(InternalError);\n\t}\n";
      break;
    }
    default: {  // Extension.AvailSet
      // An empty set asks for nothing, so no test is written.
      if (in.args.empty()) return;
      if (!w.box) fatalAt("wire avail check outside a box", in);
      out << "\tif(";
      for (size_t i = 0; i < in.args.size(); ++i) {
        int64_t pos = intAt(in, i);
        // Must come before portWire, which indexes the inputs without a range check.
        if (pos < 0 || pos >= static_cast<int64_t>(w.box->inputs.size()))
          fatalLog("wire avail check of box '" + *w.box->name + "' references out of range wire");
        out << (i ? " || " : "") << "!wire[" << getWireNumber(portWire(w.box, pos, false)) << "].availableFlag";
      }
      out << ") {\n";
      makeNextRule(out, w, in);
      out << "\t}\n";
    }
  }
}

}  // namespace oam2c
