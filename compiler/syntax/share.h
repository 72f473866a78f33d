// Helpers for tree-to-tree passes that share every sub-tree they leave as it
// is: a node is rebuilt only when one of its parts was replaced.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/fields.h"

namespace AbsSyn {

// A box body, link or device that its node holds apart, behind a handle of
// its own: a part of its node's value, not a tree of its own.
template <class T>
inline constexpr bool isHeldValue = false;
template <>
inline constexpr bool isHeldValue<orvo::Rc<Body>> = true;
template <>
inline constexpr bool isHeldValue<orvo::Rc<Link>> = true;
template <>
inline constexpr bool isHeldValue<orvo::Rc<MLink>> = true;
template <>
inline constexpr bool isHeldValue<orvo::Rc<IODevice>> = true;

// Whether b is (a part of) a tree that a pass returned unchanged for a: the
// same nodes, and equal values elsewhere.
template <class T>
bool sameNode(const T& a, const T& b);
template <class T>
bool sameNode(const orvo::Rc<T>& a, const orvo::Rc<T>& b) {
  if constexpr (isHeldValue<orvo::Rc<T>>)
    return a.same(b) || sameNode(*a, *b);
  else
    return a.same(b);
}
template <class T>
bool sameNode(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameNode(a[i], b[i])) return false;
  return true;
}
template <class A, class B>
bool sameNode(const std::pair<A, B>& a, const std::pair<A, B>& b) {
  return sameNode(a.first, b.first) && sameNode(a.second, b.second);
}
template <class... Ts>
bool sameNode(const std::tuple<Ts...>& a, const std::tuple<Ts...>& b) {
  return [&]<size_t... I>(std::index_sequence<I...>) { return (sameNode(std::get<I>(a), std::get<I>(b)) && ...); }
  (std::index_sequence_for<Ts...>{});
}
template <class T>
bool sameNode(const std::optional<T>& a, const std::optional<T>& b) {
  return a.has_value() == b.has_value() && (!a || sameNode(*a, *b));
}
template <class... Ts>
bool sameNode(const std::variant<Ts...>& a, const std::variant<Ts...>& b) {
  return a.index() == b.index() &&
         std::visit([&](const auto& x) { return sameNode(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}
// A body, link or other record: field by field; names and numbers by value.
template <class T>
bool sameNode(const T& a, const T& b) {
  if constexpr (HasFields<T>)
    return sameNode(Fields<T>::of(a), Fields<T>::of(b));
  else
    return a == b;
}

// f applied to every element, in order.
template <class T, class F>
std::vector<T> mapList(const std::vector<T>& xs, F&& f) {
  std::vector<T> ys;
  ys.reserve(xs.size());
  for (const T& x : xs) ys.push_back(f(x));
  return ys;
}

// field = now, setting `changed`, unless now is the field itself.
template <class T>
void update(T& field, T now, bool& changed) {
  if (sameNode(field, now)) return;
  field = std::move(now);
  changed = true;
}

// The node (holding x) rebuilt by make from a copy of x that
// f(copy, changed) updates, or the node itself when f changed nothing.
template <class P, class V, class F, class Make>
P rebuildWith(const P& node, const V& x, F f, Make make) {
  V y = x;
  bool changed = false;
  f(y, changed);
  return changed ? make(std::move(y)) : node;
}
template <class V, class F>
ExpP rebuildExp(const ExpP& e, const V& x, F f) {
  return rebuildWith(e, x, f, [&](V&& y) { return mkExp(std::move(y), e->annots); });
}
template <class V, class F>
DeclP rebuildDecl(const DeclP& d, const V& x, F f) {
  return rebuildWith(d, x, f, [](V&& y) { return mkDecl(std::move(y)); });
}
template <class V, class F>
TypeP rebuildType(const TypeP& t, const V& x, F f) {
  return rebuildWith(t, x, f, [](V&& y) { return mkType(std::move(y)); });
}

// The node (holding x) with its field m replaced by f of it, or the node
// itself when f returned the field unchanged.
template <class V, class T, class F>
ExpP replaceField(const ExpP& e, const V& x, T V::*m, F&& f) {
  return rebuildExp(e, x, [&](V& y, bool& ch) { update(y.*m, f(x.*m), ch); });
}
template <class V, class T, class F>
DeclP replaceField(const DeclP& d, const V& x, T V::*m, F&& f) {
  return rebuildDecl(d, x, [&](V& y, bool& ch) { update(y.*m, f(x.*m), ch); });
}

}  // namespace AbsSyn
