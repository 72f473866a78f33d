/*
 * Collects the values that wires hold at the start and writes them from the box or stream that
 * feeds each wire. collect makes entries in three passes, over initial declarations, input links
 * and output links, and sorts them by writer. boxInitCode then turns each run of entries with one
 * writer into a single block. An entry counts even without values, so every wired box gets its
 * init label.
 */
#include "codegen/box_init.h"

#include <algorithm>
#include <unordered_map>

#include "codegen/compile_exp.h"
#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

namespace {

struct InitEntry {
  std::string writer;
  std::vector<std::pair<int64_t, ExpP>> values;
};

const BoxPorts& boxPorts(const BoxPortTable& boxes, const std::string& box) {
  const BoxPorts* b = boxes.find(box);
  if (!b) fatal("PANIC: boxInitCode: no box " + box);
  return *b;
}

int64_t port(const std::unordered_map<std::string, int64_t>& numbers, const std::string& box, const std::string& p) {
  std::optional<int64_t> n = portNumber(numbers, p);
  if (!n) fatal("PANIC: boxInitCode: box " + box + " has no port " + p);
  return *n;
}

std::vector<ExpP> initials(const LinkProps& props) {
  std::vector<ExpP> vs;
  for (const LinkProp& p : props)
    if (const auto* i = std::get_if<LPInitial>(&p)) vs.push_back(i->value);
  return vs;
}

std::vector<InitEntry> collect(const BoxPortTable& boxes, const Decls& decls) {
  std::unordered_map<std::string, const Links*> inputLinks;
  // The first wiring of a box wins, since emplace leaves an existing key alone.
  for (const DeclP& d : decls)
    if (const auto* w = as<WireD>(d)) inputLinks.emplace(w->box, &w->inputs);
  std::vector<InitEntry> entries;
  // The writer of the wire into input a of box b, and its output position there.
  auto writerOf = [&](const Link& l) -> std::pair<std::string, int64_t> {
    if (const auto* s = std::get_if<StreamL>(&l)) return {s->name, 0};
    const auto& c = std::get<ConnectL>(l);
    return {c.box, port(boxPorts(boxes, c.box).outputNumber, c.box, c.port)};
  };
  for (const DeclP& d : decls)
    if (const auto* init = as<InitialD>(d)) {
      const BoxPorts& b = boxPorts(boxes, init->name);
      auto links = inputLinks.find(init->name);
      if (links == inputLinks.end()) fatal("PANIC: boxInitCode: box " + init->name + " has no wiring");
      for (const auto& [input, value] : init->values) {
        // An input's number is also its place in the wiring's input links: an initial value for
        // the second input goes to the writer named by link 1.
        size_t at = static_cast<size_t>(port(b.inputNumber, init->name, input));
        if (at >= links->second->size()) fatal("PANIC: boxInitCode: box " + init->name + " has no link for " + input);
        auto [writer, pos] = writerOf((*links->second)[at]);
        entries.push_back({writer, {{pos, value}}});
      }
    }
  for (const DeclP& d : decls)
    if (const auto* w = as<WireD>(d))
      for (const Link& l : w->inputs) {
        auto [writer, pos] = writerOf(l);
        InitEntry e{writer, {}};
        if (std::holds_alternative<ConnectL>(l))
          for (const ExpP& v : initials(std::get<ConnectL>(l).props)) e.values.emplace_back(pos, v);
        entries.push_back(std::move(e));
      }
  for (const DeclP& d : decls)
    if (const auto* w = as<WireD>(d)) {
      InitEntry e{w->box, {}};
      // Here the box itself is the writer, so the place j of the link is the output number.
      for (size_t j = 0; j < w->outputs.size(); ++j)
        if (const auto* c = std::get_if<ConnectL>(&w->outputs[j]))
          for (const ExpP& v : initials(c->props)) e.values.emplace_back(static_cast<int64_t>(j), v);
      entries.push_back(std::move(e));
    }
  // Stable, because entries of one writer must keep the order of the three passes; that order
  // decides which value is written first.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const InitEntry& a, const InitEntry& b) { return a.writer < b.writer; });
  return entries;
}

}  // namespace

AMInstrs boxInitCode(const ExpContext& ctx, const BoxPortTable& boxes, const Decls& decls) {
  const std::vector<InitEntry> entries = collect(boxes, decls);
  AMInstrs code;
  // No step in the outer loop: the inner one moves g to the next writer. For entries a: (0, 1), a:
  // none, a: (1, 2) the block is a_init, value 1, Write 0, value 2, Write 1, Schedule.
  for (size_t g = 0; g < entries.size();) {
    const std::string& writer = entries[g].writer;
    const std::string label = writer + "_init";
    code.push_back(I::Label(label));
    // Runs on across the entries of a block, so each value starts from a label state of its own.
    int64_t index = 0;
    for (; g < entries.size() && entries[g].writer == writer; ++g)
      for (const auto& [pos, value] : entries[g].values) {
        append(code, compileExp(ctx, LabelState{label, index++, 0}, value).second);
        code.push_back(I::Write(pos));
      }
    code.push_back(I::Schedule());
  }
  return code;
}

}  // namespace orvo
