/*
 * Rewrites structural types into data types whose names spell out their contents. redTy walks the
 * type, hands vectors to redVecTy and builds lists and tuples from their reduced arguments. The
 * original arguments stay attached to the generated type in reduced form, or as sizes and element
 * for a vector. Types with fresh type variables get no generated name: a tuple is left alone with
 * a warning, a list or vector stops the compiler.
 */
#include "printer/red_ty.h"

#include <iostream>

#include "printer/fixed_types.h"
#include "printer/generated_names.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"

namespace TrafosAux {

using namespace TypeDefs;

namespace {

// The data type named by base and the reduced arguments, with those as its
// arguments.
TypeP namedAfterArgs(const std::string& base, const std::vector<TypeP>& args) {
  // The arguments are reduced first, so the names of nested types enter the outer name in their
  // generated form.
  std::vector<TypeP> reduced;
  for (const TypeP& a : args) reduced.push_back(redTy(a));
  return mkTcon(mkTdata(fixConName(mkConName(base, reduced))), reduced);
}

[[noreturn]] void nonVector(const TypeP& t) { orvo::fatal("PANIC: redVecTy: non-vector type " + showTy(t)); }

}  // namespace

TypeP redTy(const TypeP& t) {
  if (const Tarrow* a = asTarrow(t)) return mkTarrow(redTy(a->domain), redTy(a->range));
  const Tcon* c = asTcon(t);
  if (!c) return t;
  switch (c->tag.kind) {
    case TagKind::Tvector:
      return redVecTy(t).type;
    case TagKind::Ttuple:
      if (allHaveNoFreshTyVars(c->args)) return namedAfterArgs("?tuple", c->args);
      std::cerr << "-- redTy: sort-of-PANIC: redTy: found ty-vars in tuple '" << showTy(t)
                << "'; no reduction performed\n";
      return t;
    case TagKind::Tdata:
      // Other data types pass unchanged, their arguments included. Generated types are data types
      // too, so reducing a second time changes nothing.
      if (c->tag.name != "list") return t;
      if (!allHaveNoFreshTyVars(c->args)) orvo::fatal("PANIC: redTy: found typ-var in type" + showTy(t));
      return namedAfterArgs("?list", c->args);
    default:  // base types and sizes
      return t;
  }
}

std::vector<TypeP> redTys(const std::vector<TypeP>& ts) {
  std::vector<TypeP> out;
  out.reserve(ts.size());
  for (const TypeP& t : ts) out.push_back(redTy(t));
  return out;
}

ReducedVector redVecTy(const TypeP& t) {
  const Tcon* c = asTcon(t);
  if (!c) nonVector(t);
  // Reached only by direct callers, since redTy passes on nothing but unreduced vectors.
  if (c->tag.kind == TagKind::Tdata) {
    if (!c->tag.name.starts_with("?vector")) nonVector(t);
    std::cerr << "-- sort-of-PANIC: redVecTy applied to reduced type " << showTy(t) << "; type unchanged\n";
    return {t, "", "", {}, t};
  }
  if (c->tag.kind != TagKind::Tvector) nonVector(t);
  if (!hasNoFreshTyVars(t)) orvo::fatal("PANIC: redVecTy: found polymorphic vector");
  // Nested vectors collapse into one: 2 vectors of 5 ints give the sizes 2 and 5 with the element
  // int, hence ?vector2_5_1int with the type arguments 2, 5 and int. The element is kept as
  // flattened, without a call of redTy.
  auto [sizes, element] = flattenVectorTypes(t);
  if (sizes.empty())
    orvo::fatal("PANIC: redVecTy: unknown size of vector of type " + showTy(t) + "; elem_tys: " + showTy(element));
  std::string sizeText = vectorSizeText(sizes);
  std::string typeName = genName("?vector" + sizeText + "_", {element}, NameMode::Stop);
  std::string conName = genName("?V" + sizeText + "_", {element}, NameMode::Stop);
  std::vector<TypeP> args;
  for (int64_t n : sizes) args.push_back(mkTcon(mkTsize(n)));
  args.push_back(element);
  return {mkTcon(mkTdata(typeName), std::move(args)), typeName, conName, sizes, element};
}

}  // namespace TrafosAux
