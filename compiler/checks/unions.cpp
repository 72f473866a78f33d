/*
 * Turns unions into constructor declarations and checks what the unions declare. checkunions takes
 * each union in turn, collects its parameters with dupnames, then adds its constructor names to
 * one growing set and sends every argument type through checkconstrarg, which descends into nested
 * types. The set spans all unions, so a constructor name may occur only once among them.
 */
#include "checks/unions.h"

#include <set>

#include "backend/operation_boxes.h"
#include "checks/decl_finder.h"
#include "checks/messages.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

const UnionD& unionOf(const DeclP& d, const char* op) {
  const auto* u = as<UnionD>(d);
  if (!u) orvo::fatal(std::string("PANIC: ") + op + ": not a union declaration: " + ShowAnnot::show(d));
  return *u;
}

// Holds references only, so the finder, name and parameter set must live as long as the checks of
// that union.
struct UnionScope {
  const DeclFinder& unions;
  const std::string& name;
  const std::set<std::string>& params;
};

void checkconstrarg(const UnionScope& u, std::string& errs, const TypeP& t) {
  std::visit(orvo::overloaded{
                 [&](const VarT& x) {
                   if (!u.params.count(x.name)) errs += notDeclaredMsg("{-VarT-} " + u.name, x.name);
                 },
                 [&](const ConT& x) {
                   // A declared union takes precedence over a type parameter of the same name. For
                   // a union with two parameters, one argument is reported as "few" and three as
                   // "many".
                   if (const auto* def = as<UnionD>(u.unions.funfind(x.name))) {
                     size_t k = x.args.size(), p = def->params.size();
                     if (k != p) errs += argCountMsg(u.name, k > p ? "many" : "few", ShowAnnot::show(t));
                   } else if (u.params.count(x.name)) {
                     // A parameter stands for a whole type, so any argument given to it is too
                     // many.
                     if (!x.args.empty()) errs += argCountMsg(u.name, "many", x.name);
                   } else {
                     errs += notDeclaredMsg("{-UNIOND-} " + u.name, x.name);
                   }
                   // Arguments are checked even when the type name itself was reported.
                   for (const TypeP& a : x.args) checkconstrarg(u, errs, a);
                 },
                 [&](const ListT& x) { checkconstrarg(u, errs, x.element); },
                 [&](const TupleT& x) {
                   for (const TypeP& c : x.components) checkconstrarg(u, errs, c);
                 },
                 [&](const VectorT& x) { checkconstrarg(u, errs, x.element); },
                 [&](const FunT&) { orvo::fatal("checkconstrarg: " + ShowAnnot::show(t)); },
                 [&](const MacroVectorT&) { orvo::fatal("checkconstrarg: " + ShowAnnot::show(t)); },
                 [](const auto&) {},
             },
             t->v);
}

// The distinct parameters; each repeat reported.
std::set<std::string> dupnames(const UnionD& u, std::string& errs) {
  // The set drops repeats, whereas argument counts go by params.size(): the parameters a, a are
  // one name here but ask for two arguments.
  std::set<std::string> seen;
  for (const std::string& p : u.params)
    if (!seen.insert(p).second) errs += declaredAlreadyMsg("{-already-}" + u.name, p);
  return seen;
}

}  // namespace

Decls uniontodecl(const Decls& unions) {
  Decls out;
  // A constructor C with two argument types becomes C a0 a1; one without any gets empty args, the
  // form fixexp tests for in a nullary constructor.
  for (const DeclP& d : unions)
    for (const Constr& c : unionOf(d, "uniontodecl").constrs)
      out.push_back(mkDecl(ConstrD{c.name, argVars(c.args.size())}));
  return out;
}

NameSet checkunions(const Decls& searched, NameSet declared, std::string& errs, const Decls& unions) {
  // The finder is set up before the loop, so an argument type may name a union that comes later,
  // as long as it is in searched.
  DeclFinder finder(searched);
  GrowingNameSet seen(std::move(declared));
  for (const DeclP& d : unions) {
    const UnionD& u = unionOf(d, "checkunions");
    std::set<std::string> params = dupnames(u, errs);
    UnionScope scope{finder, u.name, params};
    for (const Constr& c : u.constrs) {
      if (!seen.add(c.name)) errs += declaredAlreadyMsg("{-already-}" + u.name, c.name);
      for (const TypeP& t : c.args) checkconstrarg(scope, errs, t);
    }
  }
  return std::move(seen).done();
}

}  // namespace AbsSyn
