// Every box of a level paired with its wiring declaration, each declared
// input and output lined up with the link the wiring gives for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace AbsSyn {

struct NamePassResult;

// One input or output of a box with its link.
struct PortEntry {
  std::string name;
  TypeP type;
  Link link;
};

// The ports of one side of a box lined up with the links of its wiring. The
// lengths are compared when the entries are first read: a mismatch stops
// with ctx + ": too many wires" (ctx: the box name and " in" or " out").
class PortList {
 public:
  PortList(std::string ctx, std::vector<std::pair<std::string, TypeP>> ports, Links links);
  const std::vector<PortEntry>& entries() const;

 private:
  std::string ctx_;
  std::vector<PortEntry> entries_;
  bool mismatch_;
};

// A box with its wiring.
struct WB {
  std::string name;
  PortList inputs, outputs;
  Names exns;  // the box's fourth field
  Body body;
  // The name pass of the box's local declarations, once it has run.
  std::shared_ptr<const NamePassResult> nested;
};

// The names of the port groups in order, each with its group's type.
std::vector<std::pair<std::string, TypeP>> flattenio(const std::vector<PortGroup>& groups);

// Pairs boxes and wiring declarations (each sorted by name) in name order
// and returns the pairs in descending name order. The first mismatch stops:
// "wire w: missing box" when the boxes have run out, "box b: missing wire"
// when the wirings have, else "box b: missing wire -- w" or
// "wire w: missing box -- b", whichever name is less.
std::vector<WB> mergebw(const Decls& boxes, const Decls& wires);

}  // namespace AbsSyn
