/*
 * Makes a device instruction and a self-wire for each device declaration, using the wires already
 * made from the wiring declarations. WireIndex groups those wires by device end, and endType
 * follows them to a box port whose type gives the heap size. wireCode must therefore have run
 * first, and its list must outlive the index, which keeps pointers into it.
 */
#include "codegen/stream_wires.h"

#include <unordered_map>
#include <vector>

#include "codegen/system_code.h"
#include "codegen/time_units.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

namespace {

using K = OperandKind;

// The default stands for Op::MMap, the one other kind that ioDeclParts returns.
AMInstr deviceInstr(Op kind, const std::string& name, Direction dir, const std::string& entry, const std::string& device,
                    int64_t heap, int64_t timeout) {
  switch (kind) {
    case Op::Stream: return I::Stream(name, dir, entry, device, heap, 1, timeout);
    case Op::Port: return I::Port(name, dir, entry, device, heap, 1, timeout);
    case Op::Interrupt: return I::Interrupt(name, dir, entry, device, heap, 1, timeout);
    default: return I::MMap(name, dir, entry, device, heap, 1, timeout);
  }
}

// The unbounded wires of each device end: by destination and by source name.
struct WireIndex {
  std::unordered_map<std::string, std::vector<const AMInstr*>> byDest, bySource;
  explicit WireIndex(const AMInstrs& wires) {
    for (const AMInstr& w : wires)
      if (w.op() == Op::Wire && w.get<K::Int>(5) == 0) {
        // Operand 5 is the timeout, and only wires with 0 there are indexed. Operands 0 and 2 name
        // the destination and the source, each followed by its port number.
        byDest[w.get<K::NodeName>(0)].push_back(&w);
        bySource[w.get<K::NodeName>(2)].push_back(&w);
      }
  }
};

// The type of the box port at the other end of the first wire that leads
// to a declared box port.
std::optional<TypeP> endType(const WireIndex& index, const BoxPortTable& boxes, const std::string& device, bool input) {
  // An input device is the source of its wires, so the box is at their destination; for an output
  // device the ends are swapped.
  const auto& all = input ? index.bySource : index.byDest;
  auto it = all.find(device);
  if (it == all.end()) return std::nullopt;
  // The search goes on past wires whose other end is no declared box or whose position is beyond
  // the box's ports.
  for (const AMInstr* w : it->second) {
    const BoxPorts* box = boxes.find(w->get<K::NodeName>(input ? 0 : 2));
    if (!box) continue;
    const auto& ports = input ? box->inputs : box->outputs;
    size_t pos = static_cast<size_t>(w->get<K::Int>(input ? 1 : 3));
    if (pos < ports.size()) return ports[pos].second;
  }
  return std::nullopt;
}

}  // namespace

AMInstrs streamWireCode(const AMInstrs& wires, const PartTables& tables, const Decls& decls) {
  const WireIndex index(wires);
  AMInstrs devices, ownWires;
  for (const DeclP& d : decls) {
    std::optional<DeviceParts> parts = ioDeclParts(d);
    if (!parts) continue;
    const auto& [input, name, device, timeoutField] = parts->dev;
    int64_t timeout = timeoutField ? timeToUS(timeoutField->first) : 0;
    std::optional<TypeP> t = endType(index, tables.boxes, name, input);
    // An output device without a usable wire is accepted and gets heap 0.
    if (!t && input) fatal("PANIC: streamWireCode: no box input takes the type of the input device " + name);
    int64_t heap = t ? typesize(tables.defs, *t).heap : 0;
    // The entry names are the labels of the blocks that systemFunctions defines, so both places
    // must change together.
    devices.push_back(deviceInstr(parts->kind, name, input ? Direction::In : Direction::Out,
                                  input ? "s_read" : "s_write", device, heap, timeout));
    // This wire runs from port 0 of the device to its own port 0. Its type comes from the device's
    // annotations, while its heap comes from the box port.
    ownWires.push_back(I::Wire(name, 0, name, 0, heap, timeout, Typed(TypeDefs::typeOrNullT(getAType(parts->annots)))));
  }
  append(devices, ownWires);
  return devices;
}

}  // namespace orvo
