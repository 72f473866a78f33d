// The groups come from two depth-first passes: one over the reversed graph
// gives a finishing order, one over the graph, rooted in the reverse of that
// order, gives the groups. The node numbering, the edge and child orders and
// the traversal orders are fixed, since the order of the result is visible
// (checking order, fresh type names in messages, the order of the output).
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "typing/dep_uses.h"
#include "typing/dependency.h"
#include "typing/full_order.h"

namespace Typing {

using namespace AbsSyn;

namespace {

using Adjacency = std::vector<std::vector<size_t>>;

struct Node {
  size_t decl;  // position in the input
  std::string key;
};

// The node that the search finds for the key among the sorted nodes (with
// several nodes of one key, the one this search meets first), or none.
std::optional<size_t> findKey(const std::vector<Node>& nodes, std::string_view key) {
  int64_t low = 0, high = static_cast<int64_t>(nodes.size()) - 1;
  while (low <= high) {
    int64_t middle = (low + high) / 2;
    int c = key.compare(nodes[middle].key);
    if (c == 0) return static_cast<size_t>(middle);
    if (c < 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return std::nullopt;
}

// The edges of a declaration's nodes: the node that findKey gives for each
// key it uses, in order of first use. A repeated edge would change no search
// below (its node is visited by then), so each is kept once.
//
// The keys sit in one flat table, probed linearly from their hash and at
// most half full: a use, most often of a name that nothing defines, reads
// one slot and, on a hash match, the key's text.
class EdgeSink final : public UseSink {
 public:
  explicit EdgeSink(const std::vector<Node>& nodes) {
    size_t size = 16;
    while (size < 2 * nodes.size()) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    for (size_t v = 0; v < nodes.size(); ++v)
      if (v == 0 || nodes[v].key != nodes[v - 1].key) {
        Slot& s = slotOf(nodes[v].key);
        s.key = nodes[v].key;
        s.node = static_cast<uint32_t>(*findKey(nodes, nodes[v].key));
      }
  }

  void collect(const DeclP& d, std::vector<size_t>& out) {
    out_ = &out;
    ++round_;
    forEachUse(d, *this);
  }

  void use(std::string_view key) override {
    Slot& s = slotOf(key);
    if (s.node == none || s.round == round_) return;
    s.round = round_;
    out_->push_back(s.node);
  }

 private:
  static constexpr uint32_t none = UINT32_MAX;
  struct Slot {
    std::string_view key;  // a view of a node's key
    uint32_t node = none;
    uint32_t round = 0;  // the round that last took the node
  };

  // The key's slot, or the empty one where it would go.
  Slot& slotOf(std::string_view key) {
    for (size_t i = std::hash<std::string_view>{}(key) & mask_;; i = (i + 1) & mask_)
      if (slots_[i].node == none || slots_[i].key == key) return slots_[i];
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  uint32_t round_ = 0;
  std::vector<size_t>* out_ = nullptr;
};

// Depth-first search from root over the unvisited nodes: pre-order into
// `pre`, post-order into `post`; children in list order.
void search(const Adjacency& g, size_t root, std::vector<bool>& visited, std::vector<size_t>* pre,
            std::vector<size_t>* post) {
  std::vector<std::pair<size_t, size_t>> stack{{root, 0}};
  visited[root] = true;
  if (pre) pre->push_back(root);
  while (!stack.empty()) {
    auto& [v, next] = stack.back();
    if (next < g[v].size()) {
      size_t w = g[v][next++];
      if (visited[w]) continue;
      visited[w] = true;
      if (pre) pre->push_back(w);
      stack.emplace_back(w, 0);
    } else {
      if (post) post->push_back(v);
      stack.pop_back();
    }
  }
}

// For each declaration, the first one in the input fully equal to it
// (annotations included). Fully equal declarations define the same keys, so
// only the declarations of one key are compared, among themselves.
std::vector<size_t> firstEqual(const Decls& decls, const std::vector<Node>& sortedNodes) {
  std::vector<size_t> first(decls.size());
  for (size_t i = 0; i < decls.size(); ++i) first[i] = i;
  for (size_t run = 0; run < sortedNodes.size();) {
    size_t end = run + 1;
    while (end < sortedNodes.size() && sortedNodes[end].key == sortedNodes[run].key) ++end;
    if (end - run > 1) {
      std::map<DeclP, size_t, FullDeclLess> least;
      for (size_t v = run; v < end; ++v) {
        size_t d = sortedNodes[v].decl;
        auto [at, fresh] = least.emplace(decls[d], d);
        if (!fresh) at->second = std::min(at->second, d);
      }
      for (size_t v = run; v < end; ++v) first[sortedNodes[v].decl] = least.find(decls[sortedNodes[v].decl])->second;
    }
    run = end;
  }
  return first;
}

}  // namespace

DepOrder depOrder(const Decls& decls) {
  std::vector<Node> nodes;
  nodes.reserve(decls.size());
  for (size_t i = 0; i < decls.size(); ++i)
    for (std::string& k : declKeys(decls[i])) nodes.push_back({i, std::move(k)});
  std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.key < b.key; });

  const size_t n = nodes.size();
  Adjacency edges(n), reverse(n);
  {
    std::vector<size_t> first(decls.size(), n);  // each declaration's first node
    for (size_t v = n; v-- > 0;) first[nodes[v].decl] = v;
    EdgeSink sink(nodes);
    for (size_t v = 0; v < n; ++v) {
      const size_t d = nodes[v].decl;
      if (first[d] == v)
        sink.collect(decls[d], edges[v]);
      else
        edges[v] = edges[first[d]];
    }
  }
  for (size_t v = n; v-- > 0;)
    for (size_t e = edges[v].size(); e-- > 0;) reverse[edges[v][e]].push_back(v);

  std::vector<bool> visited(n, false);
  std::vector<size_t> finished;
  for (size_t v = 0; v < n; ++v)
    if (!visited[v]) search(reverse, v, visited, nullptr, &finished);

  DepGroups groups;
  Decls ordered;
  std::vector<size_t> first = firstEqual(decls, nodes);
  std::vector<bool> kept(decls.size(), false);
  auto keep = [&](size_t decl) {
    if (!kept[first[decl]]) {
      kept[first[decl]] = true;
      ordered.push_back(decls[decl]);
    }
  };
  std::fill(visited.begin(), visited.end(), false);
  for (size_t i = n; i-- > 0;) {
    size_t root = finished[i];
    if (visited[root]) continue;
    std::vector<size_t> tree;
    search(edges, root, visited, &tree, nullptr);
    bool selfUse = std::find(edges[root].begin(), edges[root].end(), root) != edges[root].end();
    if (tree.size() == 1 && !selfUse) {
      groups.push_back(AcyclicSCC{decls[nodes[root].decl]});
      keep(nodes[root].decl);
      continue;
    }
    Decls members;
    for (size_t v : tree) {
      members.push_back(decls[nodes[v].decl]);
      keep(nodes[v].decl);
    }
    groups.push_back(CyclicSCC{std::move(members)});
  }
  return {std::move(groups), std::move(ordered), std::move(first)};
}

std::pair<DepGroups, Decls> depSCCs(const Decls& decls) {
  DepOrder order = depOrder(decls);
  return {std::move(order.groups), std::move(order.ordered)};
}

Decls depSCCGroups(const Decls& decls) { return std::move(depOrder(decls).ordered); }

}  // namespace Typing
