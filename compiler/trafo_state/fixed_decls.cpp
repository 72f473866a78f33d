/*
 * Builds the declarations that do not depend on recorded types. The unit unions are a constant
 * list. For exceptions, RaisedExns walks the declarations and keeps the first use of each
 * constructor of type ?excns, exnArgs finds its argument types, and raiseDecls makes the union,
 * the signature and the function from them.
 */
#include "trafo_state/fixed_decls.h"

#include <set>
#include <string>
#include <vector>

#include "printer/source_types.h"
#include "syntax/annotations.h"
#include "syntax/traversal.h"
#include "syntax/type_ops.h"
#include "typing/global_decls.h"

namespace TraMonad {

using namespace AbsSyn;

namespace {

DeclP unitUnion(const char* type, const char* constr) { return mkDecl(UnionD{type, {}, {Constr{constr, {}}}}); }

bool isExcnsTy(const std::optional<TypeDefs::TypeP>& t) {
  // An expression without a type, or one whose type is no constructor type, does not count as an
  // exception.
  const TypeDefs::Tcon* c = t ? TypeDefs::asTcon(*t) : nullptr;
  return c && c->tag.kind == TypeDefs::TagKind::Tdata && c->tag.name == "?excns";
}

// The raised exceptions, first appearance first.
class RaisedExns {
 public:
  void decl(const DeclP& d) {
    AbsSyn::forEachChild(d, orvo::overloaded{[&](const ExpP& e) { exp(e); }, [&](const DeclP& x) { decl(x); }});
  }
  void exp(const ExpP& e) {
    // The insert stands last so that only constructors of type ?excns enter seen_. The first use
    // supplies the arguments; later uses of the same name are ignored.
    if (const auto* c = as<ConstrE>(e); c && isExcnsTy(getAType(e)) && seen_.insert(c->constr).second)
      raised.push_back({c->constr, c->args});
    AbsSyn::forEachChild(e, orvo::overloaded{[&](const ExpP& x) { exp(x); }, [&](const DeclP& x) { decl(x); }});
  }

  std::vector<std::pair<std::string, Exps>> raised;

 private:
  std::set<std::string> seen_;
};

// The argument of an exception as te or the builtin types type it, else as
// the raise's argument carries it.
std::vector<AbsSyn::TypeP> exnArgs(const std::string& exn, const Exps& args, const Typing::TEnv& te,
                                   const Typing::TEnv& builtins) {
  const Typing::TypeScheme* s = te.find(exn);
  if (!s) s = builtins.find(exn);
  // A known exception gets exactly one argument type, whatever the raise passes. Otherwise there
  // is one type per typed argument; untyped ones are left out, and no arguments give a constructor
  // without any.
  if (s) return {TrafosAux::type2atype(s->type)};
  std::vector<AbsSyn::TypeP> out;
  for (const ExpP& a : args)
    if (std::optional<TypeDefs::TypeP> t = getAType(a)) out.push_back(TrafosAux::type2atype(*t));
  return out;
}

}  // namespace

const Decls& unitDecls() {
  // Built on the first call and shared by later ones, so a caller that wants to extend the list
  // has to copy it.
  static const Decls units{unitUnion("?uunit", "?Unit"), unitUnion("?tuple0", "?T0"), unitUnion("?bundle0", "?B0")};
  return units;
}

Decls raiseDecls(const Decls& decls, const Typing::TEnv& te) {
  RaisedExns found;
  for (const DeclP& d : decls) found.decl(d);
  if (found.raised.empty()) return {};
  Typing::TEnv builtins = Typing::builtinTypeEnv(false);
  std::vector<Constr> constrs;
  for (const auto& [exn, args] : found.raised) constrs.push_back(Constr{exn, exnArgs(exn, args, te, builtins)});
  TypeDefs::TypeP excns = TypeDefs::mkTcon(TypeDefs::mkTdata("?excns"));
  // The same typed node serves as parameter and as body, which makes raiseException an identity on
  // ?excns.
  ExpP e = mkExp(IdE{"e"}, setAType(Annots(), excns));
  return {mkDecl(UnionD{"?excns", {}, std::move(constrs)}),
          mkDecl(FunTypeD{"raiseException", TrafosAux::type2atype(TypeDefs::mkTarrow(excns, excns))}),
          mkDecl(FunD{"raiseException", {e}, e})};
}

}  // namespace TraMonad
