/*
 * Walks patterns to collect the variables they bind, and looks up names and exceptions in the sets
 * of a scope. checkpatt and checkpatts call each other down the tree and hand each variable to
 * bindvar, which fills the caller's Bound. Findings are appended to the shared errs string and the
 * walk goes on; a form that cannot be a pattern stops it.
 */
#include "checks/patterns.h"

#include <set>

#include "checks/messages.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"

namespace AbsSyn {

const Names& builtinnames() {
  // clang-format off
  static const Names names = {
      "not", "hd", "tl", "min", "max", "sin", "cos", "tan", "asin", "acos",
      "atan", "exp", "sqrt", "ln", "log10", "sinh", "cosh", "tanh", "atan2", "length",
      "update", "vecmap", "vecdef", "vecmake", "vecfoldr", "unsafeUpdate", "unsafeAssignment", "rotl", "rotr", "lshl",
      "lshr", "ashl", "ashr", "bittest", "bitset", "bitclr", "bitxor", "write"};
  // clang-format on
  return names;
}

// The set is built once, on the first call, from the ordered list, so a name added to that list is
// found here as well.
bool isBuiltinName(const std::string& name) {
  static const std::set<std::string> set(builtinnames().begin(), builtinnames().end());
  return set.count(name) != 0;
}

const Decls& builtinexns() {
  static const Decls exns = [] {
    Decls ds;
    for (const char* n :
         {"Div0", "Overflow", "Underflow", "OutOfBounds", "HeapOverflow", "StackOverflow", "Timeout", "EndOfFile"})
      ds.push_back(mkDecl(ExnD{n, mkType(TupleT{})}));
    return ds;
  }();
  return exns;
}

// A repeated name leaves bound as it was, so order holds each variable once: the pattern (x, y, x)
// gives the order x, y and one message.
void bindvar(const std::string& ctx, Bound& bound, std::string& errs, const std::string& name) {
  if (has(bound.names, name)) {
    errs += declaredAlreadyMsg(ctx, name);
    return;
  }
  bound.order.push_back(name);
  bound.names = with(bound.names, name);
}

void checkpatts(const PatternScope& at, Bound& bound, std::string& errs, const Exps& ps) {
  for (const ExpP& p : ps) checkpatt(at, bound, errs, p);
}

void checkpatt(const PatternScope& at, Bound& bound, std::string& errs, const ExpP& p) {
  if (isLiteralE(p)) return;
  std::visit(orvo::overloaded{
                 [&](const IdE& x) { bindvar(at.ctx, bound, errs, x.name); },
                 [&](const AsE& x) {
                   // The inner pattern goes first, so its variables precede the alias in order,
                   // and when the alias repeats one of them the message comes from binding the
                   // alias.
                   checkpatt(at, bound, errs, x.pattern);
                   bindvar(at.ctx, bound, errs, x.name);
                 },
                 [&](const TupleE& x) { checkpatts(at, bound, errs, x.components); },
                 [&](const VectorE& x) { checkpatts(at, bound, errs, x.elements); },
                 [&](const ConstrE& x) { checkpatts(at, bound, errs, x.args); },
                 [&](const ApE& x) {
                   // The empty list passes only without arguments; "[]" applied to something goes
                   // on to the message below.
                   if (x.name == "[]" && x.args.empty()) return;
                   if (x.name != ":") {
                     bool known = has(at.scope, x.name) || isBuiltinName(x.name);
                     errs += known ? notConstructorMsg(at.ctx, x.name) : notDeclaredMsg(at.ctx, x.name);
                   }
                   // The arguments are walked even after a message, so their variables are still
                   // bound and do not turn up again as undeclared in the body.
                   checkpatts(at, bound, errs, x.args);
                 },
                 [](const WildE&) {},
                 [](const NoMatchE&) {},
                 [](const ConsumeE&) {},
                 [&](const auto&) { orvo::fatal("checkpatt: " + ShowAnnot::ashow(p)); },
             },
             p->v);
}

void checkdeclared(const std::string& ctx, const NameSet& scope, std::string& errs, const std::string& name) {
  if (!has(scope, name) && !isBuiltinName(name)) errs += notDeclaredMsg(ctx, name);
}

void checkexn(const NameSet& exns, const std::string& ctx, std::string& errs, const std::string& name) {
  if (!has(exns, name)) errs += notDeclaredMsg(ctx, "exception " + name);
}

// Only the exception name of each handler is checked here; its two expressions are not looked at.
void checkexns(const NameSet& exns, const std::string& ctx, std::string& errs, const std::vector<Handler>& handlers) {
  for (const Handler& h : handlers) checkexn(exns, ctx, errs, std::get<0>(h));
}

}  // namespace AbsSyn
