#include "macros/wire_resolution.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "macros/place_table.h"
#include "macros/unreached_end.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

constexpr size_t none = PlaceTable::none;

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

size_t mix(size_t h, size_t more) { return h ^ (more + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2)); }
size_t endHash(const EndKey& k) {
  std::hash<std::string_view> text;
  return mix(mix(k.stream, text(k.name)), text(k.wire));
}
// A wire key's hash from its ends' hashes.
size_t wireHash(size_t from, size_t to) { return mix(from, to); }

// A single wire of the list, with the hashes of its ends' keys, computed
// once for all the tables that find it.
struct Single {
  size_t position;  // in the declaration list
  const SingleWireD* wire;
  size_t fromHash, toHash;
};

// The boxes and wiring declarations of one name.
struct Named {
  std::string_view name;
  bool wired = false;  // a WireD of the name is in the list
  size_t firstBox = none, lastBox = none;
};

// A box of the list, chained to the next one of its name.
struct Box {
  size_t position;
  const BoxD* decl;
  size_t named;
  size_t next = none;
};

// The single wires, the boxes and the names of one declaration list.
struct Scope {
  std::vector<Single> singles;
  std::vector<Box> boxes;
  std::vector<Named> names;
  PlaceTable byName{0};

  explicit Scope(const Decls& decls) {
    for (size_t i = 0; i < decls.size(); ++i) {
      if (auto* s = as<SingleWireD>(decls[i])) {
        singles.push_back(Single{i, s, endHash(endKey(*s->from)), endHash(endKey(*s->to))});
      } else if (auto* w = as<WireD>(decls[i])) {
        names[named(w->box)].wired = true;
      } else if (auto* box = as<BoxD>(decls[i])) {
        size_t n = named(box->name);
        boxes.push_back(Box{i, box, n});
        Named& of = names[n];
        (of.firstBox == none ? of.firstBox : boxes[of.lastBox].next) = boxes.size() - 1;
        of.lastBox = boxes.size() - 1;
      }
    }
  }

 private:
  size_t named(std::string_view name) {
    size_t at = byName.insert(std::hash<std::string_view>{}(name), names.size(),
                              [&](size_t n) { return names[n].name == name; });
    if (at == names.size()) names.push_back(Named{name});
    return at;
  }
};

// Single wires by the box and wire of one of their ends (the first end, or
// the second): that end is looked up, the other one is the answer; the first
// wire of an end wins.
class ByEnd {
 public:
  ByEnd(const std::vector<Single>& singles, bool byFirst) : singles_(singles), byFirst_(byFirst), table_(singles.size()) {
    for (size_t k = 0; k < singles.size(); ++k)
      if (std::holds_alternative<ConnectL>(end(k)))
        table_.insert(hash(k), k, [&](size_t j) { return endKey(end(j)) == endKey(end(k)); });
  }
  // The single wire with that end, or none.
  size_t find(const EndKey& key) const {
    return table_.find(endHash(key), [&](size_t j) { return endKey(end(j)) == key; });
  }

 private:
  const Link& end(size_t k) const { return byFirst_ ? *singles_[k].wire->from : *singles_[k].wire->to; }
  size_t hash(size_t k) const { return byFirst_ ? singles_[k].fromHash : singles_[k].toHash; }

  const std::vector<Single>& singles_;
  bool byFirst_;
  PlaceTable table_;
};

// f(i, wire) for the i-th wire of the port groups, in order.
template <class F>
void forEachWire(const std::vector<PortGroup>& groups, F f) {
  size_t i = 0;
  for (const auto& [group, type] : groups)
    for (const std::string& wire : group) f(i++, wire);
}

// The wiring found for one box without a WireD of its own: for each of its
// inputs the single wire that reaches it, for each output the one that
// leaves it, none where there is no such wire. The wirings of a list keep
// their ends in one array, the inputs of each before its outputs.
struct BoxWiring {
  size_t box;  // in the scope's boxes
  size_t ends, ins, outs;  // where its ends start, how many inputs and outputs
  std::optional<std::string_view> missing;  // the first unreachable wire
  bool missingInput = false;  // whether it is an input
};

struct Wirings {
  std::vector<BoxWiring> boxes;
  std::vector<size_t> ends;  // places in the singles
};

Wirings wireBoxes(const Scope& scope) {
  ByEnd forward(scope.singles, true), backward(scope.singles, false);
  Wirings out;
  out.boxes.reserve(scope.boxes.size());
  for (size_t b = 0; b < scope.boxes.size(); ++b) {
    const Box& box = scope.boxes[b];
    if (scope.names[box.named].wired) continue;
    BoxWiring w{b, out.ends.size(), 0, 0, std::nullopt};
    auto connect = [&](const std::vector<PortGroup>& groups, const ByEnd& table, size_t& count, bool input) {
      forEachWire(groups, [&](size_t, const std::string& wire) {
        size_t k = table.find(EndKey{false, box.decl->name, wire});
        out.ends.push_back(k);
        ++count;
        if (k == none && !w.missing) {
          w.missing = wire;
          w.missingInput = input;
        }
      });
    };
    connect(box.decl->inputs, backward, w.ins, true);
    connect(box.decl->outputs, forward, w.outs, false);
    out.boxes.push_back(w);
  }
  return out;
}

// A single wire between a wire of a box (the box's own end: a connection to
// that wire without properties) and a far end found in the single wires;
// `intoBox` when the far end is its first. It views the names and the link
// of declarations that outlive it; `hash` is that of its wire key, `first`
// the first single wire of that key where it is known, else none.
struct Connection {
  const Link* far;
  std::string_view box, wire;
  bool intoBox;
  size_t hash, first;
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
std::vector<Connection> rebuiltConnections(const Scope& scope, const Wirings& wirings) {
  std::vector<Connection> rebuilt;
  rebuilt.reserve(wirings.ends.size());
  // The places in rebuilt of the connections of names with several boxes,
  // one of each.
  PlaceTable seen(0);
  // A box alone with its name makes the only connections of the name: one
  // repeats another where a wire name repeats, through the same single wire
  // in the same direction. The last wiring that took each wire each way.
  std::vector<size_t> takenIn(scope.singles.size(), none), takenOut(scope.singles.size(), none);
  for (size_t at = 0; at < wirings.boxes.size(); ++at) {
    const BoxWiring& w = wirings.boxes[at];
    const Box& own = scope.boxes[w.box];
    const Named& named = scope.names[own.named];
    const bool alone = named.firstBox == named.lastBox;
    std::string_view name = own.decl->name;
    // The end of single wire k at this wiring's box, and the far one.
    auto connect = [&](size_t b, size_t k, std::string_view wire, bool intoBox) {
      const Single& s = scope.singles[k];
      const Link* far = intoBox ? s.wire->from.get() : s.wire->to.get();
      // At the box whose wiring found the wire (for a box alone with its
      // name, the only one), the connection's key is the wire's own (the
      // box's end was found with it), and the wire is the first of that key.
      if (alone) {
        size_t& taken = (intoBox ? takenIn : takenOut)[k];
        if (taken != at) rebuilt.push_back(Connection{far, name, wire, intoBox, wireHash(s.fromHash, s.toHash), k});
        taken = at;
        return;
      }
      size_t ownHash = b == w.box ? (intoBox ? s.toHash : s.fromHash) : endHash(EndKey{false, name, wire});
      size_t hash = intoBox ? wireHash(s.fromHash, ownHash) : wireHash(ownHash, s.toHash);
      rebuilt.push_back(Connection{far, name, wire, intoBox, hash, b == w.box ? k : none});
      const Connection& c = rebuilt.back();
      if (seen.insert(c.hash, rebuilt.size() - 1, [&](size_t j) { return rebuilt[j] == c; }) != rebuilt.size() - 1)
        rebuilt.pop_back();
    };
    for (size_t b = scope.names[own.named].firstBox; b != none; b = scope.boxes[b].next) {
      const BoxD& box = *scope.boxes[b].decl;
      forEachWire(box.inputs, [&](size_t i, const std::string& wire) {
        if (i < w.ins && wirings.ends[w.ends + i] != none) connect(b, wirings.ends[w.ends + i], wire, true);
      });
      forEachWire(box.outputs, [&](size_t j, const std::string& wire) {
        if (j < w.outs && wirings.ends[w.ends + w.ins + j] != none)
          connect(b, wirings.ends[w.ends + w.ins + j], wire, false);
      });
    }
  }
  return rebuilt;
}

// The single wires of each wire key, in list order.
class KeyChains {
 public:
  explicit KeyChains(const std::vector<Single>& singles)
      : singles_(singles), firstOfKey_(singles.size()), nextOfKey_(singles.size(), none) {
    std::vector<size_t> lastOfKey(singles.size(), none);
    for (size_t k = 0; k < singles.size(); ++k) {
      WireKey key = wireKey(*singles[k].wire);
      size_t first = firstOfKey_.insert(wireHash(singles[k].fromHash, singles[k].toHash), k,
                                        [&](size_t j) { return wireKey(*singles[j].wire) == key; });
      if (first != k) nextOfKey_[lastOfKey[first]] = k;
      lastOfKey[first] = k;
    }
  }
  // The first single wire of the connection's key, or none.
  size_t first(const Connection& c) const {
    WireKey key = connectionKey(c);
    return firstOfKey_.find(c.hash, [&](size_t j) { return wireKey(*singles_[j].wire) == key; });
  }
  // The next single wire of k's key, or none.
  size_t next(size_t k) const { return nextOfKey_[k]; }

 private:
  const std::vector<Single>& singles_;
  PlaceTable firstOfKey_;
  std::vector<size_t> nextOfKey_;
};

// Whether each single wire is used up: each rebuilt connection uses up the
// first equal single wire not used yet.
std::vector<bool> usedSingles(const std::vector<Single>& singles, const std::vector<Connection>& rebuilt) {
  // Most connections use up the first wire of their key, known already: the
  // chains are made when one does not.
  std::optional<KeyChains> chains;
  auto chained = [&]() -> const KeyChains& {
    if (!chains) chains.emplace(singles);
    return *chains;
  };
  std::vector<bool> used(singles.size(), false);
  for (const Connection& r : rebuilt) {
    size_t k = r.first != none ? r.first : chained().first(r);
    while (k != none && (used[k] || !sameWire(*singles[k].wire, r))) k = chained().next(k);
    if (k != none) used[k] = true;
  }
  return used;
}

Links present(const Scope& scope, const std::vector<size_t>& ends, size_t from, size_t count, bool intoBox) {
  Links out;
  out.reserve(count);
  for (size_t e = from; e < from + count; ++e) {
    const SingleWireD& s = *scope.singles[ends[e]].wire;
    out.push_back(intoBox ? *s.from : *s.to);
  }
  return out;
}

}  // namespace

Decls resolveWiring(const Decls& decls) {
  const Scope scope(decls);
  const Wirings wirings = wireBoxes(scope);
  const std::vector<bool> used = usedSingles(scope.singles, rebuiltConnections(scope, wirings));
  auto unused = std::find(used.begin(), used.end(), false);

  auto faulty = std::find_if(wirings.boxes.begin(), wirings.boxes.end(), [](const BoxWiring& w) { return w.missing; });
  if (faulty != wirings.boxes.end() &&
      (unused == used.end() || scope.boxes[faulty->box].position < scope.singles[unused - used.begin()].position)) {
    const std::string& box = scope.boxes[faulty->box].decl->name;
    const std::string wire(*faulty->missing);
    orvo::fatal("Unable to find wiring connecting " + box + "." + wire +
                unreachedEndReason(decls, box, wire, faulty->missingInput));
  }
  if (unused != used.end()) {
    Decls left;
    for (size_t k = 0; k < used.size(); ++k)
      if (!used[k]) left.push_back(decls[scope.singles[k].position]);
    orvo::fatal("Unused wiring " + ShowAnnot::show(left));
  }

  Decls result;
  result.reserve(wirings.boxes.size() + decls.size() - scope.singles.size());
  for (const BoxWiring& w : wirings.boxes)
    result.push_back(mkDecl(WireD{scope.boxes[w.box].decl->name, present(scope, wirings.ends, w.ends, w.ins, true),
                                  present(scope, wirings.ends, w.ends + w.ins, w.outs, false)}));
  for (const DeclP& d : decls)
    if (!as<SingleWireD>(d)) result.push_back(d);
  return result;
}

}  // namespace AbsSyn
