#include "macros/wire_resolution.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

// Pairs of link ends: the first end is looked up, the second is the answer.
using Table = std::vector<std::pair<Link, Link>>;

// The far end of the first entry whose first end is wire w of box b.
std::optional<Link> findConnection(const Table& table, const std::string& b, const std::string& w) {
  for (const auto& [end, other] : table)
    if (auto* c = std::get_if<ConnectL>(&end); c && c->box == b && c->port == w) return other;
  return std::nullopt;
}

Names wireNames(const std::vector<PortGroup>& groups) {
  Names names;
  for (const auto& [group, type] : groups) names.insert(names.end(), group.begin(), group.end());
  return names;
}

Link boxEnd(const std::string& box, const std::string& wire) { return ConnectL{box, wire, {}, Annots()}; }

// The wiring found for one box without a WireD of its own; an end is absent
// where no single wire reaches the box's input or leaves its output.
struct BoxWiring {
  size_t position;  // of the box in the declaration list
  std::string box;
  std::vector<std::optional<Link>> ins, outs;
  std::optional<std::string> missing;  // the first unreachable wire
};

BoxWiring wireBox(size_t position, const BoxD& box, const Table& forward, const Table& backward) {
  BoxWiring w{position, box.name, {}, {}, std::nullopt};
  auto connect = [&](const std::vector<PortGroup>& groups, const Table& table, auto& ends) {
    for (const std::string& wire : wireNames(groups)) {
      ends.push_back(findConnection(table, box.name, wire));
      if (!ends.back() && !w.missing) w.missing = wire;
    }
  };
  connect(box.inputs, backward, w.ins);
  connect(box.outputs, forward, w.outs);
  return w;
}

template <class T>
std::vector<T> present(const std::vector<std::optional<T>>& xs) {
  std::vector<T> out;
  for (const auto& x : xs) out.push_back(*x);
  return out;
}

// The single wires that the found ends stand for, seen from the boxes' side,
// without repetitions. Every wiring is paired with every box of its name.
Decls rebuiltConnections(const std::vector<BoxWiring>& wirings, const Decls& decls) {
  Decls rebuilt;
  auto add = [&](const Link& from, const Link& to) {
    DeclP d = mkDecl(SingleWireD{from, to});
    if (std::find(rebuilt.begin(), rebuilt.end(), d) == rebuilt.end()) rebuilt.push_back(d);
  };
  for (const BoxWiring& w : wirings)
    for (const DeclP& d : decls) {
      auto* box = as<BoxD>(d);
      if (!box || box->name != w.box) continue;
      Names ins = wireNames(box->inputs), outs = wireNames(box->outputs);
      for (size_t i = 0; i < std::min(ins.size(), w.ins.size()); ++i)
        if (w.ins[i]) add(*w.ins[i], boxEnd(w.box, ins[i]));
      for (size_t j = 0; j < std::min(outs.size(), w.outs.size()); ++j)
        if (w.outs[j]) add(boxEnd(w.box, outs[j]), *w.outs[j]);
    }
  return rebuilt;
}

}  // namespace

Decls resolveWiring(const Decls& decls) {
  std::vector<std::pair<size_t, DeclP>> singles;  // with their positions
  Table forward, backward;
  Names wired;
  for (size_t i = 0; i < decls.size(); ++i) {
    if (auto* s = as<SingleWireD>(decls[i])) {
      singles.emplace_back(i, decls[i]);
      forward.emplace_back(s->from, s->to);
      backward.emplace_back(s->to, s->from);
    } else if (auto* w = as<WireD>(decls[i])) {
      wired.push_back(w->box);
    }
  }

  std::vector<BoxWiring> wirings;
  for (size_t i = 0; i < decls.size(); ++i)
    if (auto* box = as<BoxD>(decls[i]); box && std::find(wired.begin(), wired.end(), box->name) == wired.end())
      wirings.push_back(wireBox(i, *box, forward, backward));

  for (const DeclP& r : rebuiltConnections(wirings, decls)) {
    auto used = std::find_if(singles.begin(), singles.end(), [&](const auto& s) { return s.second == r; });
    if (used != singles.end()) singles.erase(used);
  }

  auto faulty = std::find_if(wirings.begin(), wirings.end(), [](const BoxWiring& w) { return w.missing; });
  if (faulty != wirings.end() && (singles.empty() || faulty->position < singles.front().first))
    orvo::fatal("Unable to find wiring connecting " + faulty->box + "." + *faulty->missing);
  if (!singles.empty()) {
    Decls unused;
    for (const auto& s : singles) unused.push_back(s.second);
    orvo::fatal("Unused wiring " + ShowAnnot::show(unused));
  }

  Decls result;
  for (const BoxWiring& w : wirings) result.push_back(mkDecl(WireD{w.box, present(w.ins), present(w.outs)}));
  for (const DeclP& d : decls)
    if (!as<SingleWireD>(d)) result.push_back(d);
  return result;
}

}  // namespace AbsSyn
