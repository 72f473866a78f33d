// Operations on the internal types: the shared constants, construction of
// the conventional shapes (curried functions, tuples, sized vectors, lists),
// predicates and accessors on those shapes, and kind numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/typedefs.h"

namespace TypeDefs {

// ---------------------------------------------------------------- constants

const TypeP& nullT();  // the empty tuple, standing in where no type was inferred
const TypeP& boolTy();
const TypeP& charTy();
const TypeP& floatTy();
const TypeP& intTy();
const TypeP& natTy();
const TypeP& stringTy();
const TypeP& timeTy();
const TypeP& spaceTy();
const TypeP& wordTy();

// ---------------------------------------------------------------- construction

// a1 -> (a2 -> ... -> result); the result itself for no arguments.
TypeP mkArrowTy(const std::vector<TypeP>& args, TypeP result);
TypeP mkTupleTy(std::vector<TypeP> components);
// Tcon Tvector [Tcon (Tsize n) [], element].
TypeP mkSizedVectorTy(int64_t n, TypeP element);
// Tcon (Tdata "list") [element].
TypeP mkListTy(TypeP element);
// The inferred type, or nullT with a warning on standard error when there is none.
TypeP typeOrNullT(const std::optional<TypeP>& t);

// ---------------------------------------------------------------- predicates

bool isArrowTy(const TypeP& t);
// A Tcon with one of the nine base tags, whatever its arguments.
bool isScalarTy(const TypeP& t);
bool isSizeTy(const TypeP& t);
// Tvector, or a data type whose name begins with "?vector".
bool isVectorTy(const TypeP& t);
// A data type whose name begins with "?list" or "list".
bool isListTy(const TypeP& t);
// A Tcon tagged bool, char, float, int or nat.
bool isNumLikeTy(const TypeP& t);
// Ttuple, or a data type whose name begins with "?tuple" or "tuple".
bool isTupleTy(const TypeP& t);

// ---------------------------------------------------------------- accessors

const TypeP& arrow_domain(const TypeP& t);
// One level: for a curried type, the rest of the arrow.
const TypeP& arrow_range(const TypeP& t);
// The number of the first size argument of a Tcon.
std::optional<int64_t> get_size(const TypeP& t);
// The element type of a vector or list type: its first argument that is not
// a size (the type itself when it has none).
TypeP baseTy(const TypeP& t);
// The type with every size argument removed at every depth.
TypeP stripSizeTags(const TypeP& t);
// The type variables left to right, with repetitions.
std::vector<TName> tyVars(const TypeP& t);
// The same without repetitions, each at its first occurrence.
std::vector<TName> distinctTyVars(const TypeP& t);
// Equality ignoring the sizes of constructed types other than vectors.
bool typesFun2(const TypeP& a, const TypeP& b);
// The domain of an arrow.
const TypeP& tyDom(const TypeP& t);
// The range of an arrow followed through the domains of further arrows.
const TypeP& tyRg(const TypeP& t);

// ---------------------------------------------------------------- kinds

// Tvar 1, Tcon 2, Tarrow 3.
int fromEnum(const TypeP& t);
// Tbool 4 to Tsize 16.
int fromEnum(const Ttag& tag);
[[noreturn]] void toEnumType(int);
[[noreturn]] void toEnumTtag(int);

// ---------------------------------------------------------------- helpers

// Stops with "<what>: unimplememented operation".
[[noreturn]] void unimplemented(const std::string& what);
// The texts with single blanks between them.
std::string unwordsList(const std::vector<std::string>& words);
template <class A, class B>
std::vector<B> secondsOf(const std::vector<std::pair<A, B>>& pairs) {
  std::vector<B> out;
  out.reserve(pairs.size());
  for (const auto& p : pairs) out.push_back(p.second);
  return out;
}

}  // namespace TypeDefs
