/*
 * Turns a pattern whose parts already carry their types into one of generated constructors.
 * translatePat dispatches on the form, and the helpers call it again for sub-patterns. The
 * generated names are built from the type annotations, so lists, tuples, vectors and wire patterns
 * stop when a type they need is absent. Literals and names pass through without one.
 */
#include "translation/translate_pat.h"

#include <iostream>
#include <string>

#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "printer/generated_names.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace Trafos {

using namespace AbsSyn;
using ShowAnnot::ashow;
using TypeDefs::TypeP;

namespace {

Exps translated(const Exps& ps) {
  Exps out;
  out.reserve(ps.size());
  for (const ExpP& p : ps) out.push_back(translatePat(p));
  return out;
}

// Must hold before typesOf is called on the same components, which reads each type without a test.
// With no components only the pattern's own type counts.
bool allTyped(const ExpP& p, const Exps& components) {
  if (!getAType(p)) return false;
  for (const ExpP& c : components)
    if (!getAType(c)) return false;
  return true;
}

std::vector<TypeP> typesOf(const Exps& components) {
  std::vector<TypeP> out;
  out.reserve(components.size());
  for (const ExpP& c : components) out.push_back(*getAType(c));
  return out;
}

// Cons and Nil: the constructor of the list type, the application's own
// annotations kept.
ExpP listConstr(const ExpP& p, const char* base, const char* what, const std::string& shown, const Exps& args) {
  std::optional<TypeP> t = getAType(p);
  if (!t) orvo::fatal("PANIC " + quotedPos(p) + ": found " + what + " without type annotation in pattern");
  orvo::debugTrace([&] { return ".. ApE: '" + shown + "' of type " + TrafosAux::showTy(*t); }, 0);
  // The name is made from the base type of the whole list, not from the types of the arguments, so
  // that Nil, which has none, is named by the same rule as Cons.
  return mkExp(ConstrE{mkConName(base, {TypeDefs::baseTy(*t)}), args}, p->annots);
}

ExpP application(const ExpP& p, const ApE& ap) {
  if (startsUpper(ap.name)) {
    orvo::debugTrace(
        [&] {
          return "-- ##^^ translatePat: ApE: constructor '" + ap.name + "' applied in an ApE '" + ashow(p) +
                 "'; should have been translated to ConstrE by now";
        },
        0);
    // Sent back as a ConstrE, so that constructorPat checks the type and translates the arguments.
    return translatePat(mkExp(ConstrE{ap.name, ap.args}, p->annots));
  }
  if (ap.name == "[]" && ap.args.empty()) return listConstr(p, "?N", "[]", "Nil", {});
  if (ap.name == ":") return listConstr(p, "?C", "':'", ":", ap.args);
  orvo::fatal("PANIC " + quotedPos(p) + ": translatePat: found ApE in pattern " + ashow(p));
}

ExpP tailCall(const ExpP& p, const ApETC& ap) {
  // Only a constructor can be matched, so a call of any other name stops here.
  if (!startsUpper(*ap.name)) orvo::fatal("PANIC: translatePat: found ApETC in pattern " + ashow(p));
  std::cerr << "-- ##^^ translatePat: ApETC: constructor '" << *ap.name << "' applied in an ApE '" << ashow(p)
            << "'; should have been translated to ConstrE by now\n";
  return translatePat(mkExp(ConstrE{*ap.name, translated(ap.args)}, p->annots));
}

ExpP tuplePat(const ExpP& p, const Exps& components) {
  if (!allTyped(p, components)) orvo::fatal("PANIC: translatePat: unknown type in tuple " + ashow(p));
  // The constructor name comes from the component types as annotated, while the node's own
  // annotation is reduced. The other annotations of the source pattern are kept.
  return mkExp(ConstrE{mkConName("?T", typesOf(components)), translated(components)},
               setAType(p->annots, TrafosAux::redTy(*getAType(p))));
}

ExpP vectorPat(const ExpP& p, const Exps& elements) {
  if (!allTyped(p, elements)) orvo::fatal("PANIC: translatePat: unknown type in vector " + ashow(p));
  TypeP v = *getAType(p);
  std::vector<TypeP> elementTys = typesOf(elements);
  // Nested vector types are split into their sizes and one element type. Without a size no name
  // can be formed, hence the stop below.
  auto [sizes, element] = TrafosAux::flattenVectorTypes(v);
  if (sizes.empty())
    orvo::fatal("sort-of-PANIC: translatePat: unknown size of vector ; arg tys: " +
                joinedTypes(elementTys, "", TypeDefs::tyText));
  std::string sizeText = TrafosAux::vectorSizeText(sizes);
  orvo::debugTrace(
      [&] {
        return "@@## translatePat: vec_ty: " + TrafosAux::showTy(v) +
               "; arg types: " + joinedTypes(elementTys, ", ", TrafosAux::showTy);
      },
      0);
  // The type and the constructor share the size text and the element type: a size text s gives
  // names that begin with ?vector, s and an underscore, and with ?V, s and an underscore. Both
  // must change together.
  TypeP vectorTy = TypeDefs::mkTcon(TypeDefs::mkTdata(mkConName("?vector" + sizeText + "_", {element})));
  // Unlike in tuplePat, the annotations start empty, so the new node carries its type and nothing
  // else from the source.
  return mkExp(ConstrE{mkConName("?V" + sizeText + "_", {element}), translated(elements)},
               setAType(Annots(), vectorTy));
}

// Consumed, ignored and absent values over the ?wire type of their reduced
// type.
ExpP wirePat(const ExpP& p, const char* kind) {
  std::optional<TypeP> t = getAType(p);
  if (!t)
    orvo::fatal("PANIC " + quotedPos(p) + ": translatePat: no type annotation for " + kind + " pattern " + ashow(p));
  return translateWirePat(TrafosAux::redTy(*t), p);
}

ExpP constructorPat(const ExpP& p, const ConstrE& c) {
  std::optional<TypeP> t = getAType(p);
  // A typed ?NOVAL constructor is already in its final form, so neither its type nor its arguments
  // are touched. An untyped one still meets the stop below.
  if (t && c.constr.starts_with("?NOVAL")) return p;
  if (!t)
    orvo::fatal("PANIC " + quotedPos(p) + ": translatePat: no type annotation for ConstrE pattern " + ashow(p));
  return mkExp(ConstrE{c.constr, translated(c.args)}, setAType(p->annots, TrafosAux::redTy(*t)));
}

}  // namespace

// Each form is either translated or stopped; nothing unknown slips through. An as-pattern has no
// case here and ends at the last stop, so it has to be taken apart before this is called.
ExpP translatePat(const ExpP& p) {
  if (is<BoolE, CharE, FloatE, IntE, NatE, WordE, StringE, IdE, EListE>(p)) return p;
  if (const auto* ap = as<ApE>(p)) return application(p, *ap);
  if (const auto* ap = as<ApETC>(p)) return tailCall(p, *ap);
  if (const auto* t = as<TupleE>(p)) return tuplePat(p, t->components);
  if (const auto* v = as<VectorE>(p)) return vectorPat(p, v->elements);
  if (is<ConsumeE>(p)) return wirePat(p, "ConsumeE");
  if (is<WildE>(p)) return wirePat(p, "WildE");
  if (is<NoMatchE>(p)) return wirePat(p, "NoMatchE");
  if (const auto* c = as<ConstrE>(p)) return constructorPat(p, *c);
  if (is<EVectorE>(p)) orvo::fatal("PANIC: translatePat: found EVectorE in " + ashow(p));
  if (is<ETupleE>(p)) orvo::fatal("PANIC: translatePat: found ETuplE in " + ashow(p));
  if (is<EConstrE>(p)) orvo::fatal("PANIC: translatePat: found EConstrE in " + ashow(p));
  orvo::fatal("PANIC " + quotedPos(p) + ": translatePat: unexpected expression " + ashow(p) + "( kind " +
              std::to_string(fromEnum(p)) + ")");
}

}  // namespace Trafos
