/*
 * Types literals, applications, tuples, vectors and expression lists. Sub-expressions are checked
 * first through tc, their types are then unified where the construct demands it, and the result is
 * read under the current substitution and then the saved one before it is recorded on the rebuilt
 * node. The order matters: a type read before unification would miss the bindings it makes.
 */
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "typing/hm_pat.h"
#include "typing/literal_sizes.h"
#include "typing/location.h"
#include "typing/sequence_results.h"
#include "typing/sized_types.h"
#include "typing/tc.h"
#include "typing/tc_rules.h"
#include "typing/type_of.h"
#include "typing/under_subst.h"
#include "typing/unify.h"
#include "typing/vector_sizes.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::applySubst;
using TypeDefs::TagKind;
using TypeDefs::TypeP;

namespace {

// Expects checked nodes, as typeOf reads the recorded annotation.
std::vector<TypeP> typesOf(const Exps& es) {
  std::vector<TypeP> ts;
  ts.reserve(es.size());
  for (const ExpP& x : es) ts.push_back(typeOf(x));
  return ts;
}

}  // namespace

// Integer and float literals take one bit more (for the sign) than the
// unsigned ones; integers are made floats first. Numbers have an open size.
std::optional<TypeP> literalType(TcM& m, const ExpP& e) {
  using Result = std::optional<TypeP>;
  // By bitsNeeded a zero takes 1 bit, so the integer 0 asks for 1 + 1 = 2 bits and the natural 0
  // for 1.
  auto number = [&](TagKind kind, int64_t bits) -> Result { return literalTypeOf(m, e, kind, bits); };
  return std::visit(
      orvo::overloaded{
          [](const BoolE&) -> Result { return TypeDefs::boolTy(); },
          [](const CharE&) -> Result { return TypeDefs::charTy(); },
          [](const TimeE&) -> Result { return TypeDefs::timeTy(); },
          [](const SpaceE&) -> Result { return TypeDefs::spaceTy(); },
          [](const StringE& s) -> Result {
            // The length counts decoded characters, not bytes.
            return sizedStringType(static_cast<int64_t>(orvo::decodeUtf8(s.value).size()));
          },
          [&](const IntE& i) { return number(TagKind::Tint, 1 + bitsNeeded(static_cast<float>(i.value))); },
          [&](const FloatE& f) { return number(TagKind::Tfloat, 1 + bitsNeeded(f.value)); },
          [&](const NatE& n) { return number(TagKind::Tnat, bitsNeeded(static_cast<float>(n.value))); },
          [&](const WordE& w) { return number(TagKind::Tword, bitsNeeded(static_cast<float>(w.value))); },
          [](const auto&) -> Result { return std::nullopt; },
      },
      e->v);
}

// The result type is found by unifying the function's type with an arrow from the argument types
// to a fresh variable r. For a function of type int->bool applied to an int, the arrow is int->r,
// and unification binds r to bool.
ExpP tcApplication(TcM& m, const ExpP& e, const ApE& ap) {
  TypeP g = hm_patt(m, ap.name);
  Exps args = tcExpList(m, ap.args);
  TypeP r = tcFreshTvar(m);
  std::string at = getALex(e);
  // Set after the arguments, whose own checks may have moved the location.
  tcLocated(at);
  orvo::debugTrace([&] { return "............................ tc at " + orvo::showString(at); }, 0);
  const TypeP applied = TypeDefs::mkArrowTy(typesOf(args), r);
  // Must come before unify, which throws on types that do not match and would leave this check
  // unreached.
  refuseVectorSizeMismatch(applyCurrentSubst(m, applied), applyCurrentSubst(m, g));
  unify(m, g, applied);
  settleSequenceResult(m, ap, args, r, at);
  TypeP result = applyCurrentSubst(m, r);
  std::optional<GlobalKind> kind = tcQuery2(m, ap.name);
  TypeDefs::TSubst saved = tcGetField3(m);
  // Constructors must get exactly as many arguments as their arity: arity 2 with one argument
  // stops here. As unify ran earlier, a type error is raised before this stop.
  if (const GlCons* c = kind ? std::get_if<GlCons>(&*kind) : nullptr;
      c && c->arity != static_cast<int64_t>(args.size()))
    orvo::fatal("non-saturated app of constr " + orvo::showString(ap.name));
  refuseNonValue(kind, ap.name, "function");
  return rebuilt(e, ApE{ap.name, std::move(args)}, applySubst(saved, result));
}

ExpP tcTuple(TcM& m, const ExpP& e, const TupleE& tu) {
  Exps xs = tcExpList(m, tu.components);
  TypeDefs::TSubst saved = tcGetField3(m);
  std::vector<TypeP> parts;
  parts.reserve(xs.size());
  // tcExpList has already applied the current substitution to the components, so only the saved
  // one is left.
  for (const ExpP& x : xs) parts.push_back(applySubst(saved, typeOf(x)));
  return rebuilt(e, TupleE{std::move(xs)}, TypeDefs::mkTupleTy(std::move(parts)));
}

ExpP tcVector(TcM& m, const ExpP& e, const VectorE& v) {
  // Stands for the element type shared by all elements. An empty vector puts just this variable in
  // the list and gets size 0.
  TypeP element = tcFreshTvar(m);
  Exps xs;
  xs.reserve(v.elements.size());
  for (const ExpP& x : v.elements) xs.push_back(tc(m, x));
  tcLocated(getALex(e));
  std::vector<TypeP> types = typesOf(xs);
  types.insert(types.begin(), element);
  unifySizedList(m, types);
  TypeP t = applyCurrentSubst(m, element);
  TypeDefs::TSubst saved = tcGetField3(m);
  // The size is taken from v.elements because xs is moved within this same call, where the order
  // of argument evaluation is not fixed.
  return rebuilt(e, VectorE{std::move(xs)},
                  TypeDefs::mkSizedVectorTy(static_cast<int64_t>(v.elements.size()), applySubst(saved, t)));
}

Exps tcExpList(TcM& m, const Exps& es) {
  Exps ys;
  ys.reserve(es.size());
  for (const ExpP& x : es) ys.push_back(tc(m, x));
  // A second pass, because checking a later expression can bind variables in an earlier one's
  // type: if the first has type t0 and the second binds t0 to int, the first is now recorded as
  // int.
  for (ExpP& y : ys) y = withType(y, applyCurrentSubst(m, typeOf(y)));
  TypeDefs::TSubst saved = tcGetField3(m);
  for (ExpP& y : ys) y = underSubst(saved, y);
  return ys;
}

}  // namespace Typing
