// The box and wire tables: boxes and I/O boxes with their sizes, ports and
// flags, wires joined to their two ports with their heap sizes, in the order
// the generated program numbers them.
#pragma once

#include <string>
#include <vector>

#include "oam2c/io.h"
#include "oam2c/parse.h"
#include "oam2c/typing.h"

namespace oam2c {

struct WireInfo;

struct BoxInfo {
  const std::string* name;
  BoxInfoKind type = boxinfo_box;
  std::string device;  // I/O boxes only
  bool hasDevice = false;
  int32_t stackSize = 0, heapSize = 0, nInputs = 0, nOutputs = 0;
  bool initilizer = false, handler = false, fair = false;
  int64_t within = 0, timeout = 0;
  std::vector<WireInfo*> inputs, outputs;
};

struct WireInfo {
  int32_t heapSize = 0, fromPos = 0, toPos = 0;
  int64_t within = 0, timeout = 0;
  BoxInfo* fromBox = nullptr;
  BoxInfo* toBox = nullptr;
  TypeRef type;
};

// The heap or stack size a box gets when the compiler has no cost figure.
inline constexpr int32_t defaultCells = 10000;

// Builds both tables; turns each Extension.CheckOutputs&Reorder back into a
// CheckOutputs, marking its box fair.
void initBoxes(InstrList& list);
// In table order: boxes first, then the I/O boxes.
const std::vector<BoxInfo*>& allBoxes();
// Newest first.
const std::vector<WireInfo*>& allWires();
BoxInfo* findBox(const std::string& name);
int getBoxNumber(const BoxInfo* b);
int getWireNumber(const WireInfo* w);

void dumpBoxes();
void dumpWires();

// The sizes the generated program reserves, in cells.
struct ProgramSizes {
  int32_t stack, heap, wire;
};
ProgramSizes programSizes();

}  // namespace oam2c
