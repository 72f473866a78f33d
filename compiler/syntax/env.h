// Environments: persistent ordered maps. An environment is never changed in
// place; every operation returns a new one that shares the untouched part of
// the old one, so keeping an outer environment costs nothing. Keys compare
// with operator< (texts by character code). Also the small helpers on
// pairs, triples and lists, and the split of an operator's type suffix.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/shared.h"

namespace orvo {

// Texts by character code, as std::string compares them; names differ early,
// so a loop in place beats a call of the library's comparison.
inline int orderTexts(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// An AVL tree over shared immutable nodes; insertion and deletion copy one
// path, O(log n).
template <class K, class V>
class Env {
 public:
  Env() = default;

  size_t size() const { return root_ ? root_->size : 0; }
  // The same tree: one is an unchanged copy of the other, O(1).
  bool sameAs(const Env& o) const { return root_ == o.root_; }

  // The bound value, or null.
  const V* find(const K& key) const {
    for (const Node* n = root_.get(); n;) {
      auto c = order(key, n->entry->key);
      if (c < 0)
        n = n->left.get();
      else if (c > 0)
        n = n->right.get();
      else
        return &n->entry->value;
    }
    return nullptr;
  }

  // Binds key to value, replacing a binding of an equal key.
  Env insert(K key, V value) const { return Env(insertAt(root_, key, value)); }
  Env erase(const K& key) const { return find(key) ? Env(eraseAt(root_, key)) : *this; }

  // Calls f(key, value) for every binding in ascending key order.
  template <class F>
  void forEach(F&& f) const {
    walk(root_.get(), f);
  }

  // The environment of bindings already in strictly ascending key order, O(n).
  static Env fromSorted(std::vector<std::pair<K, V>> bindings) { return Env(build(bindings, 0, bindings.size())); }

  // The search tree drawn one binding a line ("key:=value"); each subtree
  // hangs below its parent, the left one first, "|" marks an empty one.
  template <class SK, class SV>
  std::string showTree(SK&& showKey, SV&& showValue) const {
    std::string out;
    draw(root_.get(), {}, out, showKey, showValue);
    return out;
  }

 private:
  // A binding is held by every node that copies it on a path, so copying a
  // path copies no key or value.
  struct Entry {
    K key;
    V value;
  };
  using EntryP = Shared<const Entry>;
  struct Node;
  using NodeP = Shared<const Node>;
  struct Node {
    EntryP entry;
    NodeP left, right;
    int height;
    size_t size;
  };

  explicit Env(NodeP root) : root_(std::move(root)) {}

  // Negative, zero or positive as a is below, equal to or above b; one
  // comparison where the key type has a three-way one.
  static auto order(const K& a, const K& b) {
    if constexpr (std::is_same_v<K, std::string>)
      return orderTexts(a, b);
    else if constexpr (std::three_way_comparable<K>)
      return a <=> b;
    else
      return a < b ? -1 : b < a ? 1 : 0;
  }

  static int height(const NodeP& n) { return n ? n->height : 0; }
  static size_t count(const NodeP& n) { return n ? n->size : 0; }

  static NodeP node(EntryP e, NodeP l, NodeP r) {
    int h = 1 + std::max(height(l), height(r));
    size_t s = 1 + count(l) + count(r);
    return NodeP::make(Node{std::move(e), std::move(l), std::move(r), h, s});
  }

  // A node whose subtrees differ in height by at most two, rebalanced.
  static NodeP balance(EntryP e, NodeP l, NodeP r) {
    int hl = height(l), hr = height(r);
    if (hl > hr + 1) {
      if (height(l->left) >= height(l->right)) return node(l->entry, l->left, node(std::move(e), l->right, std::move(r)));
      const NodeP& lr = l->right;
      return node(lr->entry, node(l->entry, l->left, lr->left), node(std::move(e), lr->right, std::move(r)));
    }
    if (hr > hl + 1) {
      if (height(r->right) >= height(r->left)) return node(r->entry, node(std::move(e), std::move(l), r->left), r->right);
      const NodeP& rl = r->left;
      return node(rl->entry, node(std::move(e), std::move(l), rl->left), node(r->entry, rl->right, r->right));
    }
    return node(std::move(e), std::move(l), std::move(r));
  }

  // key and value are moved from once, into the new binding.
  static NodeP insertAt(const NodeP& n, K& key, V& value) {
    if (!n) return node(EntryP::make(Entry{std::move(key), std::move(value)}), nullptr, nullptr);
    auto c = order(key, n->entry->key);
    if (c < 0) return balance(n->entry, insertAt(n->left, key, value), n->right);
    if (c > 0) return balance(n->entry, n->left, insertAt(n->right, key, value));
    return node(EntryP::make(Entry{std::move(key), std::move(value)}), n->left, n->right);
  }

  // The tree without its least binding, which goes to *least.
  static NodeP eraseMin(const NodeP& n, EntryP* least) {
    if (!n->left) {
      *least = n->entry;
      return n->right;
    }
    return balance(n->entry, eraseMin(n->left, least), n->right);
  }

  // Requires the key to be bound below n.
  static NodeP eraseAt(const NodeP& n, const K& key) {
    auto c = order(key, n->entry->key);
    if (c < 0) return balance(n->entry, eraseAt(n->left, key), n->right);
    if (c > 0) return balance(n->entry, n->left, eraseAt(n->right, key));
    if (!n->left) return n->right;
    if (!n->right) return n->left;
    EntryP least;
    NodeP rest = eraseMin(n->right, &least);
    return balance(std::move(least), n->left, std::move(rest));
  }

  static NodeP build(std::vector<std::pair<K, V>>& b, size_t lo, size_t hi) {
    if (lo == hi) return nullptr;
    size_t mid = lo + (hi - lo) / 2;
    NodeP l = build(b, lo, mid), r = build(b, mid + 1, hi);
    return node(EntryP::make(Entry{std::move(b[mid].first), std::move(b[mid].second)}), std::move(l), std::move(r));
  }

  template <class F>
  static void walk(const Node* n, F& f) {
    if (!n) return;
    walk(n->left.get(), f);
    f(n->entry->key, n->entry->value);
    walk(n->right.get(), f);
  }

  template <class SK, class SV>
  static void draw(const Node* n, const std::string& bars, std::string& out, SK& showKey, SV& showValue) {
    std::string lead = bars.empty() ? "" : bars.substr(0, bars.size() - 3) + "+--";
    if (!n) {
      out += lead + "|\n";
      return;
    }
    out += lead + showKey(n->entry->key) + ":=" + showValue(n->entry->value) + "\n";
    if (!n->left && !n->right) return;
    draw(n->left.get(), bars + "|  ", out, showKey, showValue);
    draw(n->right.get(), bars + "   ", out, showKey, showValue);
  }

  NodeP root_;
};

template <class K, class V>
using EnvList = std::vector<std::pair<K, V>>;

// ---------------------------------------------------------------- operations

template <class K, class V>
Env<K, V> emptyEnv() {
  return Env<K, V>();
}

template <class K, class V>
Env<K, V> envSingleton(K key, V value) {
  return Env<K, V>().insert(std::move(key), std::move(value));
}

// Inserted in list order: of two pairs with one key, the later wins.
template <class K, class V>
Env<K, V> envFromList(const EnvList<K, V>& pairs) {
  Env<K, V> e;
  for (const auto& [k, v] : pairs) e = e.insert(k, v);
  return e;
}

template <class K, class V>
Env<K, V> envInsert(const Env<K, V>& e, std::type_identity_t<K> key, std::type_identity_t<V> value) {
  return e.insert(std::move(key), std::move(value));
}

template <class K, class V>
Env<K, V> envDelete(const Env<K, V>& e, const std::type_identity_t<K>& key) {
  return e.erase(key);
}

template <class K, class V>
Env<K, V> envDeleteList(const Env<K, V>& e, const std::vector<std::type_identity_t<K>>& keys) {
  Env<K, V> r = e;
  for (const K& k : keys) r = r.erase(k);
  return r;
}

template <class K, class V>
std::optional<V> envLookup(const Env<K, V>& e, const std::type_identity_t<K>& key) {
  const V* v = e.find(key);
  return v ? std::optional<V>(*v) : std::nullopt;
}

template <class K, class V>
V envLookupDefault(const Env<K, V>& e, std::type_identity_t<V> dflt, const std::type_identity_t<K>& key) {
  const V* v = e.find(key);
  return v ? *v : dflt;
}

// Every binding of both; for a key bound in both, f(value in e1, value in e2).
// The smaller environment is inserted into the larger one.
template <class K, class V, class F>
Env<K, V> envUnionWith(F&& f, const Env<K, V>& e1, const Env<K, V>& e2) {
  if (e1.size() >= e2.size()) {
    Env<K, V> r = e1;
    e2.forEach([&](const K& k, const V& v) {
      const V* old = e1.find(k);
      r = r.insert(k, old ? f(*old, v) : v);
    });
    return r;
  }
  Env<K, V> r = e2;
  e1.forEach([&](const K& k, const V& v) {
    const V* old = e2.find(k);
    r = r.insert(k, old ? f(v, *old) : v);
  });
  return r;
}

// Every binding of both; for a key bound in both, the binding of e1.
template <class K, class V>
Env<K, V> envUnion(const Env<K, V>& e1, const Env<K, V>& e2) {
  if (e1.size() >= e2.size()) {
    Env<K, V> r = e1;
    e2.forEach([&](const K& k, const V& v) {
      if (!e1.find(k)) r = r.insert(k, v);
    });
    return r;
  }
  Env<K, V> r = e2;
  e1.forEach([&](const K& k, const V& v) { r = r.insert(k, v); });
  return r;
}

// The pairs whose key the environment does not bind yet are added.
template <class K, class V>
Env<K, V> envAddList(const Env<K, V>& e, const EnvList<K, V>& pairs) {
  return envUnion(e, envFromList(pairs));
}

// The bindings of e1 whose key e2 does not bind.
template <class K, class V, class W>
Env<K, V> envDifference(const Env<K, V>& e1, const Env<K, W>& e2) {
  Env<K, V> r = e1;
  e2.forEach([&](const K& k, const W&) { r = r.erase(k); });
  return r;
}

template <class K, class V, class P>
Env<K, V> envFilterWithKey(P&& pred, const Env<K, V>& e) {
  EnvList<K, V> kept;
  e.forEach([&](const K& k, const V& v) {
    if (pred(k, v)) kept.emplace_back(k, v);
  });
  return kept.size() == e.size() ? e : Env<K, V>::fromSorted(std::move(kept));
}

template <class K, class V, class F>
auto envMapWithKey(F&& f, const Env<K, V>& e) {
  using W = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>;
  EnvList<K, W> mapped;
  mapped.reserve(e.size());
  e.forEach([&](const K& k, const V& v) { mapped.emplace_back(k, f(k, v)); });
  return Env<K, W>::fromSorted(std::move(mapped));
}

// The bindings in ascending key order.
template <class K, class V>
EnvList<K, V> envToList(const Env<K, V>& e) {
  EnvList<K, V> out;
  out.reserve(e.size());
  e.forEach([&](const K& k, const V& v) { out.emplace_back(k, v); });
  return out;
}

template <class K, class V>
std::vector<K> envKeys(const Env<K, V>& e) {
  std::vector<K> out;
  out.reserve(e.size());
  e.forEach([&](const K& k, const V&) { out.push_back(k); });
  return out;
}

template <class K, class V>
std::vector<V> envElems(const Env<K, V>& e) {
  std::vector<V> out;
  out.reserve(e.size());
  e.forEach([&](const K&, const V& v) { out.push_back(v); });
  return out;
}

template <class K, class V>
size_t envSize(const Env<K, V>& e) {
  return e.size();
}

template <class K, class V, class SK, class SV>
std::string envShowTree(const Env<K, V>& e, SK&& showKey, SV&& showValue) {
  return e.showTree(showKey, showValue);
}

// Equal bindings in equal order.
template <class K, class V>
bool operator==(const Env<K, V>& a, const Env<K, V>& b) {
  return a.size() == b.size() && envToList(a) == envToList(b);
}

// ---------------------------------------------------------------- tuples and lists

template <class T>
std::pair<T, T> dupPair(const T& x) {
  return {x, x};
}
template <class F, class T>
auto mapPair(F&& f, const std::pair<T, T>& p) {
  return std::make_pair(f(p.first), f(p.second));
}
template <class F, class G, class A, class B>
auto crossPair(F&& f, G&& g, const std::pair<A, B>& p) {
  return std::make_pair(f(p.first), g(p.second));
}

template <class A, class B, class C>
const A& fst3(const std::tuple<A, B, C>& t) {
  return std::get<0>(t);
}
template <class A, class B, class C>
const B& snd3(const std::tuple<A, B, C>& t) {
  return std::get<1>(t);
}
template <class A, class B, class C>
const C& thd3(const std::tuple<A, B, C>& t) {
  return std::get<2>(t);
}
template <class T>
std::tuple<T, T, T> tripleOf(const T& x) {
  return {x, x, x};
}
template <class F, class T>
auto mapTriple(F&& f, const std::tuple<T, T, T>& t) {
  return std::make_tuple(f(std::get<0>(t)), f(std::get<1>(t)), f(std::get<2>(t)));
}
template <class F, class G, class H, class A, class B, class C>
auto crossTriple(F&& f, G&& g, H&& h, const std::tuple<A, B, C>& t) {
  return std::make_tuple(f(std::get<0>(t)), g(std::get<1>(t)), h(std::get<2>(t)));
}

template <class A, class B, class C, class D>
const A& fst4(const std::tuple<A, B, C, D>& t) {
  return std::get<0>(t);
}
template <class A, class B, class C, class D>
const B& snd4(const std::tuple<A, B, C, D>& t) {
  return std::get<1>(t);
}
template <class A, class B, class C, class D>
const C& thd4(const std::tuple<A, B, C, D>& t) {
  return std::get<2>(t);
}
template <class A, class B, class C, class D>
const D& fth4(const std::tuple<A, B, C, D>& t) {
  return std::get<3>(t);
}

template <class T>
std::vector<T> singletonList(T x) {
  return {std::move(x)};
}

// True when the list is not empty and f gives one result for all elements.
template <class F, class T>
bool allSameBy(F&& f, const std::vector<T>& xs) {
  if (xs.empty()) return false;
  auto first = f(xs.front());
  return std::all_of(xs.begin() + 1, xs.end(), [&](const T& x) { return f(x) == first; });
}

// ---------------------------------------------------------------- operator names

// A typed operator name without its type suffix (a point and one character,
// or a lone trailing point): "+.i" gives "+", "*." gives "*".
std::string opBaseName(const std::string& op);
// The suffix alone: "+.i" gives ".i", "*." gives ".f", "==" the empty text.
std::string opTypeSuffix(const std::string& op);

}  // namespace orvo
