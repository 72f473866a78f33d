/*
 * Writes the C code that joins the boxes to their wires and to the outside world. makeIo sorts the
 * I/O boxes into groups, opens each group and expands the macro of each device in it. makeOutput
 * writes, for each ordinary box, either a table of ports or an output function that moves results
 * from the stack to the pending side of the wires, and then the function output(), which commits
 * pending values at the end of a super-step. portTable decides between the two forms, and
 * boxOutputCall, makeCommits and makeOutput all ask it, so that calls and definitions agree.
 */
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "oam2c/literals.h"
#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/program.h"
#include "oam2c/typing.h"
#include "oam2c/ubcopy.h"

namespace oam2c {

namespace {

// Rounds up to whole bytes: 12 bits give 19 / 8 = 2, and a size of 0 or less counts as 1.
int wordBytes(int bits) { return bits <= 0 ? 1 : (bits + 7) / 8; }

// The step normalizeGen applies to the types of input wires. Integers and floats drop their size
// and words are counted in bytes, but strings and vectors must have a fixed size, and unions and
// lists stop the compilation.
TypeRef inNorm(const TypeRef& t) {
  TypeRef r = cloneType(t);
  switch (r->tag) {
    case TINT: case TFLOAT: r->size = -1; break;
    case TWORD: r->size = wordBytes(r->size); break;
    case TSTRING: case TVECT:
      if (r->size < 0) fatalLog("variable size string/vector on input");
      break;
    case TLIST: case TUNION: fatalLog("union/list on input");
    default: break;
  }
  return r;
}

// The counterpart for output wires. Strings, lists and vectors drop their size here instead of
// needing one, so values of different lengths share a type text; only unions are refused.
TypeRef outNorm(const TypeRef& t) {
  TypeRef r = cloneType(t);
  switch (r->tag) {
    case TINT: case TFLOAT: case TSTRING: case TLIST: case TVECT: r->size = -1; break;
    case TWORD: r->size = wordBytes(r->size); break;
    case TUNION: fatalLog("union on output");
    default: break;
  }
  return r;
}

// A device uses just its first port. The direction is seen from the device: one that feeds the
// program has its wire among its outputs, one that receives has it among its inputs.
WireInfo* deviceWire(const BoxInfo* b, bool output) {
  const auto& ports = output ? b->outputs : b->inputs;
  if (ports.empty() || !ports[0]) fatalLog("io box '" + *b->name + "' is not wired");
  return ports[0];
}

[[noreturn]] void malformed(const BoxInfo* b) {
  fatalLog("malformed device text '" + b->device + "' of io box '" + *b->name + "'");
}

// Takes the text before the first "::", or all of it when there is none: "std_out::a" belongs to
// the group "std_out".
std::string groupName(const BoxInfo* b) { return b->device.substr(0, b->device.find("::")); }

// The defaults stand for a device text without a scheme, a local file; port -1 means that none was
// given.
struct Endpoint {
  std::string protocol = "file", host = "localhost", path;
  int port = -1;
};

int readPort(const BoxInfo* b, const std::string& text) {
  // Limiting the text to five digits keeps atoi within range, so the check against 65535 below
  // sees the true number.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) malformed(b);
  int port = std::atoi(text.c_str());
  if (port > 65535) malformed(b);
  return port;
}

Endpoint parseEndpoint(const BoxInfo* b) {
  const std::string& text = b->device;
  Endpoint e;
  size_t scheme = text.find("://");
  if (scheme == std::string::npos) {
    // Without "://" the text is a path, which is how the names std_in, std_out and std_err arrive.
    e.path = text;
  } else {
    e.protocol = text.substr(0, scheme);
    std::string rest = text.substr(scheme + 3);
    size_t slash = rest.find('/'), colon = rest.find(':');
    if (slash == 0) {
      e.path = rest;
    } else {
      // When a host is given, the first colon has to introduce the port and so come before the
      // first slash.
      if (colon != std::string::npos && slash != std::string::npos && colon > slash) malformed(b);
      size_t hostEnd = colon != std::string::npos ? colon : slash;
      e.host = rest.substr(0, hostEnd);
      if (e.host.empty()) malformed(b);
      // For "h:80/x" the colon is at 1 and the slash at 4, so 4 - 1 - 1 = 2 characters are read,
      // "80".
      if (colon != std::string::npos) e.port = readPort(b, rest.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1));
      if (slash != std::string::npos) e.path = rest.substr(slash);
    }
  }
  // The suffix that tells members of a group apart is cut first. Only then does '|' become ':', so
  // a path can contain colons, even a double one, without being cut.
  e.path = e.path.substr(0, e.path.find("::"));
  for (char& c : e.path)
    if (c == '|') c = ':';
  return e;
}

void makeGroupOpen(std::ostream& out, const BoxInfo* head, int group, int flags) {
  // The first member decides for the whole group; groups of other devices need no opening.
  if (head->type != boxinfo_streamin && head->type != boxinfo_streamout) return;
  Endpoint e = parseEndpoint(head);
  if (chatty())
    infoLog("\tstream protocol='" + e.protocol + "', host='" + e.host + "', port=" + num(e.port) + ", path='" + e.path + "'");
  if (e.protocol == "file") {
    if (e.host != "localhost" || e.port != -1) fatalLog("non-local files are not supported");
    if (e.path == "std_in") {
      expandMacro(out, "io_groupopen_stdin", {{"group", group}});
    } else if (e.path == "std_out") {
      expandMacro(out, "io_groupopen_stdout", {{"group", group}});
    } else if (e.path == "std_err") {
      // The flags are 4 for a group that reads, 2 for one that writes and 6 for both. A named file
      // is opened in one direction, so 6 is refused, and what is not 2 is opened for reading.
      expandMacro(out, "io_groupopen_stderr", {{"group", group}});
    } else if (flags == 6) {
      fatalLog("reading and writing to the same file '" + e.path + "'");
    } else {
      expandMacro(out, flags == 2 ? "io_groupopen_filewrite" : "io_groupopen_fileread",
                  {{"group", group}, {"path", writeCLiteral(e.path)}});
    }
  } else if (e.protocol == "data") {
    if (e.port < 0 || !e.path.empty()) fatalLog("malformed data socket description");
    expandMacro(out, "io_groupopen_socket", {{"group", group}, {"hostname", writeCLiteral(e.host)}, {"port", e.port}});
  } else if (e.protocol == "bind") {
    if (e.host != "localhost" || e.port < 0 || !e.path.empty()) fatalLog("malformed bind socket description");
    expandMacro(out, "io_groupopen_bind", {{"group", group}, {"port", e.port}});
  } else if (e.protocol == "http") {
    // Here a missing port or path is filled in, as 80 and "/", whereas the data and bind protocols
    // insist on a port and refuse a path.
    expandMacro(out, "io_groupopen_http",
                {{"group", group}, {"hostname", writeCLiteral(e.host)}, {"port", e.port < 0 ? 80 : e.port},
                 {"path", writeCLiteral(e.path.empty() ? "/" : e.path)}});
  } else {
    fatalLog("protocol '" + e.protocol + "' is not supported");
  }
}

void makeIoMmap(const BoxInfo* b, std::string& read, std::string& write) {
  size_t colon = b->device.find(':');
  if (colon == std::string::npos) malformed(b);
  std::string address = b->device.substr(0, colon), width = b->device.substr(colon + 1);
  // The text after the colon is p8, p16 or p32 for a whole register, or else a bit number: width
  // "3" reads through the field no3 of bits8. The write text ends in a cast, so the value to store
  // has to follow it.
  const char* cast = width == "p8" ? "uint8" : width == "p16" ? "uint16" : width == "p32" ? "uint32" : nullptr;
  if (cast) {
    read = std::string("*((") + cast + "*)" + address + ")";
    write = read + " = (" + cast + ")";
  } else {
    std::string bit = num(std::atoi(width.c_str()));
    read = "((bits8*)" + address + ")->no" + bit;
    write = read + "  = (uint8)";
  }
}

void makeIoDevice(std::ostream& out, const BoxInfo* b, int group) {
  // The box number names the device in the generated code. Streams, interrupts, clocks, arguments
  // and mapped registers each pick the port that fits their direction, so an unwired device stops
  // in deviceWire before anything is expanded for it.
  int n = getBoxNumber(b);
  switch (b->type) {
    case boxinfo_streamin: {
      const WireInfo* w = deviceWire(b, true);
      expandMacro(out, "io_streamin",
                  {{"box", n}, {"dest", getBoxNumber(w->toBox)}, {"wire", getWireNumber(w)},
                   {"type", allocIOType(w->type, false)}, {"size", w->heapSize}, {"group", group},
                   {"name", *b->name}});
      break;
    }
    case boxinfo_streamout: {
      const WireInfo* w = deviceWire(b, false);
      // Boxed code prints by the type string as it is.
      std::string type = settings.unboxed ? allocIOType(w->type, true) : w->type ? showType(w->type) : "";
      expandMacro(out, "io_streamout", {{"box", n}, {"wire", getWireNumber(w)}, {"type", type}, {"group", group}});
      break;
    }
    case boxinfo_interrupt: {
      const WireInfo* w = deviceWire(b, true);
      expandMacro(out, settings.compiler == "renesas" ? "io_interrupt_renesas" : "io_interrupt",
                  {{"box", n}, {"dest", getBoxNumber(w->toBox)}, {"wire", getWireNumber(w)}, {"signal", b->device}});
      break;
    }
    case boxinfo_clock: case boxinfo_args: case boxinfo_envs:
      expandMacro(out, b->type == boxinfo_clock ? "io_clock" : b->type == boxinfo_args ? "io_args" : "io_envs",
                  {{"box", n}, {"wire", getWireNumber(deviceWire(b, true))}});
      break;
    case boxinfo_exit: expandMacro(out, "io_exit", {{"box", n}, {"wire", getWireNumber(deviceWire(b, false))}}); break;
    case boxinfo_mmapin: case boxinfo_mmapout: {
      std::string read, write;
      makeIoMmap(b, read, write);
      bool in = b->type == boxinfo_mmapin;
      expandMacro(out, in ? "io_mmapin" : "io_mmapout",
                  {{"box", n}, {"wire", getWireNumber(deviceWire(b, in))}, {in ? "read" : "write", in ? read : write}});
      break;
    }
    default: fatalLog("io for \"" + *b->name + "\" (" + b->device + ") is not supported");
  }
  out << "\n";
}

// A group is opened once its members are known (whether it reads, writes
// or both), before the code of its devices.
void closeGroup(std::ostream& out, const std::vector<const BoxInfo*>& members, int group, int flags) {
  if (members.empty()) return;
  makeGroupOpen(out, members[0], group, flags);
  for (const BoxInfo* b : members) makeIoDevice(out, b, group);
}

bool sameGroup(const std::string& current, const std::string& name) {
  // The new name must equal the current one or be a beginning of it that stops at a ':', so
  // "std_out" does not join a group called "std_out2".
  return current.compare(0, name.size(), name) == 0 && (current.size() == name.size() || current[name.size()] == ':');
}

void makeCopy(std::ostream& out, const std::string& open, const WireInfo* w, const TypeRef& t) {
  if (!settings.unboxed) {
    out << open << "\t\t" << boxedCopy(w) << "(w, value.hp, " << w->heapSize << ");\n";
    return;
  }
  // No stream is passed, as only the number of the copy function is wanted. makeBoxOutput has
  // already called makeWireCopy with the stream for each output's type, ahead of the function that
  // uses the copy.
  int copy = makeWireCopy(nullptr, t);
  if (copy < 0) fatalLog("SANITYCHECK - can this occur? - wire copy for '" + showType(t) + "'");
  // The copy moves dest past the cells it fills, so the distance from the start of the region is
  // the size used, which the instrumented program records as a maximum.
  out << open << "\t\tcopyRegion(w, " << w->heapSize << ");\n"
      << "{\tHEAP *dest = w->pending.region;\n\tcopy" << copy << "(&dest, &w->pending.value, value);\n"
      << "\t#ifdef INSTRUMENTATION\n\t{\tuint32 size = dest - w->pending.region;\n"
         "\t\tif(size > w->hpMax) w->hpMax = size;\n\t}\n\t#endif /*INSTRUMENTATION*/\n}\n";
}

// Whether a value already in a region of the right size moves by swapping
// regions: on a wire of a large region.
bool swapsRegions(const WireInfo* w) { return w->heapSize > 100 && w->heapSize != settings.minWireSize; }

// The tests that move a value by swapping regions; whether there are any.
bool makeSwaps(std::ostream& out, const BoxInfo* box, const WireInfo* w) {
  // The written tests form a chain that ends in an open "else", and the caller must supply the
  // block for it, the ordinary copy. The result says whether such a block is needed.
  bool tests = false;
  if (!swapsRegions(w)) return false;
  // On a wire from the box to itself the value may still lie in the region it arrived in; swapping
  // the wire's two sides then replaces the copy.
  if (w->toBox == box) {
    out << "\t\tif(value.hp == w->available.region) { /* <internal> */\n"
           "\t\t\tSWAP(wireval_t, w->available, w->pending);\n\t\t} else ";
    tests = true;
  }
  // A result may also be an input passed on unchanged. Regions are exchanged only between wires of
  // equal heap size, so each wire keeps a region as large as its own size.
  for (const WireInfo* i : box->inputs) {
    if (!i || i == w || i->heapSize != w->heapSize || (w->type && i->type != w->type)) continue;
    int n = getWireNumber(i);
    out << (tests ? "" : "\t\t") << "if(value.hp == (wire+" << n << ")->available.region) { /* wire from "
        << wireEndName(i->fromBox, box, "<other internal>") << " */\n\t\t\tSWAP(wireval_t, (wire+" << n
        << ")->available, w->pending);\n\t\t} else ";
    tests = true;
  }
  return tests;
}

void makeOutputPort(std::ostream& out, const BoxInfo* box, size_t i) {
  const WireInfo* w = portWire(box, static_cast<int64_t>(i), true);
  const TypeRef& t = w->type;
  // Port i owns bit i of the box's patterns, and its value lies i + 1 cells below sp, so the first
  // output is on top of the stack. The patterns are uint16, which makes ports 0 to 15 the range of
  // the masks.
  unsigned mask = 1u << i;
  out << "\tif((empty & " << hex4(mask) << ") == 0x0000) {\n\t\twire_t *w = wire + " << getWireNumber(w)
      << ";\n\t\tHEAP value = stack[sp-" << i + 1 << "]; /* wire to " << wireEndName(w->toBox, box) << ", size "
      << w->heapSize << ", type " << showType(t) << " */\n";
  // A zero pointer marks a port without a result, so heap values are tested before use. An unboxed
  // scalar is not, because zero is an ordinary value there.
  bool guard = !settings.unboxed || !t || t->tag > TBOOL;
  if (guard) out << "\t\tif(value.hp) { /* redundant, unless have have misused '*' results..  */\n";
  if (settings.unboxed && simpleType(t)) {
    out << "\t\tw->pending.value = value;\n";
  } else {
    bool tests = makeSwaps(out, box, w);
    makeCopy(out, tests ? "{\n\t" : "", w, t);
    if (tests) out << "\t\t}\n";
  }
  // If the consumer has not yet taken the previous value, the port's bit goes into blocking, and
  // commitBox holds the box back until its pattern is zero.
  out << "\t\twireSetPending(w);\n\t\tif(w->availableFlag) blocking |= " << hex4(mask) << ";\n";
  if (guard) out << "\t\t}\n";
  out << "\t}\n";
}

void boxVisibles(std::ostream& out, const char* indent, int b) {
  if (settings.arch != "m32c") return;
  out << indent << "boxVisibles(box," << b << ",hpMaxes,spMaxes,withinMaxes,\n"
      << indent << "            timeoutMaxes,aveTimes,minTimes,maxTimes,activeCnts);\n";
}

// A port whose value moves by itself: an unboxed scalar in the wire's cell,
// a boxed one by its two cells into the wire's region.
bool movesByItself(const WireInfo* w) {
  if (!w || !w->type || w->type->tag > TBOOL) return false;
  return settings.unboxed || (w->heapSize > 0 && !swapsRegions(w));
}

// A single output that needs a deep copy or a swap sends the whole box to an output function. A
// box without outputs passes, and portsName then gives NULL for its table.
bool portTable(const BoxInfo* box) {
  return settings.arch != "m32c" && std::all_of(box->outputs.begin(), box->outputs.end(), movesByItself);
}

void makeBoxOutput(std::ostream& out, const BoxInfo* box) {
  int b = getBoxNumber(box);
  // The copy functions have to stand in the C text before the output function that calls them.
  if (settings.unboxed)
    for (const WireInfo* w : box->outputs)
      if (w) makeWireCopy(&out, w->type);
  if (portTable(box)) {
    if (box->outputs.empty()) return;
    out << "static const port_t ports" << b << "[] = {";
    for (const WireInfo* w : box->outputs) {
      // A row holds the wire, the cells to copy (0 in unboxed code, where the value sits in the
      // wire's own cell), the receiving box, and the device's output function or NULL when an
      // ordinary box receives.
      int to = getBoxNumber(w->toBox);
      std::string device = w->toBox->type == boxinfo_box ? "NULL" : "ioOutput" + std::to_string(to);
      out << "\n\t{" << getWireNumber(w) << ", " << (settings.unboxed ? 0 : w->heapSize) << ", " << to << ", " << device
          << "}, /* wire to " << wireEndName(w->toBox, box) << ", type " << showType(w->type) << " */";
    }
    out << "\n};\n\n";
    return;
  }
  // The old blockPattern is read into empty at the start, since the ports test it and the last
  // line of the function replaces it with the new blocking bits.
  out << "void output" << b << "() {\n\tuint16 blocking = 0x0000;\n\tuint16 empty = box[" << b
      << "].blockPattern;\n\tupdateCurrentTime();\n\tboxEnd(box," << b << ");\n";
  boxVisibles(out, "\t", b);
  for (size_t i = 0; i < box->outputs.size(); ++i) makeOutputPort(out, box, i);
  out << "\tbox[" << b << "].runPattern   = 0x8000;\n\tbox[" << b << "].blockPattern = blocking;\n}\n\n";
}

std::string portsName(const BoxInfo* box) {
  return box->outputs.empty() ? "NULL" : "ports" + std::to_string(getBoxNumber(box));
}

void commitBox(std::ostream& out, const BoxInfo* box) {
  int b = getBoxNumber(box);
  // Nothing of the box is committed while one of its ports is blocked, so its results move on
  // together. Only then is it restarted.
  out << "\t/* box " << *box->name << " */\n\tif(!box[" << b << "].blockPattern) {\n";
  for (const WireInfo* w : box->outputs) {
    if (!w) continue;
    const BoxInfo* d = w->toBox;
    int dn = getBoxNumber(d);
    int n = getWireNumber(w);
    if (d->type == boxinfo_box) {
      out << "\t\tif(wire[" << n << "].pendingFlag) wireCommit(readyBits, wire+" << n << ", " << dn
          << "); /* wire to " << wireEndName(d, box) << " */\n";
      continue;
    }
    // A device does not wait to be scheduled: its output function runs inside the commit, between
    // boxBegin and boxEnd, with the clock updated before each so that the time is charged to the
    // device.
    out << "\t\tif(wire[" << n << "].pendingFlag) { /* wire to " << wireEndName(d, box) << " */\n\t\t\twireOutput(wire+"
        << n << ");\n\t\t\tupdateCurrentTime();\n\t\t\tboxBegin(box," << dn << ");\n\t\t\tioOutput" << dn
        << "();\n\t\t\tupdateCurrentTime();\n\t\t\tboxEnd(box," << dn << ");\n";
    boxVisibles(out, "\t\t\t", dn);
    out << "\t\t}\n";
  }
  out << "\t\tboxRestart(readyBits, " << b << ");\n\t}\n";
}

// A device's first value (from its initialiser) waits on its wire like any
// box's output until the commit moves it on.
void commitDevice(std::ostream& out, const BoxInfo* device) {
  for (const WireInfo* w : device->outputs) {
    if (!w) continue;
    int n = getWireNumber(w);
    out << "\tif(wire[" << n << "].pendingFlag) wireCommit(readyBits, wire+" << n << ", " << getBoxNumber(w->toBox)
        << "); /* wire from " << *device->name << " to " << *w->toBox->name << " */\n";
  }
}

}  // namespace

std::string boxOutputCall(const BoxInfo* b) {
  std::string n = std::to_string(getBoxNumber(b));
  // A box without a table has its own function, as in "output3()". One with a table shares
  // boxOutput, as in "boxOutput(3, ports3, 2, stack + sp)" for two ports.
  if (!portTable(b)) return "output" + n + "()";
  return "boxOutput(" + n + ", " + portsName(b) + ", " + std::to_string(b->outputs.size()) + ", stack + sp)";
}

// A wire of unknown type gets the general copy, since only a tag up to TBOOL shows that the value
// is a scalar.
const char* boxedCopy(const WireInfo* w) { return w->type && w->type->tag <= TBOOL ? "copyScalar" : "copyPending"; }

std::string allocIOType(const TypeRef& t, bool output) {
  // An untyped wire gives an empty text instead of being normalised.
  if (!t) return "";
  std::string text = showType(normalizeGen(t, {}, output ? outNorm : inNorm));
  if (chatty()) infoLog("Using '" + text + "' to drive " + (output ? "output" : "input"));
  return text;
}

void makeIo(std::ostream& out) {
  out << "int exitCode;\nchar **arguments; /* NULL terminated */\nextern char **environ; /* NULL terminated */\n\n";
  std::vector<const BoxInfo*> members;
  std::string current;
  int group = -1, flags = 0;
  for (const BoxInfo* b : allBoxes()) {
    if (b->type == boxinfo_box) continue;
    std::string name = groupName(b);
    // Only neighbours in the table are grouped: a device whose name returns after a different one
    // opens a new group. The number starts at -1, so the first group is 0.
    if (members.empty() || !sameGroup(current, name)) {
      closeGroup(out, members, group, flags);
      members.clear();
      current = name;
      flags = 0;
      ++group;
    }
    members.push_back(b);
    if (b->type == boxinfo_streamin) flags |= 4;
    if (b->type == boxinfo_streamout) flags |= 2;
  }
  // The loop closes a group when the next one begins, so the last is still waiting here; without
  // devices there is nothing to close.
  closeGroup(out, members, group, flags);
}

// The boxes with a table of ports, in the order of the box table, for
// boxCommits; optimised code, which takes each box by its own boxCommit
// inline, has no use for the table.
std::vector<const BoxInfo*> makeCommits(std::ostream& out) {
  std::vector<const BoxInfo*> listed;
  for (const BoxInfo* b : allBoxes())
    if (b->type == boxinfo_box && portTable(b)) listed.push_back(b);
  if (listed.empty()) return listed;
  out << "#ifndef __OPTIMIZE__\nstatic const commit_t commits[] = {";
  for (const BoxInfo* b : listed)
    out << "\n\t{" << getBoxNumber(b) << ", " << portsName(b) << ", " << b->outputs.size() << "}, /* box " << *b->name
        << " */";
  out << "\n};\n#endif\n\n";
  return listed;
}

// A run of listed boxes, from the first'th: one call of boxCommits, or, in
// optimised code, one boxCommit per box, each made for its table.
void commitRun(std::ostream& out, const std::vector<const BoxInfo*>& listed, size_t first, size_t end) {
  out << "#ifdef __OPTIMIZE__\n";
  for (size_t i = first; i < end; ++i)
    out << "\tboxCommit(readyBits, " << getBoxNumber(listed[i]) << ", " << portsName(listed[i]) << ", "
        << listed[i]->outputs.size() << "); /* box " << *listed[i]->name << " */\n";
  out << "#else\n\tboxCommits(readyBits, commits + " << first << ", " << end - first << "); /* " << *listed[first]->name;
  if (end - first > 1) out << " to " << *listed[end - 1]->name;
  out << " */\n#endif\n";
}

void makeOutput(std::ostream& out) {
  for (const BoxInfo* b : allBoxes())
    if (b->type == boxinfo_box) makeBoxOutput(out, b);
  std::vector<const BoxInfo*> listed = makeCommits(out);
  // The generated output() first sets hp back to the start of the heap, then commits the boxes in
  // table order and the devices' initial values last.
  out << "/*\n * super-step output\n *\n */\nvoid output() {\n\thp = heap;\n";
  // Each run of listed boxes commits by commitRun; the others in between.
  size_t next = 0;
  const auto& boxes = allBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i]->type != boxinfo_box) continue;
    if (!portTable(boxes[i])) {
      commitBox(out, boxes[i]);
      continue;
    }
    // listed has the same order as the box table, so neighbouring table boxes are neighbours there
    // too, and next counts those already covered. For A and B with tables, C without and D with
    // one, the calls are commitRun for 0 to 2, commitBox for C, and commitRun for 2 to 3.
    size_t first = next;
    while (i + 1 < boxes.size() && boxes[i + 1]->type == boxinfo_box && portTable(boxes[i + 1])) ++i, ++next;
    commitRun(out, listed, first, ++next);
  }
  for (const BoxInfo* b : allBoxes())
    if (b->type != boxinfo_box) commitDevice(out, b);
  out << "}\n\n";
}

}  // namespace oam2c
