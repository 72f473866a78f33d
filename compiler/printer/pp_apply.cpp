// Applications, marked by how their number of arguments compares with the
// arity of the function in the printing environment.
#include "printer/builtin_names.h"
#include "printer/fun_types.h"
#include "printer/global_flag.h"
#include "printer/pp_parts.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/show_value.h"
#include "syntax/state.h"

namespace Pretty {

using namespace AbsSyn;

namespace {

Doc argumentRow(const TEnv& env, const Exps& args) {
  Docs printed;
  printed.reserve(args.size());
  for (const ExpP& a : args) printed.push_back(ppPrime(env, a));
  return blankRow(printed);
}

// "$$" for as many arguments as the type takes ("$<" fewer, "$>" more); a
// constructor with all its arguments gets the empty text instead.
Doc arityMarker(const std::string& f, size_t given, size_t arity, const Doc& full) {
  if (given < arity) return dollarLess();
  if (given > arity) return dollarGreater();
  return startsUpper(f) ? text("") : full;
}

Doc apE(const TEnv& env, const ExpP& e, const ApE& ap) {
  if (isBuiltinOp(orvo::opBaseName(ap.name)) && ap.args.size() >= 2)
    return annotated(env, e, parens(rowBlanks({ppPrime(env, ap.args[0]), text(ap.name), ppPrime(env, ap.args[1])})));
  // The empty list is written as an application without arguments (the
  // parser's Nil), which is no fault.
  if (ap.args.empty() && TrafosAux::isNilName(ap.name)) return besideBlank(text(ap.name), dollarLess());
  if (ap.args.empty()) {
    return orvo::debugTrace(
        [&] {
          return "-- sort-of-PANIC at " + orvo::showString(getALex(e)) +
                 ": found ApE with empty argument list; this should be an IdE instead! '" + ShowAnnot::ashow(e) + "'";
        },
        besideBlank(text(ap.name), dollarLess()));
  }
  const TrafosAux::OptScheme entry = orvo::envLookup(env, ap.name);
  if (!entry)
    return rowBlanks({text(ap.name), dollarDollar(), argumentRow(env, ap.args), ppComment(text("potential h-o fct"))});
  const size_t arity = TrafosAux::argTypesOptSafe(ap.name + " in pp' of an ApE", entry).size();
  const Doc marker = arityMarker(ap.name, ap.args.size(), arity, dollarDollar());
  return annotated(env, e, parens(rowBlanks({text(ap.name), marker, argumentRow(env, ap.args)})));
}

Doc apETC(const TEnv& env, const ExpP& e, const ApETC& ap) {
  const std::string& f = *ap.name;
  if (!getAType(e)) orvo::fatal("PANIC: unknown type of function " + f + " in fct app '" + ShowAnnot::ashow(e) + "'");
  const size_t arity = TrafosAux::argTypesOptSafe(f + " in pp' of an ApETC", orvo::envLookup(env, f)).size();
  const Doc marker = arityMarker(f, ap.args.size(), arity, TrafosAux::globalFlagRef() ? dollarDollar() : dollarBang());
  return parens(rowBlanks({text(f), marker, argumentRow(env, ap.args), ppTypeAnnot(env, e)}));
}

}  // namespace

Doc ppApplication(const TEnv& env, const ExpP& e) {
  if (const auto* ap = as<ApE>(e)) return apE(env, e, *ap);
  return apETC(env, e, std::get<ApETC>(e->v));
}

}  // namespace Pretty
