// A total order on syntax trees in which annotation sets count: two trees
// are equivalent only when every field, every annotation included, is
// equal. The trees' own equality ignores annotations; this order is for the
// few places where two nodes that differ only there must be told apart.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/absyn.h"

namespace Typing {

namespace fullorder {

// Whether T is an instance of the class template C.
template <class T, template <class...> class C>
inline constexpr bool isA = false;
template <template <class...> class C, class... Ts>
inline constexpr bool isA<C<Ts...>, C> = true;

// Converts to any field type, to count the fields of an aggregate.
struct AnyField {
  template <class T>
  operator T() const;
};
template <class T, size_t... I>
constexpr bool bracedWith(std::index_sequence<I...>) {
  return requires { T{(void(I), AnyField{})...}; };
}
// Fields without a default value must all be given, so the count is the
// largest number of initialisers that is accepted.
template <class T, size_t N = 6>
constexpr size_t fieldCount() {
  if constexpr (N == 0 || bracedWith<T>(std::make_index_sequence<N>{}))
    return N;
  else
    return fieldCount<T, N - 1>();
}

// The fields of an aggregate node, as a tuple of references.
template <class T>
auto fieldsOf(const T& x) {
  constexpr size_t n = fieldCount<T>();
  if constexpr (n == 0) {
    return std::tie();
  } else if constexpr (n == 1) {
    const auto& [a] = x;
    return std::tie(a);
  } else if constexpr (n == 2) {
    const auto& [a, b] = x;
    return std::tie(a, b);
  } else if constexpr (n == 3) {
    const auto& [a, b, c] = x;
    return std::tie(a, b, c);
  } else if constexpr (n == 4) {
    const auto& [a, b, c, d] = x;
    return std::tie(a, b, c, d);
  } else if constexpr (n == 5) {
    const auto& [a, b, c, d, e] = x;
    return std::tie(a, b, c, d, e);
  } else {
    static_assert(n == 6, "a node with more fields than expected");
    const auto& [a, b, c, d, e, f] = x;
    return std::tie(a, b, c, d, e, f);
  }
}

// Internal types hold no annotations: their own structure decides.
std::strong_ordering compareTypes(const TypeDefs::TypeP& a, const TypeDefs::TypeP& b);
template <class Tuple>
std::strong_ordering compareFields(const Tuple& a, const Tuple& b);

template <class T>
std::strong_ordering compare(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, TypeDefs::TypeP>) {
    return compareTypes(a, b);
  } else if constexpr (std::is_same_v<T, AbsSyn::Annots>) {
    return compare(a.list(), b.list());
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(a) <=> std::bit_cast<uint32_t>(b);
  } else if constexpr (isA<T, orvo::Rc>) {
    return a.same(b) ? std::strong_ordering::equal : compare(*a, *b);
  } else if constexpr (isA<T, std::vector> || std::is_same_v<T, AbsSyn::AnnotList>) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (auto c = compare(a[i], b[i]); c != 0) return c;
    return a.size() <=> b.size();
  } else if constexpr (isA<T, std::optional>) {
    if (a.has_value() != b.has_value()) return a.has_value() <=> b.has_value();
    return a ? compare(*a, *b) : std::strong_ordering::equal;
  } else if constexpr (isA<T, std::variant>) {
    if (a.index() != b.index()) return a.index() <=> b.index();
    return std::visit([&](const auto& x) { return compare(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
  } else if constexpr ((isA<T, std::tuple> || isA<T, std::pair>)) {
    return compareFields(a, b);
  } else if constexpr (std::is_class_v<T> && std::is_aggregate_v<T>) {
    return compareFields(fieldsOf(a), fieldsOf(b));
  } else {
    return a <=> b;
  }
}

template <class Tuple>
std::strong_ordering compareFields(const Tuple& a, const Tuple& b) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    std::strong_ordering c = std::strong_ordering::equal;
    (void)(((c = compare(std::get<I>(a), std::get<I>(b))) == 0) && ...);
    return c;
  }
  (std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

}  // namespace fullorder

// Orders declarations, annotations included; equivalent means fully equal.
struct FullDeclLess {
  bool operator()(const AbsSyn::DeclP& a, const AbsSyn::DeclP& b) const { return fullorder::compare(a, b) < 0; }
};

}  // namespace Typing
