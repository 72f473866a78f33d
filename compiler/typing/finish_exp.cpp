/*
 * Rewrites an expression from the leaves up so that its nodes carry their types under the current
 * substitution, sharing subtrees in which nothing changed. finishExpTypes does the walk and passes
 * local declarations to tcDecl, which calls it again for the expressions inside them. On the way,
 * finished applications of certain built-in operations are graded by typeDefectLevel, and those
 * with open types are reported as trace text; this has no effect on the tree returned.
 */
#include <algorithm>
#include <string_view>

#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/subst.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"
#include "typing/finish_types.h"
#include "typing/type_of.h"
#include "typing/under_subst.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;
using TypeDefs::TagKind;
using TypeDefs::TypeP;

namespace {

bool oneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Argument types to the result under the saved substitution.
TypeP checkedFunType(TcM& m, const Exps& args, const TypeP& result) {
  // Argument types are taken as annotated, which is enough because the caller passes arguments
  // that are already finished; the substitution is applied to the result alone.
  std::vector<TypeP> argTypes;
  for (const ExpP& a : args) argTypes.push_back(typeOf(a));
  return TypeDefs::mkTarrow(TypeDefs::mkTcon(TagKind::Ttuple, std::move(argTypes)),
                            TypeDefs::applySubst(tcGetField3(m), result));
}

// Reports an application whose operand types are still open; the
// application itself is never changed.
void checkApplication(TcM& m, const ExpP& r, const ApE& ap) {
  const TypeP result = typeOf(r);
  int level;
  // These operations are left out of the check, whatever their types.
  if (oneOf(ap.name, {"vecmap", "vecdef", "vecfoldr", "update", "[]", ":"})) return;
  if (oneOf(ap.name, {"@", "length", "++"})) {
    if (ap.args.empty()) return;
    // For these three the first operand alone decides; a variable left in another operand or in
    // the result is not reported.
    level = typeDefectLevel(typeOf(ap.args.front()));
  } else if (ap.args.size() == 2 && (isBuiltinOp(ap.name) || ap.name == "min" || ap.name == "max")) {
    level = typeDefectLevel(checkedFunType(m, ap.args, result));
  } else {
    return;
  }
  if (level == 0) return;
  orvo::debugTrace(
      [&] {
        return getALex(r) + (level == 1 ? "-- WARNING: poorly sized, " : "-- ERROR: poorly typed, ") + " ApE  " +
               ap.name + "::" + TypeDefs::tyText(checkedFunType(m, ap.args, result));
      },
      0);
}

}  // namespace

// Grades how open a type is: 0 for no variables, 1 when the only open parts are vector sizes, 2
// when a variable stands anywhere else. The worst part decides, so a function from a level 1 type
// to a bare variable is 2.
int typeDefectLevel(const TypeP& t) {
  if (TypeDefs::asTvar(t)) return 2;
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t))
    return std::max(typeDefectLevel(a->domain), typeDefectLevel(a->range));
  // A type is a variable, an arrow or a constructor, and the first two have returned above, so the
  // pointer is not null here.
  const TypeDefs::Tcon& c = *TypeDefs::asTcon(t);
  int level = 0;
  // The first argument of a vector is its size. A variable there counts 1 and is not descended
  // into, where it would count 2: an open size over a plain constructor gives max(1, 0) = 1, over
  // an open element type max(1, 2) = 2.
  if (c.tag.kind == TagKind::Tvector && c.args.size() == 2 && TypeDefs::asTvar(c.args[0]))
    return std::max(1, typeDefectLevel(c.args[1]));
  for (const TypeP& a : c.args) level = std::max(level, typeDefectLevel(a));
  return level;
}

ExpP finishExpTypes(TcM& m, const ExpP& e) {
  const TypeP t0 = typeOf(e);
  orvo::debugTrace(
      [&] { return "WARNING: applying 'typeof' to expression '" + ShowAnnot::ashow(e) + "': " + TypeDefs::tyText(t0); },
      0);
  // The node's set with its type brought up; composite nodes are rebuilt
  // with it, leaves take it as they are. A node whose type and sub-nodes
  // all stay is kept itself.
  const TypeP now = applyCurrentSubst(m, t0);
  // An unchanged type is not enough to keep the node: its annotation must also stand first in the
  // list, otherwise the set is rebuilt.
  bool changed = !(now.same(t0) && typeStandsFirst(e->annots.list()));
  // Settled before the sub-nodes are visited. If just a sub-node changes later, the node is
  // rebuilt with its original annotations.
  const Annots annots = changed ? withAnnot(e->annots, AType{now}) : e->annots;
  // Sets changed as a side effect, so a sub-expression finished without going through fin or all
  // would have its change missed, and make could return the old node.
  auto fin = [&](const ExpP& x) {
    ExpP y = finishExpTypes(m, x);
    changed = changed || !y.same(x);
    return y;
  };
  auto all = [&](const Exps& xs) {
    Exps out;
    out.reserve(xs.size());
    for (const ExpP& x : xs) out.push_back(fin(x));
    return out;
  };
  // Called once the sub-nodes are finished.
  auto make = [&](ExpNode n) { return changed ? mkExp(std::move(n), annots) : e; };
  return std::visit(orvo::overloaded{
                        [&](const ApE& x) {
                          // Kept in a variable because the check needs the finished arguments
                          // after the node has been made.
                          ApE y{x.name, all(x.args)};
                          ExpP r = make(y);
                          checkApplication(m, r, y);
                          return r;
                        },
                        [&](const TupleE& x) { return make(TupleE{all(x.components)}); },
                        [&](const VectorE& x) { return make(VectorE{all(x.elements)}); },
                        [&](const BrackE& x) { return make(BrackE{fin(x.inner)}); },
                        [&](const ProfileE& x) { return make(ProfileE{fin(x.exp)}); },
                        [&](const VerifyE& x) { return make(VerifyE{fin(x.exp)}); },
                        [&](const CoerceE& x) { return make(CoerceE{fin(x.exp), x.target}); },
                        [&](const TypeE& x) { return make(TypeE{fin(x.exp), x.type}); },
                        [&](const IfE& x) { return make(IfE{fin(x.cond), fin(x.then_), fin(x.else_)}); },
                        [&](const CaseE& x) {
                          ExpP scrutinee = fin(x.scrutinee);
                          Matches rules;
                          rules.reserve(x.rules.size());
                          // Patterns are carried over untouched; the right-hand sides are
                          // finished.
                          for (const Match& r : x.rules) rules.emplace_back(r.first, fin(r.second));
                          return make(CaseE{scrutinee, std::move(rules)});
                        },
                        [&](const LetE& x) {
                          ExpP body = fin(x.body);
                          Decls decls;
                          decls.reserve(x.decls.size());
                          for (const DeclP& d : x.decls) {
                            decls.push_back(tcDecl(m, d));
                            // Declarations go through tcDecl and not through fin, so their changes
                            // have to be recorded here by hand.
                            changed = changed || !decls.back().same(d);
                          }
                          return make(LetE{std::move(decls), body});
                        },
                        [&](const RaiseE& x) { return make(RaiseE{x.exn, fin(x.arg)}); },
                        [&](const TraceE& x) { return make(TraceE{fin(x.first), fin(x.second)}); },
                        [&](const WithinE& x) { return make(WithinE{fin(x.exp), fin(x.bound), x.exn}); },
                        [&](const auto&) { return changed ? annotas(e, annots) : e; },
                    },
                    e->v);
}

}  // namespace Typing
