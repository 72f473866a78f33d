/*
 * Turns types into identifiers by mutual recursion. genName reduces fixed types and passes them to
 * mkConName, which checks them, appends their count and has tyname name each component. For tuples
 * and strings tyname comes back to mkConName, for vectors to genName. Components lose their
 * leading question marks on the way, so a nested generated name does not put one in the middle of
 * the result.
 */
#include "printer/generated_names.h"

#include <algorithm>

#include "printer/fixed_types.h"
#include "printer/red_ty.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace TrafosAux {

using namespace TypeDefs;

namespace {

bool hasAfterFirst(const std::string& s, char c) { return s.size() > 1 && s.find(c, 1) != std::string::npos; }

std::vector<std::string> tyTexts(const std::vector<TypeP>& ts) {
  std::vector<std::string> out;
  for (const TypeP& t : ts) out.push_back(tyText(t));
  return out;
}

std::vector<TypeP> withoutSizes(const std::vector<TypeP>& ts) {
  std::vector<TypeP> out;
  std::copy_if(ts.begin(), ts.end(), std::back_inserter(out), [](const TypeP& t) { return !isSizeTy(t); });
  return out;
}

// A vector of 8 words gets the base ?vector8_ and, with its one element, the name ?vector8_1word.
// The sizes are empty when the outermost size is no literal one; stopping then avoids a name that
// leaves the size out.
std::string vectorName(const TypeP& t) {
  auto [sizes, element] = flattenVectorTypes(t);
  if (!hasNoFreshTyVars(t) || sizes.empty())
    orvo::fatal("PANIC: tyname: unknown size of vector of type " + showTy(t) + "; elem_tys: " + showTy(element));
  return genName("?vector" + vectorSizeText(sizes) + "_", {element}, NameMode::Stop);
}

std::string foundTyVar(const std::string& base, const std::vector<TypeP>& tys) {
  return "mkConName: found ty-var when building ConName with base '" + base + "' and types " +
         unwordsList(tyTexts(tys));
}

// base, the number of the non-size types and their names.
std::string joinedName(const std::string& base, const std::vector<TypeP>& kept) {
  // The count comes after the size types are gone: ?tuple with int and nat gives ?tuple2intnat.
  std::string name = base + std::to_string(kept.size());
  for (const TypeP& ty : kept) name += stripQMarks(tyname(ty));
  return name;
}

std::string tconName(const TypeP& t, const Tcon& c) {
  switch (c.tag.kind) {
    case TagKind::Tfloat:
      return "float";
    case TagKind::Tint:
      return "int";
    case TagKind::Tnat:
      return "nat";
    case TagKind::Tword:
      return "word";
    case TagKind::Tstring:
      // A string type whose arguments are all sizes is named ?string0.
      return fixConName(mkConName("?string", withoutSizes(c.args)));
    case TagKind::Tvector:
      return vectorName(t);
    case TagKind::Ttuple:
      return fixConName(mkConName("?tuple", c.args));
    case TagKind::Tdata:
      return c.tag.name;
    default:  // bool, char, time, space and sizes
      return tyText(t);
  }
}

}  // namespace

std::string vectorSizeText(const std::vector<int64_t>& sizes) {
  std::string out;
  for (size_t i = 0; i < sizes.size(); ++i) out += (i ? "_" : "") + std::to_string(sizes[i]);
  return out;
}

// For an empty string or one of question marks alone the search gives npos; the minimum turns that
// into the length, since substr throws beyond the end.
std::string stripQMarks(const std::string& s) { return s.substr(std::min(s.find_first_not_of('?'), s.size())); }

std::string fixConName(const std::string& s) {
  if (s.empty()) orvo::fatal("PANIC: fixConName: empty name");
  std::string out(1, s[0]);
  std::copy_if(s.begin() + 1, s.end(), std::back_inserter(out), [](char c) { return c != '?'; });
  return out;
}

std::pair<std::vector<int64_t>, TypeP> flattenVectorTypes(const TypeP& t) {
  std::vector<int64_t> sizes;
  const TypeP* level = &t;
  for (const Tcon* c; (c = asTcon(*level)) && c->tag.kind == TagKind::Tvector && c->args.size() == 2;
       level = &c->args[1]) {
    // A named variable stops here too, although hasNoFreshTyVars counts it as fixed: the name
    // needs a number.
    if (const Tvar* v = asTvar(c->args[0]))
      orvo::fatal("PANIC: flattenVectorTypes: found type variable " + showTName(v->name) +
                  "; need fixed types for transformations");
    const Tcon* size = asTcon(c->args[0]);
    // Any other size argument ends the walk, and the vector that has it is returned as the
    // element.
    if (!size || size->tag.kind != TagKind::Tsize || !size->args.empty()) break;
    sizes.push_back(size->tag.size);
  }
  return {sizes, *level};
}

std::string tyname(const TypeP& t) {
  return std::visit(orvo::overloaded{[](const Tvar& v) { return tnameText(v.name); },
                                     [](const Tarrow& a) {
                                       // LP and RP keep the nesting readable: int -> nat -> word
                                       // gives LPintTOLPnatTOwordRPRP.
                                       return "LP" + stripQMarks(tyname(a.domain)) + "TO" +
                                              stripQMarks(tyname(a.range)) + "RP";
                                     },
                                     [&](const Tcon& c) { return tconName(t, c); }},
                    t->v);
}

std::string mkConName(const std::string& base, const std::vector<TypeP>& tys) {
  if (hasAfterFirst(base, '?'))
    orvo::fatal("PANIC: mkConName: illegal base of name '" + base +
                "'; a '?' is only allowed as the first char of the base");
  if (!allHaveNoFreshTyVars(tys)) orvo::fatal("PANIC: " + foundTyVar(base, tys));
  std::vector<TypeP> kept = withoutSizes(tys);
  std::string name = joinedName(base, kept);
  // The finished name is checked as well as the base, because a data type's own name enters it
  // unchanged but for leading question marks.
  for (char c : {'?', ' '})
    if (hasAfterFirst(name, c))
      orvo::fatal(std::string("PANIC: mkConName: generated name contains illegal char '") + c + "':" + name +
                  "; tys = " + orvo::showList(tyTexts(kept)));
  return name;
}

std::string genName(const std::string& base, const std::vector<TypeP>& tys, NameMode mode) {
  if (allHaveNoFreshTyVars(tys)) {
    std::vector<TypeP> reduced;
    for (const TypeP& t : tys) reduced.push_back(isVectorTy(t) ? t : redTy(t));
    return fixConName(mkConName(base, reduced));
  }
  if (mode == NameMode::Stop) orvo::fatal("PANIC: " + foundTyVar(base, tys));
  orvo::alwaysTrace("-- sort-of-PANIC: " + foundTyVar(base, tys));
  // This goes round mkConName, which would stop at the same variable. Its checks for blanks and
  // inner question marks are therefore not made, though fixConName still drops the latter.
  return fixConName(joinedName(base, withoutSizes(tys)));
}

}  // namespace TrafosAux
