/*
 * Defines the globals and name functions that the runtime library expects from a program, and the
 * helpers the runtime tests share. resetMachine comes first in a test: it puts registers, limits,
 * bounds and boxes in a known state, on which the node builders and readers then work. The
 * builders follow the current mode, while show reads the boxed layout only.
 */
#include "machine.h"

#include <cstring>

#include "devices.h"

extern "C" {
STACK stack[rtstest::kStack];
HEAP heap[rtstest::kHeap];
wire_t wire[4];
box_t box[2];
int exitCode;
char **arguments;
const char *getBoxName(box_t *b) { return b == box ? "main" : "other"; }
const char *getWireName(wire_t *) { return "w"; }
// The index counts from the first user constructor: USER_CONSTRUCTORS_OFFSET + 1 is reported as
// Square. getConFields below keeps the same order.
const char *getConName(uint16 c) {
  static const char *names[] = {"Circle", "Square", "Oops"};
  return c < 3 ? names[c] : "?";
}
const char *getConFields(uint16 c) {
  static const char *fields[] = {"t0", "t2is", "t1a0"};
  return c < 3 ? fields[c] : nullptr;
}
void output(void) {}
}

namespace rtstest {

void resetMachine(bool unboxed) {
  // Static, so the array outlives this call for whoever keeps the pointer.
  static char *argv[] = {const_cast<char *>("prog"), nullptr};
  runStart(argv, unboxed ? TRUE : FALSE);
  std::memset(stack, 0, sizeof stack);
  std::memset(heap, 0, sizeof heap);
  hp = heap;
  hpLimit = heap + kHeap;
  // Soft limits equal to the hard ones mean that no bound is in force.
  hpSoftLimit = hpLimit;
  sp = fp = slp = mp = rp = 0;
  spLimit = spSoftLimit = kStack;
  initWithin();
  boxInit(box, 0);
  boxInit(box, 1);
  currentBox = box;
}

orvotest::RunResult compileWithRuntime(const orvotest::Sandbox &box, const std::string &file,
                                       std::vector<std::string> flags) {
  std::vector<std::string> args = {ORVO_RTS_FLAGS};
  for (const char *f : {"-std=gnu99", "-Wall", "-Werror=implicit-function-declaration", "-I" ORVO_RTS_INCLUDE})
    args.push_back(f);
  args.insert(args.end(), flags.begin(), flags.end());
  for (const char *f : {ORVO_RTS_LIBRARY, "-lm", "-o", "prog"}) args.push_back(f);
  // The last four arguments are the library, -lm, -o and prog, so the source lands before the
  // library, where a linker needs it to resolve symbols from an archive.
  args.insert(args.end() - 4, file);
  return box.run(ORVO_CC, args);
}

// Valid only after a raise: a reset leaves stack[0] null.
int recordedException() {
  HEAP *node = stack[0].hp;
  return unboxedMode ? node[0].lv : node[0].tag - TCON;
}

HEAP *pair(HEAP *a, HEAP *b) {
  HEAP *t = mkTup(2);
  setHeap((HEAP){.hp = a});
  setHeap((HEAP){.hp = b});
  return t;
}

HEAP intValue(int32 v) { return unboxedMode ? cell(v) : (HEAP){.hp = mkInt(v)}; }

HEAP vector(std::initializer_list<int32> xs) {
  HEAP v = {.hp = mkVec((uint32)xs.size())};
  // In boxed mode each element's own node is allocated while the vector is still being filled.
  for (int32 x : xs) setHeap(intValue(x));
  return v;
}

std::string printed(const char *type, HEAP v, bool line) {
  char *text = nullptr;
  size_t length = 0;
  FILE *f = open_memstream(&text, &length);
  if (line)
    printLine(f, type, v);
  else
    printValue(f, type, v);
  std::fclose(f);
  std::string s(text, length);
  std::free(text);
  return s;
}

// Cell 0 is the tag, cell 1 the value, length or field count, and fields start at cell 2. Fields
// are shown recursively, so a pair of 7 and "xyz" gives (7, "xyz"), and a null field shows as
// null.
std::string show(HEAP *n) {
  if (!n) return "null";
  auto fields = [&](const char *open, const char *close) {
    std::string s = open;
    for (int32 i = 0; i < n[1].lv; i++) s += (i ? ", " : "") + show(n[2 + i].hp);
    return s + close;
  };
  switch (n[0].tag) {
    case TINT: return std::to_string(n[1].lv);
    case TCHAR: return std::string("'") + char(n[1].lv) + "'";
    case TBOOL: return n[1].lv ? "true" : "false";
    case TFLOAT: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", n[1].fv);
      return buf;
    }
    case TSTR: return "\"" + std::string(reinterpret_cast<char *>(n + 2), n[1].lv) + "\"";
    case TTUP: return fields("(", ")");
    case TVECTOR: return fields("<", ">");
  }
  return "tag" + std::to_string(n[0].tag);
}

}  // namespace rtstest
