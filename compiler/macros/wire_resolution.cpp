#include "macros/wire_resolution.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

// What two equal link ends share (their properties left out): the box and
// wire of a connection, the name of a stream. It views the names of a link
// that outlives it.
struct EndKey {
  bool stream;
  std::string_view name, wire;
  bool operator==(const EndKey&) const = default;
};
EndKey endKey(const Link& l) {
  if (auto* c = std::get_if<ConnectL>(&l)) return {false, c->box, c->port};
  return {true, std::get<StreamL>(l).name, {}};
}
using WireKey = std::pair<EndKey, EndKey>;
WireKey wireKey(const SingleWireD& s) { return {endKey(s.from), endKey(s.to)}; }

struct KeyHash {
  static size_t mix(size_t h, size_t more) { return h ^ (more + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2)); }
  size_t operator()(const EndKey& k) const {
    std::hash<std::string_view> text;
    return mix(mix(k.stream, text(k.name)), text(k.wire));
  }
  size_t operator()(const WireKey& k) const { return mix((*this)(k.first), (*this)(k.second)); }
};

// Link ends by box and wire: the first end is looked up, the second is the
// answer; the first pair of an end wins.
using Table = std::unordered_map<EndKey, const Link*, KeyHash>;

void enter(Table& table, const Link& end, const Link& other) {
  if (std::holds_alternative<ConnectL>(end)) table.try_emplace(endKey(end), &other);
}

// The far end of wire w of box b.
std::optional<Link> findConnection(const Table& table, const std::string& b, const std::string& w) {
  auto it = table.find(EndKey{false, b, w});
  if (it == table.end()) return std::nullopt;
  return *it->second;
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
  std::unordered_map<std::string_view, std::vector<const BoxD*>> boxes;
  for (const DeclP& d : decls)
    if (auto* box = as<BoxD>(d)) boxes[box->name].push_back(box);
  Decls rebuilt;
  std::unordered_map<WireKey, std::vector<size_t>, KeyHash> seen;  // wire key to places in rebuilt
  auto add = [&](const Link& from, const Link& to) {
    DeclP d = mkDecl(SingleWireD{from, to});
    auto& places = seen[wireKey(*as<SingleWireD>(d))];
    for (size_t i : places)
      if (rebuilt[i] == d) return;
    places.push_back(rebuilt.size());
    rebuilt.push_back(d);
  };
  for (const BoxWiring& w : wirings) {
    auto named = boxes.find(w.box);
    if (named == boxes.end()) continue;
    for (const BoxD* box : named->second) {
      Names ins = wireNames(box->inputs), outs = wireNames(box->outputs);
      for (size_t i = 0; i < std::min(ins.size(), w.ins.size()); ++i)
        if (w.ins[i]) add(*w.ins[i], boxEnd(w.box, ins[i]));
      for (size_t j = 0; j < std::min(outs.size(), w.outs.size()); ++j)
        if (w.outs[j]) add(boxEnd(w.box, outs[j]), *w.outs[j]);
    }
  }
  return rebuilt;
}

}  // namespace

Decls resolveWiring(const Decls& decls) {
  std::vector<std::pair<size_t, DeclP>> singles;  // with their positions
  Table forward, backward;
  std::unordered_set<std::string_view> wired;
  for (size_t i = 0; i < decls.size(); ++i) {
    if (auto* s = as<SingleWireD>(decls[i])) {
      singles.emplace_back(i, decls[i]);
      enter(forward, s->from, s->to);
      enter(backward, s->to, s->from);
    } else if (auto* w = as<WireD>(decls[i])) {
      wired.insert(w->box);
    }
  }

  std::vector<BoxWiring> wirings;
  for (size_t i = 0; i < decls.size(); ++i)
    if (auto* box = as<BoxD>(decls[i]); box && !wired.count(box->name))
      wirings.push_back(wireBox(i, *box, forward, backward));

  // Each rebuilt connection uses up the first equal single wire.
  std::unordered_map<WireKey, std::vector<size_t>, KeyHash> byKey;  // wire key to places in singles
  for (size_t k = 0; k < singles.size(); ++k) byKey[wireKey(*as<SingleWireD>(singles[k].second))].push_back(k);
  std::vector<bool> used(singles.size(), false);
  for (const DeclP& r : rebuiltConnections(wirings, decls)) {
    auto places = byKey.find(wireKey(*as<SingleWireD>(r)));
    if (places == byKey.end()) continue;
    for (size_t k : places->second)
      if (!used[k] && singles[k].second == r) {
        used[k] = true;
        break;
      }
  }
  std::vector<std::pair<size_t, DeclP>> left;
  for (size_t k = 0; k < singles.size(); ++k)
    if (!used[k]) left.push_back(singles[k]);
  singles = std::move(left);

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
