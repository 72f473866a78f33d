/*
 * Rebuilds a written type as an internal one by recursion over its form, from the innermost parts
 * outwards. Forms without parts are made directly, with their sizes handed to the sized-type
 * makers, while the others convert their parts through convtype or convtypes first. The
 * environment is consulted for named types alone.
 */
#include "typing/convtype.h"

#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"
#include "typing/sized_types.h"

namespace Typing {

using namespace TypeDefs;

namespace {

// Converts from left to right and keeps the order, so the first faulty type in the list is the one
// reported.
std::vector<TypeP> convtypes(TcM& m, const std::vector<AbsSyn::TypeP>& ts) {
  std::vector<TypeP> out;
  out.reserve(ts.size());
  for (const AbsSyn::TypeP& t : ts) out.push_back(convtype(m, t));
  return out;
}

// The arguments come first, so a fault inside them is reported before the name.
TypeP namedType(TcM& m, const AbsSyn::TypeP& whole, const AbsSyn::ConT& c) {
  std::vector<TypeP> args = convtypes(m, c.args);
  std::optional<GlobalKind> kind = tcQuery2(m, c.name);
  // A name that is known but stands for something else, such as a box or an exception, is refused
  // just like an unknown one.
  if (!kind || !std::holds_alternative<GlUnion>(*kind))
    orvo::fatal("expected constructed type for " + ShowAnnot::show(whole) + "\tid = " + orvo::showString(c.name));
  return mkTcon(mkTdata(c.name), std::move(args));
}

}  // namespace

// For a list of pairs, the ListT branch calls back for the TupleT, which converts both components
// through convtypes; the tuple type is built next and the list type last.
TypeP convtype(TcM& m, const AbsSyn::TypeP& t) {
  return std::visit(
      orvo::overloaded{
          [](const AbsSyn::BoolT&) { return mkTcon(TagKind::Tbool); },
          [](const AbsSyn::CharT&) { return mkTcon(TagKind::Tchar); },
          [](const AbsSyn::WordT& w) { return sizedWordType(w.size); },
          [](const AbsSyn::NatT& n) { return sizedNatType(n.size); },
          [](const AbsSyn::IntT& i) { return sizedIntType(i.size); },
          [](const AbsSyn::FloatT& f) { return sizedFloatType(f.size); },
          [&](const AbsSyn::FunT& f) {
            // The domain is converted in a statement of its own because C++ leaves the order of
            // evaluating arguments open; this way a fault in the domain is reported before one in
            // the range.
            TypeP domain = convtype(m, f.domain);
            return mkTarrow(domain, convtype(m, f.range));
          },
          [](const AbsSyn::VarT& v) { return mkTvar(mkIdName(v.name)); },
          [&](const AbsSyn::ConT& c) { return namedType(m, t, c); },
          [&](const AbsSyn::ListT& l) { return mkListTy(convtype(m, l.element)); },
          [&](const AbsSyn::TupleT& tu) { return mkTupleTy(convtypes(m, tu.components)); },
          [&](const AbsSyn::VectorT& v) { return mkSizedVectorTy(v.size, convtype(m, v.element)); },
          [](const AbsSyn::StringT& s) { return s.size ? sizedStringType(*s.size) : mkTcon(TagKind::Tstring); },
          [&](const AbsSyn::MacroVectorT&) -> TypeP {
            orvo::fatal("PANIC: convtype: no rule for the macro vector type " + ShowAnnot::show(t));
          }},
      t->v);
}

}  // namespace Typing
