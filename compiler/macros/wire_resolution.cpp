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
WireKey wireKey(const SingleWireD& s) { return {endKey(*s.from), endKey(*s.to)}; }

struct KeyHash {
  static size_t mix(size_t h, size_t more) { return h ^ (more + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2)); }
  size_t operator()(const EndKey& k) const {
    std::hash<std::string_view> text;
    return mix(mix(k.stream, text(k.name)), text(k.wire));
  }
  size_t operator()(const WireKey& k) const { return mix((*this)(k.first), (*this)(k.second)); }
};

// Single wires by the box and wire of one of their ends (the first end, or
// the second): that end is looked up, the other one is the answer; the first
// wire of an end wins.
struct ByEnd {
  using is_transparent = void;
  bool byFirst;
  const Link& end(const SingleWireD* s) const { return byFirst ? *s->from : *s->to; }
  const Link& other(const SingleWireD* s) const { return byFirst ? *s->to : *s->from; }
  size_t operator()(const SingleWireD* s) const { return KeyHash{}(endKey(end(s))); }
  size_t operator()(const EndKey& k) const { return KeyHash{}(k); }
  bool operator()(const SingleWireD* a, const SingleWireD* b) const { return endKey(end(a)) == endKey(end(b)); }
  bool operator()(const SingleWireD* a, const EndKey& k) const { return endKey(end(a)) == k; }
  bool operator()(const EndKey& k, const SingleWireD* b) const { return k == endKey(end(b)); }
};
using Table = std::unordered_set<const SingleWireD*, ByEnd, ByEnd>;

Table table(bool byFirst, size_t size) { return Table(size, ByEnd{byFirst}, ByEnd{byFirst}); }

void enter(Table& table, const SingleWireD* s) {
  if (std::holds_alternative<ConnectL>(table.hash_function().end(s))) table.insert(s);
}

// f(i, wire) for the i-th wire of the port groups, in order.
template <class F>
void forEachWire(const std::vector<PortGroup>& groups, F f) {
  size_t i = 0;
  for (const auto& [group, type] : groups)
    for (const std::string& wire : group) f(i++, wire);
}

// The wiring found for one box without a WireD of its own; an end is null
// where no single wire reaches the box's input or leaves its output. The
// ends are those of the single wires of the declaration list.
struct BoxWiring {
  size_t position;  // of the box in the declaration list
  std::string_view box;
  std::vector<const Link*> ins, outs;
  std::optional<std::string_view> missing;  // the first unreachable wire
};

BoxWiring wireBox(size_t position, const BoxD& box, const Table& forward, const Table& backward) {
  BoxWiring w{position, box.name, {}, {}, std::nullopt};
  auto connect = [&](const std::vector<PortGroup>& groups, const Table& table, std::vector<const Link*>& ends) {
    forEachWire(groups, [&](size_t, const std::string& wire) {
      auto far = table.find(EndKey{false, box.name, wire});
      ends.push_back(far == table.end() ? nullptr : &table.hash_function().other(*far));
      if (!ends.back() && !w.missing) w.missing = wire;
    });
  };
  connect(box.inputs, backward, w.ins);
  connect(box.outputs, forward, w.outs);
  return w;
}

Links present(const std::vector<const Link*>& ends) {
  Links out;
  out.reserve(ends.size());
  for (const Link* end : ends) out.push_back(*end);
  return out;
}

// A single wire between a wire of a box (the box's own end: a connection to
// that wire without properties) and a far end found in the single wires;
// `intoBox` when the far end is its first. It views the names and the link
// of declarations that outlive it.
struct Connection {
  const Link* far;
  std::string_view box, wire;
  bool intoBox;
  bool operator==(const Connection& o) const {
    return box == o.box && wire == o.wire && intoBox == o.intoBox && *far == *o.far;
  }
};
WireKey connectionKey(const Connection& c) {
  EndKey own{false, c.box, c.wire};
  return c.intoBox ? WireKey{endKey(*c.far), own} : WireKey{own, endKey(*c.far)};
}
// Whether the link is the box's own end of that wire, as links compare.
bool isBoxEnd(const Link& l, std::string_view box, std::string_view wire) {
  auto* c = std::get_if<ConnectL>(&l);
  return c && c->box == box && c->port == wire && c->props.empty();
}
// Whether the single wire is the connection, as links compare.
bool sameWire(const SingleWireD& s, const Connection& c) {
  return c.intoBox ? *s.from == *c.far && isBoxEnd(*s.to, c.box, c.wire)
                   : isBoxEnd(*s.from, c.box, c.wire) && *s.to == *c.far;
}

// The single wires that the found ends stand for, seen from the boxes' side,
// without repetitions. Every wiring is paired with every box of its name.
std::vector<Connection> rebuiltConnections(const std::vector<BoxWiring>& wirings, const Decls& decls) {
  std::unordered_map<std::string_view, std::vector<const BoxD*>> boxes;
  boxes.reserve(wirings.size());
  for (const DeclP& d : decls)
    if (auto* box = as<BoxD>(d)) boxes[box->name].push_back(box);
  std::vector<Connection> rebuilt;
  size_t ends = 0;  // as many as the boxes have wires, with each box name once
  for (const BoxWiring& w : wirings) ends += w.ins.size() + w.outs.size();
  rebuilt.reserve(ends);
  // The places in rebuilt of the connections so far, one of each.
  struct ByConnection {
    const std::vector<Connection>* all;
    size_t operator()(size_t i) const { return KeyHash{}(connectionKey((*all)[i])); }
    bool operator()(size_t a, size_t b) const { return (*all)[a] == (*all)[b]; }
  };
  std::unordered_set<size_t, ByConnection, ByConnection> seen(ends, ByConnection{&rebuilt}, ByConnection{&rebuilt});
  auto add = [&](const Connection& c) {
    rebuilt.push_back(c);
    if (!seen.insert(rebuilt.size() - 1).second) rebuilt.pop_back();
  };
  for (const BoxWiring& w : wirings) {
    auto named = boxes.find(w.box);
    if (named == boxes.end()) continue;
    for (const BoxD* box : named->second) {
      forEachWire(box->inputs, [&](size_t i, const std::string& wire) {
        if (i < w.ins.size() && w.ins[i]) add(Connection{w.ins[i], w.box, wire, true});
      });
      forEachWire(box->outputs, [&](size_t j, const std::string& wire) {
        if (j < w.outs.size() && w.outs[j]) add(Connection{w.outs[j], w.box, wire, false});
      });
    }
  }
  return rebuilt;
}

}  // namespace

Decls resolveWiring(const Decls& decls) {
  const size_t singleCount =
      std::count_if(decls.begin(), decls.end(), [](const DeclP& d) { return as<SingleWireD>(d) != nullptr; });
  std::vector<std::pair<size_t, DeclP>> singles;  // with their positions
  singles.reserve(singleCount);
  Table forward = table(true, singleCount), backward = table(false, singleCount);
  std::unordered_set<std::string_view> wired;
  for (size_t i = 0; i < decls.size(); ++i) {
    if (auto* s = as<SingleWireD>(decls[i])) {
      singles.emplace_back(i, decls[i]);
      enter(forward, s);
      enter(backward, s);
    } else if (auto* w = as<WireD>(decls[i])) {
      wired.insert(w->box);
    }
  }

  std::vector<BoxWiring> wirings;
  wirings.reserve(std::count_if(decls.begin(), decls.end(), [](const DeclP& d) { return as<BoxD>(d) != nullptr; }));
  for (size_t i = 0; i < decls.size(); ++i)
    if (auto* box = as<BoxD>(decls[i]); box && !wired.count(box->name))
      wirings.push_back(wireBox(i, *box, forward, backward));

  // Each rebuilt connection uses up the first equal single wire. The single
  // wires of one key: the first in `firstOfKey`, each one's next in `nextOfKey`.
  constexpr size_t none = SIZE_MAX;
  // Places in singles, found by their wire keys.
  struct BySingle {
    using is_transparent = void;
    const std::vector<std::pair<size_t, DeclP>>* singles;
    WireKey key(size_t k) const { return wireKey(*as<SingleWireD>((*singles)[k].second)); }
    size_t operator()(size_t k) const { return KeyHash{}(key(k)); }
    size_t operator()(const WireKey& w) const { return KeyHash{}(w); }
    bool operator()(size_t a, size_t b) const { return key(a) == key(b); }
    bool operator()(size_t a, const WireKey& w) const { return key(a) == w; }
    bool operator()(const WireKey& w, size_t b) const { return w == key(b); }
  };
  std::unordered_set<size_t, BySingle, BySingle> firstOfKey(singles.size(), BySingle{&singles}, BySingle{&singles});
  std::vector<size_t> nextOfKey(singles.size(), none), lastOfKey(singles.size(), none);
  for (size_t k = 0; k < singles.size(); ++k) {
    auto [first, fresh] = firstOfKey.insert(k);
    if (fresh) {
      lastOfKey[k] = k;
    } else {
      nextOfKey[lastOfKey[*first]] = k;
      lastOfKey[*first] = k;
    }
  }
  std::vector<bool> used(singles.size(), false);
  for (const Connection& r : rebuiltConnections(wirings, decls)) {
    auto first = firstOfKey.find(connectionKey(r));
    if (first == firstOfKey.end()) continue;
    for (size_t k = *first; k != none; k = nextOfKey[k])
      if (!used[k] && sameWire(*as<SingleWireD>(singles[k].second), r)) {
        used[k] = true;
        break;
      }
  }
  std::vector<std::pair<size_t, DeclP>> left;
  left.reserve(singles.size());
  for (size_t k = 0; k < singles.size(); ++k)
    if (!used[k]) left.push_back(singles[k]);
  singles = std::move(left);

  auto faulty = std::find_if(wirings.begin(), wirings.end(), [](const BoxWiring& w) { return w.missing; });
  if (faulty != wirings.end() && (singles.empty() || faulty->position < singles.front().first))
    orvo::fatal("Unable to find wiring connecting " + std::string(faulty->box) + "." + std::string(*faulty->missing));
  if (!singles.empty()) {
    Decls unused;
    for (const auto& s : singles) unused.push_back(s.second);
    orvo::fatal("Unused wiring " + ShowAnnot::show(unused));
  }

  Decls result;
  result.reserve(wirings.size() + decls.size());
  for (const BoxWiring& w : wirings) result.push_back(mkDecl(WireD{std::string(w.box), present(w.ins), present(w.outs)}));
  for (const DeclP& d : decls)
    if (!as<SingleWireD>(d)) result.push_back(d);
  return result;
}

}  // namespace AbsSyn
