/*
 * Patterns are typed by pushing an expected type downwards: hm_pat unifies the type it is given
 * with the shape of the node at hand and hands the component types to the sub-patterns, until
 * names enter the type environment. Constructor patterns get their component types from hm_patt,
 * which instantiates the signature entry stored under "#" plus the constructor's name. For a case,
 * tcCaseAltsOf runs each pattern before its body in one scope, so that the body sees the bindings,
 * and brings the checked alternatives under the substitution once all bodies agree on a type.
 */
#include "typing/hm_pat.h"

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "typing/location.h"
#include "typing/tc.h"
#include "typing/tc_rules.h"
#include "typing/type_of.h"
#include "typing/under_subst.h"
#include "typing/unify.h"
#include "typing/vector_sizes.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TagKind;
using TypeDefs::TypeP;

namespace {

// The tuple of a constructor's signature: its result type, then its argument
// types; at least (or, with exactly, just) the result.
const std::vector<TypeP>& signatureOf(const TypeP& s, const std::string& key, bool exactlyOne) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(s);
  // The callers read element 0 without looking, so an empty tuple has to stop here.
  if (!c || c->tag.kind != TagKind::Ttuple || c->args.empty() || (exactlyOne && c->args.size() != 1))
    orvo::fatal("PANIC: hm_pat: malformed constructor signature " + TypeDefs::tyText(s) + " of " +
                orvo::showString(key));
  return c->args;
}

void constructorPattern(TcM& m, const ApE& ap, const TypeP& t) {
  std::string key = "#" + ap.name;
  orvo::debugTrace([&] { return ".. tc_lookup for hm_pat on ApE " + orvo::showString(key); }, 0);
  TypeP s = hm_patt(m, key);
  const std::vector<TypeP>& sig = signatureOf(s, key, false);
  // The result type comes first, so that what is known of the scrutinee reaches the argument types
  // before the sub-patterns are typed. For a signature (T a, a, Int) against T Bool, a becomes
  // Bool, then argument 0 meets element 1 and argument 1 meets element 2.
  unify(m, sig[0], t);
  for (size_t i = 0; i < ap.args.size() && i + 1 < sig.size(); ++i) hm_pat(m, ap.args[i], sig[i + 1]);
}

void identifierPattern(TcM& m, const std::string& x, const TypeP& t) {
  std::optional<GlobalKind> kind = tcQuery2(m, x);
  orvo::debugTrace([&] { return ".. tc_lookup for hm_pat on " + x; }, 0);
  // A name that is a constructor is matched, not bound, and must take no arguments, as a plain
  // name has nowhere to hold their patterns.
  if (const GlCons* c = kind ? std::get_if<GlCons>(&*kind) : nullptr) {
    if (c->arity != 0) orvo::fatal("partial app of constr " + orvo::showString(x));
    std::string key = "#" + x;
    unify(m, signatureOf(hm_patt(m, key), key, true)[0], t);
    return;
  }
  tcExtendTypeEnv(m, x, TypeScheme{{}, t});
  orvo::debugTrace([&] { return "..  adding binding for var " + orvo::showString(x) + " -> " + TypeDefs::tyText(t); },
                   0);
  // The identifier rule in tc asks the global environment for a name's kind, so an outer entry
  // left in place would be taken for that of the variable.
  tcSetField5(m, x);
}

}  // namespace

TypeP hm_patt(TcM& m, const std::string& name) {
  std::optional<TypeScheme> scheme = tcLookupMaybe(m, name);
  if (!scheme) tcThrow(TcError{ErrUnknown{showLocation(), name}});
  // Without quantified variables the type itself is shared, so each use of a pattern variable
  // constrains the same type.
  if (scheme->vars.empty()) return scheme->type;
  TypeDefs::TRenaming fresh;
  fresh.reserve(scheme->vars.size());
  for (const TypeDefs::TName& v : scheme->vars) fresh.emplace_back(v, tcFreshName(m));
  // One renaming serves the whole type, so repeated variables stay equal: with a and b quantified,
  // a -> b -> a becomes a1 -> b1 -> a1, and the next use gets other names.
  return TypeDefs::applySubst2(fresh, scheme->type);
}

void hm_pat(TcM& m, const ExpP& p, const TypeP& t) {
  auto literal = [&](TagKind k) { unify(m, t, TypeDefs::mkTcon(k)); };
  std::visit(orvo::overloaded{
                 [&](const ApE& ap) { constructorPattern(m, ap, t); },
                 [&](const AsE& as) {
                   // The name goes through the identifier case with the same expected type as the
                   // pattern behind it, so both describe the whole value.
                   hm_pat(m, mkExp(IdE{as.name}, p->annots), t);
                   hm_pat(m, as.pattern, t);
                 },
                 [&](const BoolE&) { literal(TagKind::Tbool); },
                 [&](const CharE&) { literal(TagKind::Tchar); },
                 [&](const FloatE&) { literal(TagKind::Tfloat); },
                 [&](const IntE&) { literal(TagKind::Tint); },
                 [&](const NatE&) { literal(TagKind::Tnat); },
                 [&](const WordE&) { literal(TagKind::Tword); },
                 [&](const StringE&) { literal(TagKind::Tstring); },
                 [&](const TupleE& tu) {
                   std::vector<TypeP> parts;
                   // The fresh variables stand for the parts of t after the unification, which
                   // also settles the number of components before a sub-pattern binds anything.
                   for (size_t i = 0; i < tu.components.size(); ++i) parts.push_back(tcFreshTvar(m));
                   unify(m, t, TypeDefs::mkTupleTy(parts));
                   for (size_t i = 0; i < parts.size(); ++i) hm_pat(m, tu.components[i], parts[i]);
                 },
                 [&](const VectorE& v) {
                   TypeP element = tcFreshTvar(m);
                   TypeP pattern = TypeDefs::mkSizedVectorTy(static_cast<int64_t>(v.elements.size()), element);
                   // The check needs the expected type as bound so far and comes before the
                   // unification, so that differing sizes are reported as such: three element
                   // patterns ask for a vector of size 3.
                   refuseVectorSizeMismatch(pattern, applyCurrentSubst(m, t), getALex(p));
                   unify(m, t, pattern);
                   for (const ExpP& x : v.elements) hm_pat(m, x, element);
                 },
                 [&](const BrackE& b) { hm_pat(m, b.inner, t); },
                 [&](const IdE& id) { identifierPattern(m, id.name, t); },
                 [](const ConsumeE&) {},
                 [](const NoMatchE&) {},
                 [](const WildE&) {},
                 [&](const auto&) { orvo::fatal("hm_patt: no case for " + ShowAnnot::ashow(p)); },
             },
             p->v);
}

std::pair<TypeP, Matches> tcCaseAltsOf(TcM& m, const Matches& alternatives, const TypeP& scrutinee,
                                       const std::string& caseText) {
  std::vector<TypeP> types;
  Matches checked;
  for (const auto& [pattern, body] : alternatives) {
    tcTryWith(m, [&, &pattern = pattern, &body = body](TcM& m) {
      hm_pat(m, pattern, scrutinee);
      ExpP b = tc(m, body);
      types.push_back(typeOf(b));
      checked.emplace_back(pattern, b);
    });
  }
  // Checking the bodies can move the location, so a mismatch between them is placed at the first
  // body. The test for an empty list also keeps front() from being called on one.
  tcLocated(alternatives.empty() ? "??" : getALex(alternatives.front().second));
  if (alternatives.empty()) orvo::fatal("PANIC: tcCaseAlts: case without alternatives" + caseText);
  unifySizedList(m, types);
  TypeP r = applyCurrentSubst(m, types.front());
  // Taken after the bodies' types are unified, so that an earlier alternative also receives what a
  // later one has bound.
  TypeDefs::TSubst saved = tcGetField3(m);
  for (auto& [pattern, body] : checked) {
    pattern = underSubst(saved, pattern);
    body = underSubst(saved, body);
  }
  return {TypeDefs::applySubst(saved, r), std::move(checked)};
}

std::pair<TypeP, Matches> tcCaseAlts(TcM& m, const Matches& alternatives, const TypeP& scrutinee) {
  return tcCaseAltsOf(m, alternatives, scrutinee, "");
}

}  // namespace Typing
