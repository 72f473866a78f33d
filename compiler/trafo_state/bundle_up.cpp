/*
 * Lifts an expression to the wire or bundle type its context asks for, by wrapping it in the
 * generated constructors ?W and ?B. bundle_up_expression sorts by the form of the expression and
 * passes what needs wrapping to bundle_up_generic or, for constructors, to constrTo. These bind
 * the expression to a fresh name with toWire or throughWire and wrap that name. A Lifted holds the
 * new expression and a list of names with types, which is filled only for identifiers beginning
 * with "?f". Forms that cannot be lifted end in orvo::fatal.
 */
#include "trafo_state/bundle_up.h"

#include "printer/gen_let.h"
#include "printer/generated_names.h"
#include "printer/pretty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "trafo_state/bundle_types.h"

namespace TraMonad {

using namespace AbsSyn;
using TypeDefs::TypeP;
using TrafosAux::showTy;

namespace {

// Type names and constructor names for a type t all pass through here, so ?wire, ?W, ?bundle and
// ?B are derived from the same single component and stay matched.
std::string name(const std::string& base, const TypeP& t) {
  return TrafosAux::genName(base, {t}, TrafosAux::NameMode::Stop);
}
// Built without arguments, so componentOf would find nothing in such a type and stop. A target
// type whose component is needed must carry it as an argument.
TypeP wireTyOf(const TypeP& t) { return TypeDefs::mkTcon(TypeDefs::mkTdata(name("?wire", t))); }
TypeP bundleTyOf(const TypeP& t) { return TypeDefs::mkTcon(TypeDefs::mkTdata(name("?bundle", t))); }
Annots typedOnly(const TypeP& t) { return setAType(Annots(), t); }

std::string printed(const Typing::TEnv& env, const ExpP& e) { return Pretty::renderDoc(Pretty::ppPrime(env, e)); }

// The first argument of a generated type that is not a size.
TypeP componentOf(const TypeP& ty) {
  if (const TypeDefs::Tcon* c = TypeDefs::asTcon(ty))
    for (const TypeP& a : c->args)
      if (!TypeDefs::isSizeTy(a)) return a;
  orvo::fatal("PANIC: bundle_up_generic: no component type in target type " + showTy(ty));
}

// let z = e in W_t z
ExpP toWire(const TypeP& t, const ExpP& e) {
  std::string z = orvo::mkGenName("z");
  // The variable takes over all annotations of e, so it has the same type as the expression it
  // stands for.
  ExpP body = mkExp(ConstrE{name("?W", t), {mkExp(IdE{z}, e->annots)}}, typedOnly(wireTyOf(t)));
  return TrafosAux::mkGLetE({{z, e}}, body);
}

// let v = e; w = W_t v in <body over w>, t the type of e.
ExpP throughWire(const std::string& valueBase, const TypeP& t, const ExpP& e, bool toBundle) {
  std::string w = orvo::mkGenName("w"), v = orvo::mkGenName(valueBase);
  ExpP wire = mkExp(ConstrE{name("?W", t), {mkExp(IdE{v}, e->annots)}}, typedOnly(wireTyOf(t)));
  ExpP wireVar = mkExp(IdE{w}, typedOnly(wireTyOf(t)));
  // Without toBundle the body is w itself, so the whole let has the wire type.
  ExpP body = toBundle ? mkExp(ConstrE{name("?B", t), {wireVar}}, typedOnly(bundleTyOf(t))) : wireVar;
  return TrafosAux::mkGLetE({{v, e}, {w, wire}}, body);
}

std::string liftedText(const ExpP& e, const ExpP& result, const char* separator) {
  return "\n  " + ShowAnnot::ashow(e) + "\n  -->  \n" + separator + ShowAnnot::ashow(result);
}

const char* const kExp = "PANIC: bundle_up_expression: ";

[[noreturn]] void attemptFailed(const Typing::TEnv& env, const std::optional<TypeP>& mty, const ExpP& e) {
  orvo::fatal(std::string(kExp) + "attempt to lift to type " +
              orvo::showMaybe(mty ? std::optional<std::string>(TypeDefs::tyText(*mty)) : std::nullopt) +
              " failed with expression " + printed(env, e));
}

bool isLiteralKind(const ExpP& e) { return is<BoolE, CharE, FloatE, IntE, NatE, WordE, StringE>(e); }

// The kinds boxing takes apart before it hands an expression over.
const char* compoundMessage(const ExpP& e) {
  if (is<ApE>(e)) return "hit a ApE; ApE etc must be transformed by boxify";
  if (is<ApETC>(e)) return "hit a ApE; ApE etc must be transoformed by boxify";
  if (is<IfE>(e)) return "hit a IfE; IfE etc must be transoformed by boxify";
  if (is<CaseE>(e)) return "hit a CaseE; CaseE etc must be transformed by boxify";
  if (is<LetE>(e)) return "hit a LetE; LetE etc must be transformed by boxify";
  if (is<GLetE>(e)) return "hit a GLetE; GLetE etc must be transoformed by boxify";
  return nullptr;
}

Lifted constrTo(const Typing::TEnv& env, const TypeP& ty, const ExpP& e, const ConstrE& c) {
  // Constructors that are already generated pass unchanged whatever the target type, which keeps
  // them from being wrapped a second time.
  if (c.constr.starts_with("?NOVAL") || c.constr.starts_with("?B") || c.constr.starts_with("?W")) return {e, {}};
  bool toBundle = isBundleTy(ty);
  if (!toBundle && !isWireTy(ty)) attemptFailed(env, ty, e);
  // The annotation can be dereferenced because bundle_up_expression stops earlier when a target
  // type is given and e has no type.
  ExpP result = throughWire("k", *getAType(e), e, toBundle);
  orvo::debugTrace(
      [&] {
        return std::string("##_^ bundle_up_expression (to ") + (toBundle ? "bundle" : "wire") + "):\n  " +
               ShowAnnot::ashow(e) + "\n  -->  \n" + ShowAnnot::ashow(result);
      },
      0);
  return {result, {}};
}

}  // namespace

bool isNoValueExp(const ExpP& e) {
  if (is<NoMatchE, WildE, UndefE>(e)) return true;
  const auto* c = as<ConstrE>(e);
  return c && c->constr.starts_with("?NOVAL");
}

Lifted bundle_up_generic(const Typing::TEnv& env, const TypeP& ty, const ExpP& e) {
  std::optional<TypeP> eTy = getAType(e);
  // Required for every target, although the wire case below takes its component from ty and not
  // from the annotation.
  if (!eTy) orvo::fatal("PANIC: bundle_up_generic: no type annotation in expression '" + printed(env, e));
  if (isWireTy(ty)) {
    ExpP result = toWire(componentOf(ty), e);
    orvo::debugTrace([&] { return "##_^ bundle_up_generic: to wire " + showTy(ty) + liftedText(e, result, ""); }, 0);
    return {result, {}};
  }
  // Must come before the general bundle case: an expression without a value goes straight into ?B,
  // with no ?W between, and its component is read from the target type.
  if (isBundleTy(ty) && isNoValueExp(e)) {
    TypeP t = componentOf(ty);
    std::string z = orvo::mkGenName("z");
    ExpP body = mkExp(ConstrE{name("?B", t), {mkExp(IdE{z}, e->annots)}}, typedOnly(bundleTyOf(t)));
    ExpP result = TrafosAux::mkGLetE({{z, e}}, body);
    orvo::alwaysTrace("##_^ bundle_up_generic: to bundle (of a NOVAL) " + showTy(ty) + liftedText(e, result, ""));
    return {result, {}};
  }
  if (isBundleTy(ty)) {
    // Here the component is the expression's own type, so ty only decides that a bundle is wanted.
    ExpP result = throughWire("z", *eTy, e, true);
    orvo::debugTrace([&] { return "##_^ bundle_up_generic: to bundle " + showTy(ty) + liftedText(e, result, "  "); }, 0);
    return {result, {}};
  }
  // For a target that is neither wire nor bundle nothing is wrapped; the types must already agree,
  // apart from the sizes that typesFun2 ignores.
  if (TypeDefs::typesFun2(ty, *eTy)) return {e, {}};
  orvo::fatal("PANIC: bundle_up_generic: cannot lift expression '" + printed(env, e) + "' from type " + showTy(*eTy) +
              " to type " + showTy(ty));
}

Lifted bundle_up_expression(const Typing::TEnv& env, const std::optional<TypeP>& mty, const ExpP& e) {
  std::optional<TypeP> eTy = getAType(e);
  if (mty) {
    if (!eTy) orvo::fatal(std::string(kExp) + "no type annotation for ConstrE: " + ShowAnnot::ashow(e));
    // Comes before compoundMessage, so an application or a let that already has the wanted type is
    // returned and not stopped.
    if (TypeDefs::typesFun2(*mty, *eTy)) return {e, {}};
    if (isLiteralKind(e)) return bundle_up_generic(env, *mty, e);
  }
  if (const char* message = compoundMessage(e)) orvo::fatal(std::string(kExp) + message);
  if (const auto* id = as<IdE>(e)) {
    if (!eTy) orvo::fatal(std::string(kExp) + "IdE: no type annotation for IdE '" + id->name + "'");
    if (!mty) return {e, {}};
    // Not wrapped: the name goes back unchanged together with the type wanted for it, and acting
    // on that pair is left to the caller.
    if (id->name.starts_with("?f")) return {e, {{id->name, *mty}}};
    return bundle_up_generic(env, *mty, e);
  }
  // Reached only without a target type, since a literal with one has returned above.
  if (isLiteralKind(e)) return {e, {}};
  if (is<NoMatchE, WildE, UndefE>(e)) {
    if (!eTy) orvo::fatal(std::string(kExp) + "no type annotation for ConstrE: " + ShowAnnot::ashow(e));
    // The new constructor keeps the annotations, so bundle_up_generic finds its type, and its
    // ?NOVAL name makes isNoValueExp recognise it there.
    ExpP noValue = mkExp(ConstrE{name("?NOVAL", *eTy), {}}, e->annots);
    orvo::alwaysTrace("##_$ bundle_up_expression " + ShowAnnot::ashow(e) +
                (mty ? " of forced type : " + showTy(*mty) : std::string(" UNKNOWN TYPE")));
    if (!mty) return {noValue, {}};
    return bundle_up_generic(env, *mty, noValue);
  }
  if (const auto* c = as<ConstrE>(e)) return mty ? constrTo(env, *mty, e, *c) : Lifted{e, {}};
  // A tuple without a target type is not caught here but ends in attemptFailed, like every form
  // not handled above.
  if (is<TupleE>(e) && mty) orvo::fatal(std::string(kExp) + "hit TupleE; these have to be dealt with in boxify!!");
  attemptFailed(env, mty, e);
}

}  // namespace TraMonad
