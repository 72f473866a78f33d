/*
 * Pairs boxes with wires by name in one merge walk, and each box's ports with its links by
 * position. A missing partner stops the run at once, whereas differing port and link counts are
 * only recorded until the entries are read.
 */
#include "checks/pairing.h"

#include <algorithm>

#include "syntax/fatal.h"

namespace AbsSyn {

// Keeps the common prefix; the mismatch flag makes entries() stop instead of returning it.
PortList::PortList(std::string ctx, std::vector<std::pair<std::string, TypeP>> ports, Links links)
    : ctx_(std::move(ctx)), mismatch_(ports.size() != links.size()) {
  size_t n = std::min(ports.size(), links.size());
  for (size_t i = 0; i < n; ++i) entries_.push_back({ports[i].first, ports[i].second, links[i]});
}

const std::vector<PortEntry>& PortList::entries() const {
  if (mismatch_) orvo::fatal(ctx_ + ": too many wires");
  return entries_;
}

std::vector<std::pair<std::string, TypeP>> flattenio(const std::vector<PortGroup>& groups) {
  std::vector<std::pair<std::string, TypeP>> out;
  for (const PortGroup& g : groups)
    for (const std::string& n : g.first) out.emplace_back(n, g.second);
  return out;
}

std::vector<WB> mergebw(const Decls& boxes, const Decls& wires) {
  std::vector<WB> out;
  size_t i = 0, j = 0;
  // Both lists must be sorted by name. Boxes a, c with wires a, b stop at the second step, since b
  // < c means wire b has no box. Equal names pair off in turn.
  for (; i < boxes.size() || j < wires.size(); ++i, ++j) {
    if (i == boxes.size()) orvo::fatal("wire " + std::get<WireD>(wires[j]->v).box + ": missing box");
    const BoxD& b = std::get<BoxD>(boxes[i]->v);
    if (j == wires.size()) orvo::fatal("box " + b.name + ": missing wire");
    const WireD& w = std::get<WireD>(wires[j]->v);
    if (b.name < w.box) orvo::fatal("box " + b.name + ": missing wire -- " + w.box);
    if (w.box < b.name) orvo::fatal("wire " + w.box + ": missing box -- " + b.name);
    out.push_back(WB{b.name, PortList(b.name + " in", flattenio(b.inputs), w.inputs),
                     PortList(b.name + " out", flattenio(b.outputs), w.outputs), b.exns, *b.body, nullptr});
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace AbsSyn
