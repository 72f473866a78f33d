#include "typing/unify.h"

#include <iostream>

#include "syntax/literal_size.h"
#include "syntax/rc.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "typing/bindings.h"
#include "typing/few_vars.h"
#include "typing/location.h"

namespace Typing {

using namespace TypeDefs;

namespace {

// unify substitutes both types before solving; match only the first, and
// never binds a variable of the second type to a non-variable.
enum class Mode { Unify, Match };

void solve(TcM& m, Mode mode, const TypeP& a, const TypeP& b);

void step(TcM& m, Mode mode, const TypeP& t1, const TypeP& t2) {
  TypeP a = resolvedType(m, t1);
  TypeP b = mode == Mode::Unify ? resolvedType(m, t2) : t2;
  solve(m, mode, a, b);
}

// Tvar v against b: two variables bind the greater name to the smaller. In
// a match, b is the second type as given.
void bindVar(TcM& m, Mode mode, const TName& v, const TypeP& b) {
  const bool asGiven = mode == Mode::Match;
  if (const Tvar* w = asTvar(b)) {
    if (w->name == v) return;
    if (w->name < v)
      bindType(m, v, b, asGiven);
    else
      bindType(m, w->name, mkTvar(v));
    return;
  }
  if (namesVar(m, v, b)) tcThrow(TcError{ErrOccurs{v, b}});
  bindType(m, v, b, asGiven);
}

[[noreturn]] void mismatch(const std::string& suffix, const TypeP& a, const TypeP& b) {
  tcThrow(TcError{ErrUnify{showLocation() + suffix, a, b}});
}

bool isSizedBaseTag(TagKind k) {
  return k == TagKind::Tfloat || k == TagKind::Tint || k == TagKind::Tnat || k == TagKind::Tstring ||
         k == TagKind::Tword;
}

const Tvar* openSize(const TypeP& t) {
  const Tvar* v = asTvar(t);
  return v && literalSizeBits(v->name) ? v : nullptr;
}

// Two types of one sized base kind: sizes are never compared, but a
// literal's open size takes the size it meets. Of two open sizes the wider
// stays, so that it holds both values; match binds only those of its first
// type.
void meetSizes(TcM& m, Mode mode, const Tcon& ca, const Tcon& cb) {
  if (ca.args.size() != 1 || cb.args.size() != 1) return;
  const TypeP &x = ca.args[0], &y = cb.args[0];
  const Tvar* openX = openSize(x);
  const Tvar* openY = mode == Mode::Unify ? openSize(y) : nullptr;
  if (openX && openY) {
    if (openX->name == openY->name) return;
    if (*literalSizeBits(openX->name) < *literalSizeBits(openY->name)) return bindType(m, openX->name, y);
    return bindType(m, openY->name, x);
  }
  if (openY) return bindType(m, openY->name, x);
  if (openX && asTcon(y)) bindType(m, openX->name, y, mode == Mode::Match);
}

void solveTcon(TcM& m, Mode mode, const TypeP& a, const Tcon& ca, const TypeP& b, const Tcon& cb) {
  const TagKind ka = ca.tag.kind, kb = cb.tag.kind;
  if (isSizedBaseTag(ka) && kb == ka) return meetSizes(m, mode, ca, cb);
  if (ka == TagKind::Tsize && kb == TagKind::Tsize) {
    if (ca.tag.size != cb.tag.size)
      std::cerr << "-- WARNING: ignoring mis-matching sizes in " << (mode == Mode::Unify ? "unify" : "match") << " '"
                << showTypeCon(a) << "' vs '" << showTypeCon(b) << "'\n";
    return;
  }
  if (!(ca.tag == cb.tag) || ca.args.size() != cb.args.size())
    mismatch(mode == Mode::Unify ? " mismatching constructor names or arg-list lengths"
                                 : " mismatching constructor names or arg-list lengths (in a match)",
             a, b);
  for (size_t i = 0; i < ca.args.size(); ++i) step(m, mode, ca.args[i], cb.args[i]);
}

void solve(TcM& m, Mode mode, const TypeP& a, const TypeP& b) {
  if (const Tvar* v = asTvar(a)) return bindVar(m, mode, v->name, b);
  if (const Tvar* w = asTvar(b)) {
    if (mode == Mode::Match) mismatch("", a, b);
    return bindVar(m, mode, w->name, a);
  }
  const Tarrow* fa = asTarrow(a);
  const Tarrow* fb = asTarrow(b);
  if (fa && fb) {
    // unify solves the domains as they are; match substitutes them again.
    if (mode == Mode::Unify)
      solve(m, mode, fa->domain, fb->domain);
    else
      step(m, mode, fa->domain, fb->domain);
    return step(m, mode, fa->range, fb->range);
  }
  if (fa || fb) mismatch("", a, b);
  solveTcon(m, mode, a, *asTcon(a), b, *asTcon(b));
}

}  // namespace

void unify(TcM& m, const TypeP& t1, const TypeP& t2) { step(m, Mode::Unify, t1, t2); }

void unifyList(TcM& m, const std::vector<TypeP>& types) {
  for (size_t i = 0; i + 1 < types.size(); ++i) unify(m, types[i], types[i + 1]);
}

void match(TcM& m, const TypeP& t1, const TypeP& t2) { step(m, Mode::Match, t1, t2); }

TypeP applyCurrentSubst(TcM& m, const TypeP& t) { return resolvedType(m, t); }

}  // namespace Typing
