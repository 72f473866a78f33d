/*
 * Builds the tables of boxes and wires from an OAM instruction list and answers lookups, numbers,
 * dumps and program sizes from them. initBoxes does the filling: it creates the boxes and devices,
 * marks them from the labels, connects the wires, then sorts and numbers the result. The records
 * live in one process-wide Tables that initBoxes starts afresh, so pointers taken before a call
 * are dead after it. Queries made before the first call find empty tables.
 */
#include "oam2c/boxes.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "oam2c/log.h"
#include "oam2c/ubsize.h"

namespace oam2c {

namespace {

// The deques own the records; the vectors and maps only point at them. A deque keeps its elements'
// addresses when emplace_back adds another, which a vector would not.
struct Tables {
  std::deque<BoxInfo> boxStore;
  std::deque<WireInfo> wireStore;
  std::vector<BoxInfo*> boxes;
  std::vector<WireInfo*> wires;
  std::unordered_map<std::string, BoxInfo*> byName;  // the first of a name in table order
  std::unordered_map<const BoxInfo*, int> boxNumbers;
  std::unordered_map<const WireInfo*, int> wireNumbers;
};

Tables& tables() {
  static Tables t;
  return t;
}

std::string num(int64_t n) { return std::to_string(n); }

// The bounds handed to intAt are those of a non-negative int32_t, so the cast loses nothing within
// them.
int32_t int32At(const Instr& in, size_t pos, const char* what) {
  return static_cast<int32_t>(intAt(in, pos, 0, INT32_MAX, what));
}

BoxInfo* readBox(const Instr& in) {
  BoxInfo b;
  // A pointer to the instruction's own text, not a copy: the instruction list must outlive the
  // tables.
  b.name = &textAt(in, 0);
  if (in.args.size() >= 2) {
    b.heapSize = int32At(in, 2, "heap size");
    b.stackSize = int32At(in, 3, "stack size");
    b.nInputs = int32At(in, 4, "input count");
    b.nOutputs = int32At(in, 5, "output count");
  }
  // Programs analysed without costs carry no figures.
  if (b.heapSize == 0) b.heapSize = defaultCells;
  if (b.stackSize == 0) b.stackSize = defaultCells;
  if (b.nOutputs > 15)
    fatalLog("more than 15 output wires for box '" + *b.name + "' (" + num(b.nOutputs) +
             ") - sorry, can't compile with current RTS");
  return &tables().boxStore.emplace_back(std::move(b));
}

BoxInfo* readDevice(const Instr& in) {
  BoxInfo b;
  b.name = &textAt(in, 0);
  bool out = boolAt(in, 1);
  std::string device = textAt(in, 3);
  int64_t heap = intAt(in, 4);
  b.timeout = intAt(in, 6, 0, UINT32_MAX, "timeout");
  // The heap operand serves this warning alone and is not stored in the box.
  if (heap > 0 && chatty()) warnLog("io box '" + *b.name + "' needs no heap " + num(heap));
  b.nInputs = out ? 1 : 0;
  b.nOutputs = out ? 0 : 1;
  IoInfo info;
  if (in.type == OP_INTERRUPT) {
    // An interrupt's device text is replaced by the value findIOInfo fills in, while a stream
    // keeps its operand as written.
    b.type = findIOInfo("interrupt", device, out, info);
    device = info.value;
  } else if (in.type == OP_STREAM) {
    b.type = findIOInfo("stream", device, out, info);
  } else {
    // Memory devices are written name or name:width, split at the first colon. "led" is looked up
    // as "led" with width "p8"; "led:p16" gives the value found for "led" followed by ":p16".
    size_t colon = device.find(':');
    std::string name = device.substr(0, colon);
    std::string width = colon == std::string::npos ? "p8" : device.substr(colon + 1);
    b.type = findIOInfo("memory", name, out, info);
    device = info.value + ":" + width;
  }
  b.device = device;
  b.hasDevice = true;
  return &tables().boxStore.emplace_back(std::move(b));
}

// A wire end's name as the messages show it.
std::string endName(const BoxInfo* b) { return b ? *b->name : "??"; }

std::string wireText(const WireInfo& w, const char* arrow) {
  return endName(w.fromBox) + "." + num(w.fromPos) + arrow + endName(w.toBox) + "." + num(w.toPos);
}

// Does not return, which lets wireHeapSize end in this call without a value.
[[noreturn]] void noSize(const WireInfo& w) {
  fatalLog("no size for wire " + wireText(w, "-> ") + " - specify a '-mw<size>'?");
}

// The heap size of a wire from its type, the compiler's figure and -mw.
int32_t wireHeapSize(const WireInfo& w, int32_t poamc) {
  int32_t minWire = settings.minWireSize;
  if (w.type) {
    // A size worked out from the type wins over the compiler's figure: with s = 5 and poamc = 3
    // the warning is given and 5 returned. A negative s means unbounded, and only then do the
    // other figures count.
    int s = sizeofType(w.type);
    if (s != poamc) {
      std::string ours = s < 0 ? "unbounded" : settings.unboxed && s == 0 ? "value" : num(s);
      warnLog("poamc/oam2c disagree on wire sizes: " + wireText(w, "->") + "  poamc=" + num(poamc) + " oam2c=" + ours +
              " type=" + showType(w.type));
    }
    if (s >= 0) return s;
    // For an unbounded type, 7 from the compiler and a minimum of 10 give 10. With neither figure
    // (0 and -1) size is -1 and the default below applies.
    int32_t size = poamc != 0 ? std::max(poamc, minWire) : minWire;
    if (size >= 0) return size;
  } else {
    if (settings.unboxed) fatalLog("no type for wire " + wireText(w, "->"));
    // Without a type a result of 0 is no answer, unlike above: a minimum of 0 and no compiler
    // figure end in noSize.
    int32_t size = std::max(poamc, minWire);
    if (size > 0) return size;
  }
  // Without a figure the wire gets the default unless -mw was given.
  if (minWire == -1) return defaultCells;
  noSize(w);
}

// The sources whose wire into an ordinary box has its heap size set to 0 by readWire.
bool deliversNoHeap(BoxInfoKind k) {
  return k == boxinfo_interrupt || k == boxinfo_clock || k == boxinfo_args || k == boxinfo_envs ||
         k == boxinfo_mmapin;
}

// Connects one end of a wire: false when the end is unknown or invalid.
bool usablePort(BoxInfo* b, const std::string& name, int64_t port, bool output) {
  const char* side = output ? "output" : "input";
  if (!b) {
    warnLog(std::string("can't wire to unknown ") + side + " box '" + name + "'");
    return false;
  }
  int32_t count = output ? b->nOutputs : b->nInputs;
  if (port < 0 || port >= count) {
    // Port 0 of an I/O box is invalid only when the box lacks that side altogether; that case is
    // mentioned only when chatty.
    if (chatty() || b->type == boxinfo_box || port != 0) warnLog(std::string("invalid ") + side + " " + num(port) + " of '" + name + "'");
    return false;
  }
  return true;
}

// Needs the boxes, their port vectors and byName in place. Both ends are examined before giving
// up, so one bad wire can give a warning for each end.
void readWire(const Instr& in) {
  Tables& t = tables();
  const std::string& toName = textAt(in, 0);
  const std::string& fromName = textAt(in, 2);
  int64_t toPos = intAt(in, 1), fromPos = intAt(in, 3);
  int32_t poamc = static_cast<int32_t>(intAt(in, 4, INT32_MIN, INT32_MAX, "wire heap size"));
  WireInfo w;
  w.toBox = findBox(toName);
  w.fromBox = findBox(fromName);
  w.timeout = intAt(in, 5, 0, UINT32_MAX, "timeout");
  bool fromOk = usablePort(w.fromBox, fromName, fromPos, true);
  if (fromOk) {
    w.fromPos = static_cast<int32_t>(fromPos);
    // A port holds one wire: after the warning, the later wire takes the place of the earlier one.
    if (WireInfo* old = w.fromBox->outputs[fromPos])
      warnLog("output " + num(fromPos) + " of '" + fromName + "' was already wired to '" + endName(old->toBox) + "'");
  }
  bool toOk = usablePort(w.toBox, toName, toPos, false);
  if (toOk) {
    w.toPos = static_cast<int32_t>(toPos);
    if (WireInfo* old = w.toBox->inputs[toPos])
      warnLog("input " + num(toPos) + " of '" + toName + "' was already wired to '" + endName(old->fromBox) + "'");
  }
  // Nothing has been stored yet, so a wire with a bad end leaves no trace in the ports or the
  // table.
  if (!fromOk || !toOk) return;
  WireInfo* wire = &t.wireStore.emplace_back(std::move(w));
  wire->fromBox->outputs[fromPos] = wire;
  wire->toBox->inputs[toPos] = wire;
  if (operandAt(in, 6)) {
    const std::string& text = textAt(in, 6);
    if (text != "NullT") wire->type = parseType(text);
    if (settings.unboxed && holdsUnknown(wire->type))
      fatalLog("unsupported type '" + text + "' on wire " + wireText(*wire, "->"));
  } else {
    // With no type operand, the type may follow "::" in a device text: "dev::T" gives T. The
    // receiving end is asked first, and the first text with "::" decides.
    for (const BoxInfo* end : {wire->toBox, wire->fromBox}) {
      size_t sig = end->device.find("::");
      if (sig != std::string::npos) {
        wire->type = parseType(end->device.substr(sig + 2));
        break;
      }
    }
  }
  wire->heapSize = wireHeapSize(*wire, poamc);
  bool toBox = wire->toBox->type == boxinfo_box, fromBox = wire->fromBox->type == boxinfo_box;
  if (toBox && deliversNoHeap(wire->fromBox->type) && wire->heapSize > 0) {
    if (chatty()) warnLog("wire from io box '" + fromName + "' needs no heap " + num(wire->heapSize));
    wire->heapSize = 0;
  }
  // At least one end must be an ordinary box. The heap adjustments on either side of this test
  // therefore never both apply to one wire.
  if (!toBox && !fromBox) fatalLog("wiring io boxes '" + toName + "' & '" + fromName + "' directly together doesn't work");
  // A size of 12 becomes 50, while 50 and above stay as they are.
  if (wire->toBox->type == boxinfo_streamout && wire->heapSize <= 49) {
    if (chatty())
      warnLog("wire to io box '" + toName + "' has heap " + num(wire->heapSize) + " - will increase to 50 to be safe");
    wire->heapSize = 50;
  }
  // Newest first, so the wire read last gets number 0 in initBoxes.
  t.wires.insert(t.wires.begin(), wire);
}

// Gives both stream directions one rank, so that boxLess mixes them and orders them by device text
// alone.
int kindOrder(BoxInfoKind k) { return k == boxinfo_streamout ? boxinfo_streamin : k; }

bool boxLess(const BoxInfo* a, const BoxInfo* b) {
  if (kindOrder(a->type) != kindOrder(b->type)) return kindOrder(a->type) < kindOrder(b->type);
  // Boxes of equal rank without devices compare as equal, and the stable sort then keeps them
  // newest first.
  return a->hasDevice && b->hasDevice && a->device < b->device;
}

}  // namespace

// The steps build on each other: wires need the boxes and their names, numbers need the final
// order, and the "::" types are cut off only after the wires have read them. The list itself is
// changed too, in step 3.
void initBoxes(InstrList& list) {
  Tables& t = tables();
  t = Tables();
  // 1. Boxes, the newest first.
  for (const Instr& in : list) {
    BoxInfo* b = nullptr;
    if (in.type == OP_BOX) b = readBox(in);
    if (in.type == OP_STREAM || in.type == OP_INTERRUPT || in.type == OP_MMAP) b = readDevice(in);
    if (!b) continue;
    // One null slot per port: readWire fills them by index, and those still null in step 5 are
    // reported as unwired.
    b->inputs.assign(b->nInputs, nullptr);
    b->outputs.assign(b->nOutputs, nullptr);
    t.boxes.insert(t.boxes.begin(), b);
  }
  // emplace keeps the entry already there, so of several boxes with one name findBox gives the
  // newest until the sort.
  for (BoxInfo* b : t.boxes) t.byName.emplace(*b->name, b);
  std::unordered_multimap<std::string, BoxInfo*> all;
  for (BoxInfo* b : t.boxes) all.emplace(*b->name, b);
  // 2. Initialiser and handler labels.
  for (const Instr& in : list) {
    if (in.type != OP_LABEL) continue;
    const std::string& name = textAt(in, 0);
    size_t u = name.rfind('_');
    if (u == std::string::npos) continue;
    std::string suffix = name.substr(u);
    if (suffix != "_init" && suffix != "_handler") continue;
    // Unlike byName, this reaches each box that shares the name. The name is cut at the last
    // underscore, so "a_b_init" marks the boxes called "a_b".
    auto [from, to] = all.equal_range(name.substr(0, u));
    for (auto it = from; it != to; ++it) (suffix == "_init" ? it->second->initilizer : it->second->handler) = true;
  }
  // 3. Fair boxes; a box without inputs starts at its label.
  BoxInfo* current = nullptr;
  const std::string* lastLabel = nullptr;
  for (Instr& in : list) {
    if (in.type == OP_LABEL) {
      lastLabel = &textAt(in, 0);
      // A label that names no ordinary box leaves current alone, so labels inside a box's code do
      // not end it.
      if (BoxInfo* b = findBox(*lastLabel); b && b->type == boxinfo_box) current = b;
    } else if (in.type == OP_COPYALLINPUTS) {
      // Here the latest label decides even if it names no box; current is then null and a
      // following reorder instruction marks nothing.
      current = lastLabel ? findBox(*lastLabel) : nullptr;
    } else if (in.type == OP_CHECKOUTPUTSREORDER) {
      // The instruction becomes the plain check; the reordering lives on only as the box's fair
      // flag.
      in.type = OP_CHECKOUTPUTS;
      if (current) current->fair = true;
    }
  }
  // 4. Wires.
  for (const Instr& in : list)
    if (in.type == OP_WIRE) readWire(in);
  // 5. Unwired ports.
  for (const BoxInfo* b : t.boxes) {
    for (int32_t i = 0; i < b->nInputs; ++i)
      if (!b->inputs[i]) warnLog("input " + num(i) + " of '" + *b->name + "' is unwired");
    for (int32_t i = 0; i < b->nOutputs; ++i)
      if (!b->outputs[i]) warnLog("output " + num(i) + " of '" + *b->name + "' is unwired");
  }
  // 6. Boxes first, then the I/O boxes by kind and device.
  std::stable_sort(t.boxes.begin(), t.boxes.end(), boxLess);
  // The sort may have put another box of the same name in front, so the index is rebuilt in the
  // new order.
  t.byName.clear();
  for (size_t i = 0; i < t.boxes.size(); ++i) {
    t.byName.emplace(*t.boxes[i]->name, t.boxes[i]);
    t.boxNumbers.emplace(t.boxes[i], static_cast<int>(i));
  }
  for (size_t i = 0; i < t.wires.size(); ++i) t.wireNumbers.emplace(t.wires[i], static_cast<int>(i));
  // 7. Device texts of the older form carry a type after "::".
  for (BoxInfo* b : t.boxes) {
    size_t sig = b->device.find("::");
    if (!b->hasDevice || sig == std::string::npos || b->type == boxinfo_mmapin || b->type == boxinfo_mmapout) continue;
    warnLog("Removing legacy type-sig from device '" + *b->name + "' name '" + b->device + "'");
    // Done after the sort, so devices were ordered by their texts with the type still attached.
    b->device.erase(sig);
  }
}

const std::vector<BoxInfo*>& allBoxes() { return tables().boxes; }
const std::vector<WireInfo*>& allWires() { return tables().wires; }

// Also used while initBoxes runs, where steps 3 and 4 rely on the index made before the sort.
BoxInfo* findBox(const std::string& name) {
  auto it = tables().byName.find(name);
  return it == tables().byName.end() ? nullptr : it->second;
}

// The position in allBoxes(), or -1 for a pointer that is not in the table, null included.
int getBoxNumber(const BoxInfo* b) {
  auto it = tables().boxNumbers.find(b);
  return it == tables().boxNumbers.end() ? -1 : it->second;
}

int getWireNumber(const WireInfo* w) {
  auto it = tables().wireNumbers.find(w);
  return it == tables().wireNumbers.end() ? -1 : it->second;
}

// Lines come in table order, so the first box listed is number 0. Timeout, within and the flags
// appear only when set.
void dumpBoxes() {
  infoLog("Boxes:");
  for (const BoxInfo* b : allBoxes()) {
    std::string kind;
    switch (b->type) {
      case boxinfo_box: kind = "box"; break;
      case boxinfo_streamin: kind = "stream from <" + b->device + "> as"; break;
      case boxinfo_streamout: kind = "stream to <" + b->device + "> as"; break;
      case boxinfo_interrupt: kind = "interrupt from <" + b->device + "> as"; break;
      case boxinfo_clock: kind = "clock"; break;
      case boxinfo_args: kind = "args"; break;
      case boxinfo_envs: kind = "env"; break;
      case boxinfo_exit: kind = "exit"; break;
      case boxinfo_mmapin: kind = "mmap from <" + b->device + "> as"; break;
      case boxinfo_mmapout: kind = "mmap to <" + b->device + "> as"; break;
      default: kind = num(b->type) + "??" + b->device;
    }
    std::string line = "\t" + kind + " " + *b->name + " heap=" + num(b->heapSize) + " stack=" + num(b->stackSize) +
                       " ins=" + num(b->nInputs) + " outs=" + num(b->nOutputs);
    if (b->timeout > 0) line += " timeout=" + num(b->timeout);
    if (b->within > 0) line += " within=" + num(b->within);
    if (b->initilizer) line += " +init";
    if (b->handler) line += " +handler";
    if (b->fair) line += " +fair";
    infoLog(line);
  }
}

void dumpWires() {
  infoLog("Wires:");
  for (const WireInfo* w : allWires()) {
    std::string line = std::string("\t") + wireText(*w, "->") + " heap=" + num(w->heapSize);
    if (w->type) line += " type=" + showType(w->type);
    if (w->timeout > 0) line += " timeout=" + num(w->timeout);
    if (w->within > 0) line += " within=" + num(w->within);
    infoLog(line);
  }
}

// Stack and heap are the largest need of a single box, not a sum, whereas wire space adds up over
// all wires.
ProgramSizes programSizes() {
  ProgramSizes s{0, 0, 0};
  for (const BoxInfo* b : allBoxes()) {
    s.stack = std::max(s.stack, b->stackSize);
    s.heap = std::max(s.heap, b->heapSize);
  }
  int64_t wires = 0;
  for (const WireInfo* w : allWires()) wires += w->heapSize;
  // Twice the total, so wires of 10 and 20 give 60. The sum is kept in 64 bits and capped, since
  // doubling could overflow the 32-bit field.
  s.wire = static_cast<int32_t>(std::min<int64_t>(2 * wires, INT32_MAX));
  // On the desktop a cost figure one cell short must not end a correct
  // program: the stack and the heap get a margin.
  if (settings.arch == "nix") {
    s.stack = std::max(s.stack, defaultCells);
    s.heap = std::max(s.heap, defaultCells);
  }
  // The settings act as lower bounds only: a minimum below the computed figure, such as -1,
  // changes nothing.
  s.stack = std::max(s.stack, settings.minStackSize);
  s.heap = std::max(s.heap, settings.minHeapSize);
  s.wire = std::max(s.wire, settings.minWireSize);
  return s;
}

}  // namespace oam2c
