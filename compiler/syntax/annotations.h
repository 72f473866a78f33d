// Reading and replacing annotations uniformly on every annotated node type:
// expressions, declarations, links and annotation sets themselves. Nodes are
// immutable; a setter gives a new node that shares the unchanged fields.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/absyn.h"

namespace AbsSyn {

// The kind of an annotation: 0 AType, 1 AComment, ... 7 ARax5Signal.
int fromEnum(const Annot& a);
// The enumeration interface's reverse direction exists only to fail.
[[noreturn]] void toEnumAnnot(int);
// The first annotation of the given kind in the set, or null.
const Annot* findAnnot(const Annots& s, int kind);
// Orders two annotations by their kinds.
std::strong_ordering compareAnnotKinds(const Annot& a, const Annot& b);
// The set with every annotation of a's kind removed and a in front.
Annots withAnnot(const Annots& s, Annot a);

// The node's annotation set, and the node with its set replaced. Declarations
// other than boxes, templates and the input/output declarations have the
// empty set, and replacing it gives the declaration itself.
Annots annotof(const ExpP& e);
ExpP annotas(const ExpP& e, Annots a);
Annots annotof(const DeclP& d);
DeclP annotas(const DeclP& d, Annots a);
Annots annotof(const Link& l);
Link annotas(const Link& l, Annots a);
inline Annots annotof(const Annots& s) { return s; }
inline Annots annotas(const Annots&, Annots a) { return a; }

template <class N>
concept Annotated = requires(const N& n, Annots a) {
  { annotof(n) } -> std::same_as<Annots>;
  { annotas(n, a) } -> std::same_as<N>;
};

// The kind number of the annotation variant A.
template <class A>
inline constexpr int annotKind = []<size_t... I>(std::index_sequence<I...>) {
  return static_cast<int>(((std::is_same_v<A, std::variant_alternative_t<I, Annot>> ? I : 0) + ...));
}
(std::make_index_sequence<std::variant_size_v<Annot>>{});

// The first annotation of variant A in the set, or null.
template <class A>
const A* firstAnnot(const Annots& s) {
  const Annot* a = findAnnot(s, annotKind<A>);
  return a ? &std::get<A>(*a) : nullptr;
}

// ---------------------------------------------------------------- setters

template <Annotated N>
N setAnnot(const N& n, Annot a) {
  return annotas(n, withAnnot(annotof(n), std::move(a)));
}
template <Annotated N>
N setAType(const N& n, TypeDefs::TypeP t) {
  return setAnnot(n, AType{std::move(t)});
}
template <Annotated N>
N setAComment(const N& n, std::string text) {
  return setAnnot(n, AComment{std::move(text)});
}
template <Annotated N>
N setALex(const N& n, std::pair<int64_t, int64_t> lineColumn) {
  return setAnnot(n, ALex{lineColumn.first, lineColumn.second});
}
template <Annotated N>
N setADest(const N& n, int64_t dest) {
  return setAnnot(n, ADest{dest});
}
template <Annotated N>
N setAFunProp(const N& n, TypeDefs::TypeP t) {
  return setAnnot(n, AFunProp{std::move(t)});
}
template <Annotated N>
N setAMaxVars(const N& n, int64_t count) {
  return setAnnot(n, AMaxVars{count});
}
template <Annotated N>
N setAMaxVarsOpt(const N& n, std::optional<int64_t> count) {
  return count ? setAMaxVars(n, *count) : n;
}
template <Annotated N>
N setAFrameDepth(const N& n, int64_t depth) {
  return setAnnot(n, AFrameDepth{depth});
}
template <Annotated N>
N setAFrameDepthOpt(const N& n, std::optional<int64_t> depth) {
  return depth ? setAFrameDepth(n, *depth) : n;
}
template <Annotated N>
N setARax5Signal(const N& n, int64_t number, std::string text) {
  return setAnnot(n, ARax5Signal{number, std::move(text)});
}

// ---------------------------------------------------------------- getters

template <Annotated N>
std::optional<TypeDefs::TypeP> getAType(const N& n) {
  Annots s = annotof(n);
  if (const AType* a = firstAnnot<AType>(s)) return a->type;
  return std::nullopt;
}
template <Annotated N>
std::string getAComment(const N& n) {
  Annots s = annotof(n);
  const AComment* a = firstAnnot<AComment>(s);
  return a ? *a->text : std::string();
}
// "line:column", or "?:?".
template <Annotated N>
std::string getALex(const N& n) {
  Annots s = annotof(n);
  const ALex* a = firstAnnot<ALex>(s);
  return a ? std::to_string(a->line) + ":" + std::to_string(a->column) : "?:?";
}
// -1 when absent.
template <Annotated N>
int64_t getADest(const N& n) {
  Annots s = annotof(n);
  const ADest* a = firstAnnot<ADest>(s);
  return a ? a->dest : -1;
}
template <Annotated N>
std::optional<TypeDefs::TypeP> getAFunProp(const N& n) {
  Annots s = annotof(n);
  if (const AFunProp* a = firstAnnot<AFunProp>(s)) return a->type;
  return std::nullopt;
}
template <Annotated N>
int64_t getAMaxVars(const N& n) {
  Annots s = annotof(n);
  const AMaxVars* a = firstAnnot<AMaxVars>(s);
  return a ? a->count : 0;
}
template <Annotated N>
int64_t getAFrameDepth(const N& n) {
  Annots s = annotof(n);
  const AFrameDepth* a = firstAnnot<AFrameDepth>(s);
  return a ? a->depth : 0;
}
template <Annotated N>
std::optional<std::pair<int64_t, std::string>> getARax5Signal(const N& n) {
  Annots s = annotof(n);
  if (const ARax5Signal* a = firstAnnot<ARax5Signal>(s)) return std::pair(a->number, *a->text);
  return std::nullopt;
}

}  // namespace AbsSyn
