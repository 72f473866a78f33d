/*
 * Brings the types stored in a checked declaration up to the current substitution and returns the
 * result as a new tree where parts are rewritten. tcDecl picks the work by kind and hands
 * expressions to finishExpTypes, which comes back to tcDecl for the declarations of a let, as
 * finishBody does for those of a box body. The substitution must already hold the bindings wanted,
 * since what is written is what it gives at the time of the call.
 */
#include "syntax/annotations.h"
#include "typing/finish_types.h"
#include "typing/type_of.h"
#include "typing/unify.h"

namespace Typing {

using namespace AbsSyn;

namespace {

bool hasAnnotationSet(const DeclP& d) {
  return std::visit(
      [](const auto& x) {
        // Decided at compile time for each kind of node. Because x has a dependent type, a missing
        // member makes this false instead of an error.
        return requires { x.annots; };
      },
      d->v);
}

template <class B>
B finishBody(TcM& m, const B& b) {
  B out = b;
  // The patterns of rules and handlers stay as they are; element 2 of a handler is its expression.
  for (Match& r : out.rules) r.second = finishExpTypes(m, r.second);
  for (Handler& h : out.handlers) std::get<2>(h) = finishExpTypes(m, std::get<2>(h));
  for (DeclP& d : out.decls) d = tcDecl(m, d);
  return out;
}

Links finishLinks(TcM& m, const Links& ls) {
  Links out;
  for (const Link& l : ls) out.push_back(finishLink(m, l));
  return out;
}

}  // namespace

DeclP tcDecl(TcM& m, const DeclP& d) {
  // Kinds without an annotation set have no place for a type, so neither typeOf nor setAType is
  // called on them.
  const DeclP d1 = hasAnnotationSet(d) ? setAType(d, applyCurrentSubst(m, typeOf(d))) : d;
  return std::visit(orvo::overloaded{
                        [&](const BoxD& x) {
                          // For this kind of body just the type of the box itself is renewed; the
                          // body is returned unchanged.
                          if (std::holds_alternative<RFairB>(*x.body)) return d1;
                          BoxD y = x;
                          y.body = std::visit(orvo::overloaded{
                                                  [](const RFairB& b) -> Body { return b; },
                                                  [&](const auto& b) -> Body { return finishBody(m, b); },
                                              },
                                              *x.body);
                          return mkDecl(std::move(y));
                        },
                        [&](const ExprD& x) { return mkDecl(ExprD{finishExpTypes(m, x.exp)}); },
                        [&](const FunD& x) {
                          return mkDecl(FunD{x.name, x.params, finishExpTypes(m, x.body)});
                        },
                        [&](const WireD& x) {
                          Links inputs = finishLinks(m, x.inputs);
                          return mkDecl(WireD{x.box, std::move(inputs), finishLinks(m, x.outputs)});
                        },
                        [&](const MFunD& x) {
                          MFunD y = x;
                          // The patterns too: a recursive group's clauses are typed
                          // before its members' calls bind their nested types.
                          for (Clause& c : y.clauses) {
                            c.second = finishExpTypes(m, c.second);
                            for (ExpP& p : c.first) p = finishExpTypes(m, p);
                          }
                          return mkDecl(std::move(y));
                        },
                        [&](const FunD0& x) {
                          return mkDecl(FunD0{x.name, finishExpTypes(m, x.body)});
                        },
                        [&](const auto&) { return d1; },
                    },
                    d1->v);
}

Link finishLink(TcM& m, const Link& l) {
  // The type is read from the link as it came in and set last, on the copy whose properties have
  // been rewritten.
  const TypeDefs::TypeP t = applyCurrentSubst(m, typeOf(l));
  Link out = std::visit(
      [&](auto x) -> Link {
        for (LinkProp& p : x.props) p = finishLinkProp(m, p);
        return x;
      },
      l);
  return setAType(out, t);
}

LinkProp finishLinkProp(TcM& m, const LinkProp& p) {
  // An initial value is the one property rewritten here; the others pass through.
  if (const auto* i = std::get_if<LPInitial>(&p)) return LPInitial{finishExpTypes(m, i->value)};
  return p;
}

}  // namespace Typing
