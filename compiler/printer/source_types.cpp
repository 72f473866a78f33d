/*
 * Translates types in both directions between the TypeDefs form and the source-level AbsSyn form.
 * type2atype and atype2type each choose by the kind of the outermost type and recurse into its
 * parts, with the helpers above them handling argument lists and constructors. A round trip is not
 * exact: atype2type drops the sizes of numbers and strings, and turns a list into a data type with
 * a constructed name. A type without a counterpart ends in a fatal error instead of a result, so
 * callers get no failure value to check.
 */
#include "printer/source_types.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "printer/generated_names.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace TrafosAux {

namespace {

using namespace TypeDefs;
using AbsSyn::mkType;

// Does not return, which lets callers use it where a result would otherwise be due, as at the end
// of tconAtype.
[[noreturn]] void unexpectedType(const TypeP& t) {
  orvo::fatal("PANIC: type2atype: found this unexpected type '" + tyText(t) + "' (" + std::to_string(fromEnum(t)) +
              "); noone expects the Spanish Inquisition");
}

// Keeps the order and number of the types; an empty list gives an empty list.
std::vector<AbsSyn::TypeP> type2atypes(const std::vector<TypeP>& ts) {
  std::vector<AbsSyn::TypeP> out;
  for (const TypeP& t : ts) out.push_back(type2atype(t));
  return out;
}

std::vector<TypeP> atype2types(const std::vector<AbsSyn::TypeP>& as) {
  std::vector<TypeP> out;
  for (const AbsSyn::TypeP& a : as) out.push_back(atype2type(a));
  return out;
}

// The size of an int, nat, word or float: 32 (0 for float) without
// arguments, n for exactly one argument Tsize n.
int64_t numericSize(const TypeP& t, const Tcon& c) {
  if (c.args.empty()) return c.tag.kind == TagKind::Tfloat ? 0 : 32;
  // A wrong number of arguments and an argument that is no constructor both leave size null, so
  // the next line rejects them together with a constructor other than Tsize.
  const Tcon* size = c.args.size() == 1 ? asTcon(c.args[0]) : nullptr;
  if (!size || size->tag.kind != TagKind::Tsize) unexpectedType(t);
  return size->tag.size;
}

// The source type of a bool or char, which takes no arguments.
AbsSyn::TypeP withoutArgs(const TypeP& t, const Tcon& c, AbsSyn::TypeP source) {
  // The caller has already built source; the check only makes sure that no arguments are silently
  // lost.
  if (!c.args.empty()) unexpectedType(t);
  return source;
}

AbsSyn::TypeP vectorAtype(const TypeP& t, const Tcon& c) {
  // The element type is the first argument that is not a size, wherever it stands. A vector
  // without a known size gets size 0, while one without an element type is fatal.
  auto element = std::find_if(c.args.begin(), c.args.end(), [](const TypeP& a) { return !isSizeTy(a); });
  if (element == c.args.end())
    orvo::fatal("PANIC: type2atype: vector: '" + tyText(t) + "' found no base type for this vector");
  return mkType(AbsSyn::VectorT{get_size(t).value_or(0), type2atype(*element)});
}

// Despite the warning, the type is kept as a constructor named TIME or SPACE with its translated
// arguments. conType recognises these two names and restores the original kind.
AbsSyn::TypeP ignoredAnnotation(const char* what, const char* con, const TypeP& t, const Tcon& c) {
  std::cerr << "WARNING: ignoring " << what << " annotation '" << tyText(t) << "'\n";
  return mkType(AbsSyn::ConT{con, type2atypes(c.args)});
}

// Takes t beside its own content c because the error and warning texts show the whole type.
AbsSyn::TypeP tconAtype(const TypeP& t, const Tcon& c) {
  switch (c.tag.kind) {
    case TagKind::Tbool:
      return withoutArgs(t, c, AbsSyn::boolT());
    case TagKind::Tchar:
      return withoutArgs(t, c, AbsSyn::charT());
    case TagKind::Tstring:
      // A string of a given length, as the checker types a written
      // "string 3", keeps its length.
      return mkType(AbsSyn::StringT{c.args.empty() ? std::nullopt : std::optional(numericSize(t, c))});
    case TagKind::Tint:
      return mkType(AbsSyn::IntT{numericSize(t, c)});
    case TagKind::Tnat:
      return mkType(AbsSyn::NatT{numericSize(t, c)});
    case TagKind::Tword:
      return mkType(AbsSyn::WordT{numericSize(t, c)});
    case TagKind::Tfloat:
      return mkType(AbsSyn::FloatT{numericSize(t, c)});
    case TagKind::Ttime:
      return ignoredAnnotation("time", "TIME", t, c);
    case TagKind::Tspace:
      return ignoredAnnotation("space", "SPACE", t, c);
    case TagKind::Tvector:
      return vectorAtype(t, c);
    case TagKind::Ttuple:
      return mkType(AbsSyn::TupleT{type2atypes(c.args)});
    case TagKind::Tdata:
      return mkType(AbsSyn::ConT{c.tag.name, type2atypes(c.args)});
    case TagKind::Tsize:
      // A size standing alone as a type becomes a constructor named by its digits: size 16 gives
      // "16", which conType reads back as a size.
      return mkType(AbsSyn::ConT{std::to_string(c.tag.size), type2atypes(c.args)});
  }
  unexpectedType(t);
}

// The value of a name made only of decimal digits.
std::optional<int64_t> digitsValue(const std::string& name) {
  // An empty name or one with any other character, such as "a1" or "-1", is no number, and conType
  // then takes it for a data type. Leading zeros are accepted: "007" gives 7.
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  int64_t n = 0;
  // With only digits left, the conversion can fail only by overflow, as for 9223372036854775808,
  // one more than int64_t holds.
  if (std::from_chars(name.data(), name.data() + name.size(), n).ec != std::errc())
    orvo::fatal("PANIC: atype2type: size out of range '" + name + "'");
  return n;
}

// The special names and the digit names are tested before the fallback to a data type, so a source
// type called TIME or SPACE cannot come out as ordinary data.
TypeP conType(const AbsSyn::ConT& c) {
  std::vector<TypeP> args = atype2types(c.args);
  if (c.name == "SPACE") return mkTcon(TagKind::Tspace, std::move(args));
  if (c.name == "TIME") return mkTcon(TagKind::Ttime, std::move(args));
  if (std::optional<int64_t> n = digitsValue(c.name)) return mkTcon(mkTsize(*n), std::move(args));
  return mkTcon(mkTdata(c.name), std::move(args));
}

}  // namespace

AbsSyn::TypeP type2atype(const TypeP& t) {
  return std::visit(orvo::overloaded{[&](const Tvar& v) -> AbsSyn::TypeP {
                                       const Id* id = std::get_if<Id>(&v.name);
                                       // Only variables named by an Id can be written in source
                                       // form; any other kind of variable name is fatal.
                                       if (!id) unexpectedType(t);
                                       return mkType(AbsSyn::VarT{id->name});
                                     },
                                     [](const Tarrow& a) {
                                       return mkType(AbsSyn::FunT{type2atype(a.domain), type2atype(a.range)});
                                     },
                                     [&](const Tcon& c) { return tconAtype(t, c); }},
                    t->v);
}

// The sizes of word, nat, int, float and string are not carried over: int 16 becomes Tint without
// arguments, which type2atype would give back as int 32. Vectors do pass their size on.
TypeP atype2type(const AbsSyn::TypeP& a) {
  return std::visit(
      orvo::overloaded{[](const AbsSyn::BoolT&) { return mkTcon(TagKind::Tbool); },
                       [](const AbsSyn::CharT&) { return mkTcon(TagKind::Tchar); },
                       [](const AbsSyn::WordT&) { return mkTcon(TagKind::Tword); },
                       [](const AbsSyn::NatT&) { return mkTcon(TagKind::Tnat); },
                       [](const AbsSyn::IntT&) { return mkTcon(TagKind::Tint); },
                       [](const AbsSyn::FloatT&) { return mkTcon(TagKind::Tfloat); },
                       [](const AbsSyn::StringT&) { return mkTcon(TagKind::Tstring); },
                       [](const AbsSyn::FunT& f) { return mkTarrow(atype2type(f.domain), atype2type(f.range)); },
                       [](const AbsSyn::VarT& v) { return mkTvar(mkIdName(v.name)); },
                       [](const AbsSyn::ConT& c) { return conType(c); },
                       [](const AbsSyn::ListT& l) {
                         // Translated first because it is needed twice: to build the list type's
                         // constructor name and as its single argument.
                         TypeP element = atype2type(l.element);
                         return mkTcon(mkTdata(fixConName(mkConName("?list", {element}))), {element});
                       },
                       [](const AbsSyn::TupleT& t) { return mkTcon(TagKind::Ttuple, atype2types(t.components)); },
                       [](const AbsSyn::VectorT& v) { return mkSizedVectorTy(v.size, atype2type(v.element)); },
                       [&](const AbsSyn::MacroVectorT&) -> TypeDefs::TypeP {
                         orvo::fatal("PANIC: atype2type: unexpected type '' (" + std::to_string(AbsSyn::fromEnum(a)) +
                                     "); noone expects the Spanish Inquisition");
                       }},
      a->v);
}

}  // namespace TrafosAux
