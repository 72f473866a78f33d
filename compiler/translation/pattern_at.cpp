/*
 * Prepares a pattern for translatePat at a known type, and binds the name of an as-pattern.
 * translatePatAt works in a fixed order: ready brings the pattern into its final shape, repaired
 * fills in annotations from the type, and translatePat takes the result. The name of an as-pattern
 * at the top is dropped on that way, so withAsBinding has to bring it back around the right-hand
 * side.
 */
#include "translation/pattern_at.h"

#include <algorithm>
#include <optional>
#include <string>

#include "normal_form/node_texts.h"
#include "printer/fixed_types.h"
#include "printer/gen_let.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "trafo_state/wire_forms.h"
#include "translation/constructor_types.h"
#include "translation/fix_type_ann.h"
#include "translation/translate_pat.h"

namespace Trafos {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

using Context = std::optional<TypeP>;

[[noreturn]] void refusedAs(const ExpP& a) {
  orvo::fatal(quotedPos(a) +
              ": the analysis path takes an as-pattern only as a whole argument or case alternative, not " +
              std::get<AsE>(a->v).name + "@ here");
}

// The component types of a resolved tuple type of n components.
std::optional<std::vector<TypeP>> tupleParts(const Context& t, size_t n) {
  // isTupleTy comes before the dereference of asTcon. An open type or a wrong number of components
  // gives nothing here and does not stop; the tuple is then only reshaped.
  if (!t || !TraMonad::isTupleTy(*t) || !TrafosAux::hasNoFreshTyVars(*t)) return std::nullopt;
  const std::vector<TypeP>& args = TypeDefs::asTcon(*t)->args;
  if (args.size() != n) return std::nullopt;
  return args;
}

// An IntE fits Tint but not Tfloat. A literal of another kind than its type is not annotated by
// ready.
bool sameBaseKind(const ExpP& literal, const TypeP& t) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return false;
  switch (c->tag.kind) {
    case TypeDefs::TagKind::Tint:
      return is<IntE>(literal);
    case TypeDefs::TagKind::Tnat:
      return is<NatE>(literal);
    case TypeDefs::TagKind::Tword:
      return is<WordE>(literal);
    case TypeDefs::TagKind::Tfloat:
      return is<FloatE>(literal);
    default:
      return false;
  }
}

ExpP ready(const ExpP& p, const Context& t, bool top, PatternPlace place);

// Children reached this way get no type, so literals among them stay as they are until the repair.
// They count as nested, so an as-pattern among them stops.
Exps readyAll(const Exps& ps, PatternPlace place) {
  Exps out;
  out.reserve(ps.size());
  for (const ExpP& q : ps) out.push_back(ready(q, std::nullopt, false, place));
  return out;
}

ExpP readyTuple(const ExpP& p, const Exps& components, const Context& t, PatternPlace place) {
  const std::optional<std::vector<TypeP>> parts = tupleParts(t, components.size());
  if (!parts) return mkExp(TupleE{readyAll(components, place)}, p->annots);
  Exps out;
  out.reserve(components.size());
  // For (1, _) at a tuple of Int and Nat, an IntE 1 gets the type Int, the wildcard becomes a
  // generated name, and the tuple takes the whole type.
  for (size_t i = 0; i < components.size(); ++i) out.push_back(ready(components[i], (*parts)[i], false, place));
  return mkExp(TupleE{std::move(out)}, setAType(p->annots, *t));
}

ExpP ready(const ExpP& p, const Context& t, bool top, PatternPlace place) {
  if (const auto* ap = as<ApE>(p)) {
    // Names with a capital become ConstrE already here, because the repair finds field types for
    // that variant only.
    if (startsUpper(ap->name)) return mkExp(ConstrE{ap->name, readyAll(ap->args, place)}, p->annots);
    return mkExp(ApE{ap->name, readyAll(ap->args, place)}, p->annots);
  }
  if (const auto* id = as<IdE>(p)) return startsUpper(id->name) ? mkExp(ConstrE{id->name, {}}, p->annots) : p;
  if (const auto* c = as<ConstrE>(p)) return mkExp(ConstrE{c->constr, readyAll(c->args, place)}, p->annots);
  if (const auto* tu = as<TupleE>(p)) return readyTuple(p, tu->components, t, place);
  if (const auto* v = as<VectorE>(p)) return mkExp(VectorE{readyAll(v->elements, place)}, p->annots);
  // The as-pattern allowed at the top was unwrapped by translatePatAt, so one met here is nested,
  // even if it stands directly inside another.
  if (is<AsE>(p)) refusedAs(p);
  // A wildcard survives only as the whole pattern in the Wire place. Elsewhere each one becomes a
  // variable with a generated name of its own.
  if (is<WildE>(p) && !(top && place == PatternPlace::Wire)) return mkExp(IdE{orvo::mkGenName("?_any")}, p->annots);
  if (!top && t && sameBaseKind(p, *t)) return setAType(p, *t);
  return p;
}

// The repair of the annotations, carried on below a constructor pattern
// that already has its type but some untyped argument: a box rule's
// pattern is typed at the top only, so its arguments take the
// constructor's field types at that type.
ExpP repaired(const Typing::TEnv& env, const TypeP& t, const ExpP& p) {
  ExpP e = fix_type_ann(env, t, p);
  const auto* c = as<ConstrE>(e);
  if (!c || std::all_of(c->args.begin(), c->args.end(), [](const ExpP& a) { return getAType(a).has_value(); }))
    return e;
  const std::vector<TypeP> fields = getConstructorTypes(env, c->constr, *getAType(e));
  // Where the numbers differ the pattern is returned as the first repair left it, since the loop
  // below needs one field type for each argument.
  if (fields.size() != c->args.size()) return e;
  Exps args;
  args.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) args.push_back(repaired(env, fields[i], c->args[i]));
  return mkExp(ConstrE{c->constr, std::move(args)}, e->annots);
}

}  // namespace

ExpP translatePatAt(const Typing::TEnv& env, const TypeP& t, const ExpP& p, PatternPlace place) {
  const auto* a = as<AsE>(p);
  if (a && place == PatternPlace::Wire) refusedAs(p);
  // ready has to run before repaired: a capitalised name still held as an ApE would get a type at
  // its top only, and its arguments would stay untyped.
  return translatePat(repaired(env, t, ready(a ? a->pattern : p, t, true, place)));
}

// For x@p with value v, a right-hand side f y becomes a let of x = v around f y. A bare y becomes
// a let of x = v and a generated name = y, with that name as its body.
ExpP withAsBinding(const ExpP& p, const ExpP& v, const ExpP& rhs) {
  const auto* a = as<AsE>(p);
  if (!a) return rhs;
  if (!is<IdE>(rhs)) return TrafosAux::mkGLetE({{a->name, v}}, rhs);
  // A let whose body is a name is boxed by that binding of its own: the
  // value is named once more, as the let-normal form names a body.
  const std::string result = orvo::mkGenName("?z");
  // The name of the as-pattern is bound first, because the right-hand side in the second binding
  // may be that very name.
  return TrafosAux::mkGLetE({{a->name, v}, {result, rhs}}, mkExp(IdE{result}, rhs->annots));
}

}  // namespace Trafos
