/*
 * Checks the boxes of one level and the wires between them, gathering messages in errs. checkboxes
 * has to come first: it runs the name pass on each box's nested declarations and fills ends with
 * this level's ports. checkwiring needs that list complete, as the first box may link to a port of
 * the last. It turns each port's link into a wire in Connections, which pairs the two directions,
 * then reports the ends and wires left over.
 */
#include "checks/wiring.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

#include "checks/duplicates.h"
#include "checks/messages.h"
#include "checks/name_pass.h"
#include "checks/patterns.h"

namespace AbsSyn {

namespace {

// ---------------------------------------------------------------- nested levels

// A link inside box b naming one of b's own ports (as b.x or as the bare
// name x) becomes the end (b, tag + x).
Link tagLink(const std::string& b, const std::set<std::string>& ports, const std::string& tag, const Link& l) {
  if (const auto* c = std::get_if<ConnectL>(&l)) {
    if (c->box != b) return l;
    return ConnectL{b, tag + c->port, c->props, c->annots};
  }
  const StreamL& s = std::get<StreamL>(l);
  if (!ports.count(s.name)) return l;
  return ConnectL{b, tag + s.name, s.props, s.annots};
}

// The tag follows the side of the inner wire: with a port x on box b, b.x becomes (b, <in>x) among
// an inner box's inputs and (b, <out>x) among its outputs. outerEnds must spell the tags the same
// way.
Decls tagWirings(const WB& box, const Decls& locals) {
  std::set<std::string> ports;
  for (const PortList* side : {&box.inputs, &box.outputs})
    for (const PortEntry& p : side->entries()) ports.insert(p.name);
  auto tagAll = [&](const Links& ls, const std::string& tag) {
    Links out;
    for (const Link& l : ls) out.push_back(tagLink(box.name, ports, tag, l));
    return out;
  };
  Decls out;
  for (const DeclP& d : locals) {
    const auto* w = as<WireD>(d);
    out.push_back(w ? mkDecl(WireD{w->box, tagAll(w->inputs, "<in>"), tagAll(w->outputs, "<out>")}) : d);
  }
  return out;
}

std::vector<End> outerEnds(const WB& box) {
  std::vector<End> out;
  for (const PortEntry& p : box.inputs.entries()) out.push_back({box.name, "<in>" + p.name});
  for (const PortEntry& p : box.outputs.entries()) out.push_back({box.name, "<out>" + p.name});
  return out;
}

// The lambdas here and in the next two functions name a reference return type, as plain auto would
// copy the member and leave a dangling reference.
const Decls& localDecls(const Body& b) {
  return std::visit([](const auto& x) -> const Decls& { return x.decls; }, b);
}
const Matches& rulesOf(const Body& b) {
  return std::visit([](const auto& x) -> const Matches& { return x.rules; }, b);
}
const std::vector<Handler>& handlersOf(const Body& b) {
  return std::visit([](const auto& x) -> const std::vector<Handler>& { return x.handlers; }, b);
}
Body withoutLocals(const Body& b) {
  return std::visit(
      [](auto x) -> Body {
        x.decls.clear();
        return x;
      },
      b);
}

Names inner(const Names& path, const std::string& b) {
  Names p{b};
  p.insert(p.end(), path.begin(), path.end());
  return p;
}

std::vector<PortEntry> portsOf(const WB& box) {
  std::vector<PortEntry> all = box.inputs.entries();
  const std::vector<PortEntry>& outs = box.outputs.entries();
  all.insert(all.end(), outs.begin(), outs.end());
  return all;
}

// ---------------------------------------------------------------- connections

struct Connection {
  // source is the port whose link came first and target the end it names; matched turns true once
  // the target's own link names source.
  End source, target;
  bool matched;
};

// The wires of a level in the order they were first declared, with the
// records that name each end.
class Connections {
 public:
  const std::vector<Connection>& records() const { return records_; }

  // Records the wire from -> to, or matches it with the record of its other
  // direction, or reports the record it conflicts with.
  void add(const std::string& ctx, std::string& errs, const End& from, const End& to) {
    if (from == to) {
      errs += ctx + ": can't wire " + dotname(from) + " to itself\n";
      return;
    }
    // The first conflict ends the call, so a wire gives at most one message and a conflicting one
    // leaves no record.
    for (size_t i : candidates(from, to)) {
      Connection& r = records_[i];
      const End &s = r.source, &d = r.target;
      auto report = [&](const End& a, const End& b) { errs += wiredmsg(ctx, a, b); };
      // An unmatched record whose target is `from` passes without a message: after a.x -> b.y, the
      // wire b.y -> c.z gets its own record and the first stays unmatched for checkreflexive.
      if (!r.matched) {
        if (s == from) return report(from, d);
        // With a.x -> b.y recorded, the link of b.y to a.x closes the pair. This test must precede
        // the next, which would report that wire as a conflict.
        if (s == to && d == from) {
          r.matched = true;
          return;
        }
        if (s == to) return report(to, d);
        if (d == to) return report(s, to);
      } else {
        if (s == from) return report(from, d);
        if (s == to) return report(to, d);
        if (d == to) return report(to, s);
        if (d == from) return report(from, s);
      }
    }
    size_t i = records_.size();
    records_.push_back({from, to, false});
    bySource_[from].push_back(i);
    byTarget_[to].push_back(i);
  }

 private:
  // The records naming from or to as either end, in list order.
  std::vector<size_t> candidates(const End& from, const End& to) const {
    // One record can turn up in several lookups. Sorting restores list order and puts repeats side
    // by side for unique.
    std::vector<size_t> out;
    for (const auto* index : {&bySource_, &byTarget_})
      for (const End* e : {&from, &to})
        if (auto it = index->find(*e); it != index->end()) out.insert(out.end(), it->second.begin(), it->second.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  struct EndHash {
    size_t operator()(const End& e) const {
      return std::hash<std::string>{}(e.first) * 31 + std::hash<std::string>{}(e.second);
    }
  };
  std::vector<Connection> records_;
  std::unordered_map<End, std::vector<size_t>, EndHash> bySource_, byTarget_;
};

void checklinkends(const std::string& ctx, const EndList& ends, std::string& errs,
                   const std::vector<PortEntry>& entries) {
  for (const PortEntry& p : entries)
    if (End e = linkend(p.link); !ends.contains(e)) errs += notDeclaredMsg(ctx, dotname(e));
}

void checklinkinits(const std::string& ctx, const LevelScope& level, std::string& errs,
                    const std::vector<PortEntry>& entries) {
  for (const PortEntry& p : entries)
    if (const auto* c = std::get_if<ConnectL>(&p.link))
      for (const LinkProp& prop : c->props)
        if (const auto* init = std::get_if<LPInitial>(&prop)) checkexp(level.defs, ctx, level.names, errs, init->value);
}

void addwires(const std::string& ctx, Connections& conns, const EndList& ends, std::string& errs,
              const std::string& box, const std::vector<PortEntry>& entries) {
  for (const PortEntry& p : entries) {
    End t = linkend(p.link);
    // An undeclared target makes no record, so the port itself is later reported as not wired
    // unless another wire names it.
    if (!ends.contains(t))
      errs += notDeclaredMsg(ctx, dotname(t));
    else
      conns.add(ctx, errs, {box, p.name}, t);
  }
}

// Each record uses up both of its ends, matched or not, so what is left was named by no record.
// ends is a copy, and the caller's list stays whole.
void checkextrawires(const std::string& x, EndList ends, const Connections& conns, std::string& errs) {
  for (const Connection& c : conns.records()) {
    ends.removeFirst(c.target);
    ends.removeFirst(c.source);
  }
  for (const End& e : ends.inOrder()) errs += x + ": " + dotname(e) + " not wired\n";
}

void checkreflexive(const std::string& x, const Connections& conns, std::string& errs) {
  std::string front;
  for (const Connection& c : conns.records()) {
    const auto& [tb, tw] = c.target;
    // A stream or a tagged end of the enclosing box is no port of a box on this level, so nothing
    // could wire it back.
    if (tb == "stream" || c.matched || (!tw.empty() && tw.front() == '<')) continue;
    front += x + ": " + dotname(c.source) + " not wired reflexively to " + tb + "." + tw + "\n";
  }
  errs = front + errs;
}

}  // namespace

std::vector<WB> checkboxes(const LevelScope& level, EndList& ends, std::string& errs, const std::vector<WB>& boxes) {
  std::vector<std::shared_ptr<const NamePassResult>> nested(boxes.size());
  // All nested passes run before this level adds a message. nested[i] stays null for a box without
  // local declarations.
  for (size_t i = boxes.size(); i-- > 0;) {
    const WB& b = boxes[i];
    const Decls& locals = localDecls(b.body);
    if (locals.empty()) continue;
    nested[i] = std::make_shared<const NamePassResult>(
        namePassWith(tagWirings(b, locals), inner(level.path, b.name), outerEnds(b)));
  }
  std::vector<WB> resolved;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const WB& b = boxes[i];
    Names path = inner(level.path, b.name);
    std::string ctx = scopename(path);
    // With one input the width is that of the first rule's pattern, otherwise the number of
    // inputs. front() needs a rule to exist, so the lambda puts it off until checkrules asks.
    checkrules(level.defs, ctx, level.names, errs, rulesOf(b.body), [&] {
      const std::vector<PortEntry>& ins = b.inputs.entries();
      return ins.size() == 1 ? pattwidth(rulesOf(b.body).front().first) : ins.size();
    });
    checkexns(level.defs.exns, ctx, errs, handlersOf(b.body));
    checkinouts(ends, errs, path, portsOf(b));
    resolved.push_back(WB{b.name, b.inputs, b.outputs, b.exns, withoutLocals(b.body), nested[i]});
  }
  std::reverse(resolved.begin(), resolved.end());
  return resolved;
}

void checkwiring(const LevelScope& level, const EndList& ends, std::string& errs, const std::vector<WB>& boxes) {
  Connections conns;
  for (const WB& b : boxes) {
    std::string ctx = scopename(inner(level.path, b.name));
    std::vector<PortEntry> entries = portsOf(b);
    checklinkends(ctx, ends, errs, entries);
    checklinkinits(ctx, level, errs, entries);
    addwires(ctx, conns, ends, errs, b.name, entries);
  }
  std::string x = scopename(level.path);
  checkextrawires(x, ends, conns, errs);
  checkreflexive(x, conns, errs);
}

}  // namespace AbsSyn
