// One level of every tree: the children of a node in field order, to visit
// or to replace. A pass handles the variants where it does something of its
// own and hands every other node to forEachChild or rebuild.
//
// The children are the expressions, declarations, types, box bodies and
// links among a node's fields, also inside lists, pairs, optionals, rules,
// clauses, handlers and link properties. The function given says which it
// takes by its parameter types: a child of a type it does not take is left
// alone, except that a box body or link it does not take is gone through to
// the children inside it.
#pragma once

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/fields.h"
#include "syntax/share.h"

namespace AbsSyn {

namespace traversal {

template <class V>
constexpr bool allHaveFields = false;
template <class... Ts>
constexpr bool allHaveFields<std::variant<Ts...>> = (HasFields<Ts> && ...);
static_assert(allHaveFields<ExpNode> && allHaveFields<DeclNode> && allHaveFields<TypeNode> && allHaveFields<Body> &&
              allHaveFields<Link> && allHaveFields<MLink> && allHaveFields<LinkProp>);

template <class T>
constexpr bool isNode = false;
template <class T>
constexpr bool isNode<orvo::Rc<T>> = true;
template <class T>
constexpr bool isList = false;
template <class T>
constexpr bool isList<std::vector<T>> = true;
template <class T>
constexpr bool isOptional = false;
template <class T>
constexpr bool isOptional<std::optional<T>> = true;
using orvo::isVariant;
template <class T>
constexpr bool isProduct = false;
template <class A, class B>
constexpr bool isProduct<std::pair<A, B>> = true;
template <class... Ts>
constexpr bool isProduct<std::tuple<Ts...>> = true;
template <class T>
constexpr bool isScalar =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Annots>;

template <class F, class T>
constexpr bool takes = std::is_invocable_v<F&, const T&>;

// act(child) for every child inside x (a field, or a part of one) that F
// takes; X is const for a visit and not for a rebuild.
template <class F, class X, class Act>
void inside(X& x, Act& act) {
  using T = std::remove_const_t<X>;
  if constexpr (isHeldValue<T>) {
    // Gone through as the value it holds.
    if constexpr (std::is_const_v<X>) {
      inside<F>(*x, act);
    } else {
      auto value = *x;
      inside<F>(value, act);
      if (!sameNode(value, *x)) x = T(std::move(value));
    }
  } else if constexpr ((isNode<T> || std::is_same_v<T, Body> || std::is_same_v<T, Link> ||
                 std::is_same_v<T, MLink>)&&takes<F, T>) {
    act(x);
  } else if constexpr (isNode<T>) {
  } else if constexpr (isList<T>) {
    for (auto& y : x) inside<F>(y, act);
  } else if constexpr (isOptional<T>) {
    if (x) inside<F>(*x, act);
  } else if constexpr (isVariant<T>) {
    std::visit([&](auto& y) { inside<F>(y, act); }, x);
  } else if constexpr (isProduct<T>) {
    std::apply([&](auto&... ys) { (inside<F>(ys, act), ...); }, x);
  } else if constexpr (HasFields<T>) {
    std::apply([&](auto&... ys) { (inside<F>(ys, act), ...); }, Fields<T>::of(x));
  } else {
    static_assert(isScalar<T>, "a field type the traversal does not know");
  }
}

// What a visit and a rebuild do with a child: one type for each F, so that
// the fields of all the variants share the instantiations of `inside`.
template <class F>
struct Visit {
  F& f;
  template <class C>
  void operator()(const C& child) const {
    f(child);
  }
};
template <class F>
struct Replace {
  F& f;
  bool& changed;
  template <class C>
  void operator()(C& child) const {
    update(child, f(std::as_const(child)), changed);
  }
};

// The variant value x with every child replaced by f of it; `changed` is
// set when one came back another.
template <class V, class F>
V rebuilt(const V& x, F& f, bool& changed) {
  V y = x;
  Replace<F> act{f, changed};
  std::apply([&](auto&... fs) { (inside<F>(fs, act), ...); }, Fields<V>::of(y));
  return y;
}

template <class V, class F>
void visitFields(const V& x, F& f) {
  Visit<F> act{f};
  std::apply([&](const auto&... fs) { (inside<F>(fs, act), ...); }, Fields<V>::of(x));
}

// The variant a tree holds, and a tree made again from a variant value.
inline const ExpNode& node(const ExpP& e) { return e->v; }
inline const DeclNode& node(const DeclP& d) { return d->v; }
inline const TypeNode& node(const TypeP& t) { return t->v; }
template <class V>
requires isVariant<V>
const V& node(const V& v) { return v; }
template <class V>
ExpP remake(const ExpP& e, V&& y) {
  return mkExp(std::forward<V>(y), e->annots);
}
template <class V>
DeclP remake(const DeclP&, V&& y) {
  return mkDecl(std::forward<V>(y));
}
template <class V>
TypeP remake(const TypeP&, V&& y) {
  return mkType(std::forward<V>(y));
}
template <class T, class V>
requires isVariant<T> T remake(const T&, V&& y) { return T(std::forward<V>(y)); }

}  // namespace traversal

template <class T>
concept Tree = std::is_same_v<T, ExpP> || std::is_same_v<T, DeclP> || std::is_same_v<T, TypeP> ||
    std::is_same_v<T, Body> || std::is_same_v<T, Link> || std::is_same_v<T, MLink>;

// f(child) for every child of the node, in field order.
template <Tree T, class F>
void forEachChild(const T& t, F&& f) {
  std::visit([&](const auto& x) { traversal::visitFields(x, f); }, traversal::node(t));
}

// The node with every child replaced by f of it, f called in field order;
// the node itself when every child comes back the same. Bodies and links are
// values: theirs is a copy holding the same children.
template <Tree T, class F>
T rebuild(const T& t, F&& f) {
  return std::visit(
      [&](const auto& x) -> T {
        bool changed = false;
        auto y = traversal::rebuilt(x, f, changed);
        return changed ? traversal::remake(t, std::move(y)) : t;
      },
      traversal::node(t));
}

}  // namespace AbsSyn
