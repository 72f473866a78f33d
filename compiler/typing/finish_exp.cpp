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
  if (oneOf(ap.name, {"vecmap", "vecdef", "vecfoldr", "update", "[]", ":"})) return;
  if (oneOf(ap.name, {"@", "length", "++"})) {
    if (ap.args.empty()) return;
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

int typeDefectLevel(const TypeP& t) {
  if (TypeDefs::asTvar(t)) return 2;
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t))
    return std::max(typeDefectLevel(a->domain), typeDefectLevel(a->range));
  const TypeDefs::Tcon& c = *TypeDefs::asTcon(t);
  int level = 0;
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
  // with it, leaves take it as they are.
  const Annots annots = withAnnot(e->annots, AType{applyCurrentSubst(m, t0)});
  auto fin = [&](const ExpP& x) { return finishExpTypes(m, x); };
  auto all = [&](const Exps& xs) {
    Exps out;
    for (const ExpP& x : xs) out.push_back(fin(x));
    return out;
  };
  return std::visit(orvo::overloaded{
                        [&](const ApE& x) {
                          ApE y{x.name, all(x.args)};
                          ExpP r = mkExp(y, annots);
                          checkApplication(m, r, y);
                          return r;
                        },
                        [&](const TupleE& x) { return mkExp(TupleE{all(x.components)}, annots); },
                        [&](const VectorE& x) { return mkExp(VectorE{all(x.elements)}, annots); },
                        [&](const BrackE& x) { return mkExp(BrackE{fin(x.inner)}, annots); },
                        [&](const ProfileE& x) { return mkExp(ProfileE{fin(x.exp)}, annots); },
                        [&](const VerifyE& x) { return mkExp(VerifyE{fin(x.exp)}, annots); },
                        [&](const CoerceE& x) {
                          return mkExp(CoerceE{fin(x.exp), x.target}, annots);
                        },
                        [&](const TypeE& x) {
                          return mkExp(TypeE{fin(x.exp), x.type}, annots);
                        },
                        [&](const IfE& x) {
                          return mkExp(IfE{fin(x.cond), fin(x.then_), fin(x.else_)}, annots);
                        },
                        [&](const CaseE& x) {
                          ExpP scrutinee = fin(x.scrutinee);
                          Matches rules;
                          for (const Match& r : x.rules) rules.emplace_back(r.first, fin(r.second));
                          return mkExp(CaseE{scrutinee, std::move(rules)}, annots);
                        },
                        [&](const LetE& x) {
                          ExpP body = fin(x.body);
                          Decls decls;
                          for (const DeclP& d : x.decls) decls.push_back(tcDecl(m, d));
                          return mkExp(LetE{std::move(decls), body}, annots);
                        },
                        [&](const RaiseE& x) {
                          return mkExp(RaiseE{x.exn, fin(x.arg)}, annots);
                        },
                        [&](const TraceE& x) {
                          return mkExp(TraceE{fin(x.first), fin(x.second)}, annots);
                        },
                        [&](const WithinE& x) {
                          return mkExp(WithinE{fin(x.exp), fin(x.bound), x.exn}, annots);
                        },
                        [&](const auto&) { return annotas(e, annots); },
                    },
                    e->v);
}

}  // namespace Typing
