// Declarations as documents: the form of each declaration in the printed
// program, with the types of constants and functions from the environment.
#include "printer/arg_name.h"
#include "printer/fun_types.h"
#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/lifted_marking.h"
#include "printer/pp_parts.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace Pretty {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// AbsSyn::TypeP is written in full because plain TypeP names TypeDefs::TypeP in this namespace.
Doc plainType(const AbsSyn::TypeP& t) { return text(ShowAnnot::show(t)); }

Doc quoted(const std::string& s) { return text(orvo::showString(s)); }

// Each name is quoted by showString before showList joins them, so an empty list still prints as a
// list.
Doc quotedList(const Names& names) {
  std::vector<std::string> items;
  items.reserve(names.size());
  for (const std::string& n : names) items.push_back(orvo::showString(n));
  return text(orvo::showList(items));
}

// An expression rendered on its own, as one text.
Doc renderedExp(const TEnv& env, const ExpP& e) { return renderedText(ppPrime(env, e)); }

// A constant is printed as a function of one unit argument. A constant c of type int gets a type
// from ?tuple0 to int, then the argument name made by mkArgName with type ?tuple0, then its value.
// A constant without a type in env is fatal.
Doc constant(const TEnv& env, const ConstantD& c) {
  const Typing::TypeScheme* scheme = env.find(c.name);
  if (!scheme)
    orvo::fatal("PANIC " + orvo::showString(getALex(c.value)) + ": pp': ConstantD: unknown type for constant '" +
                c.name + "'");
  const TypeP unit = TypeDefs::mkTcon(TypeDefs::mkTdata("?tuple0"));
  // The arrow is built around the flattened type first, and the size tags are then stripped from
  // the whole arrow.
  const TypeP fty = TypeDefs::stripSizeTags(TypeDefs::mkTarrow(unit, TrafosAux::flattenGeneratedTy(scheme->type)));
  return above(
      ppComment(text("## CONSTANT")),
      rowBlanks(
          {text(c.name), doubleColon(), parens(text(TrafosAux::showTy(fty))),
           parens(rowBlanks({text(orvo::mkArgName(c.name)), doubleColon(), parens(text(TrafosAux::showTy(unit)))})),
           equals(), nest(2, renderedExp(env, c.value))}));
}

// Prints two comments with the function's types, then the signature with its typed parameters,
// then the body below. All types come from env, so the function must be entered there, and with an
// arrow type; otherwise the printing stops with a fatal error.
Doc topLevelFunction(const TEnv& env, const FunD& f) {
  const Typing::TypeScheme* scheme = env.find(f.name);
  if (!scheme) orvo::fatal("PANIC: pp': FunD: unknown type for top-level function '" + f.name + "'");
  const TypeP& t = scheme->type;
  if (!TypeDefs::asTarrow(t))
    orvo::fatal("PANIC: pp': FunD: type for top-level function '" + f.name + "' is not a function type but '" +
                TypeDefs::tyText(t));
  const std::vector<TypeP> args = TrafosAux::argTypes(t);
  // reduced holds the argument types after redTy for the first comment, texts the same types
  // unreduced for the second, and params the names with types for the signature.
  Docs reduced, texts, params;
  for (const TypeP& a : args) {
    reduced.push_back(ppPrime(env, TrafosAux::redTy(a)));
    texts.push_back(text(TrafosAux::showTy(a)));
  }
  // Stops at the shorter of the two lists, so no index runs past either: three parameters against
  // two argument types print two parameters. Each parameter takes the unreduced type at its own
  // position.
  for (size_t i = 0; i < std::min(f.params.size(), args.size()); ++i)
    params.push_back(ppNameWithType(env, ShowAnnot::idOfIdE(f.params[i]), args[i]));
  // The property is the one markOnlyLiftedFcts puts on the body of a lifted copy; the name's
  // "_LIFTED" ending plays no part here.
  const std::string lifted = getAFunProp(f.body) ? "(lifted) " : "(non-lifted) ";
  return column({
      ppComment(
          besideBlank(text("## FUND " + lifted + f.name + " :: " + TrafosAux::showTy(t) + " "), blankRow(reduced))),
      ppComment(besideBlank(text(" argTypes fty="), blankRow(texts))),
      rowBlanks({text(f.name), doubleColon(), ppPrime(env, TrafosAux::flattenGeneratedTy(TrafosAux::redTy(t))),
                 blankRow(params), equals()}),
      ppPrime(env, f.body),
  });
}

// An ordinary body is printed as a plain binding. A NoMatchE body is printed as a constructor name
// instead, built from "?NOVAL" and the body's type, so here the type annotation is required and
// its absence is fatal.
Doc functionWithoutClauses(const TEnv& env, const DeclP& d, const FunD0& f) {
  if (!as<NoMatchE>(f.body)) return binding(env, f.name, f.body);
  const std::optional<TypeP> t = getAType(f.body);
  if (!t) orvo::fatal("PANIC: pp': unknown type for '*' in " + orvo::showString(getALex(d)));
  return rowBlanks({text(f.name), equals(), text(TrafosAux::fixConName(TrafosAux::mkConName("?NOVAL", {*t})))});
}

// Type parameters are printed as bare names, while constructor arguments go through ppPrime as
// types. The bars come from punctuate, which stands between the constructors, so a single
// constructor has none.
Doc dataDeclaration(const TEnv& env, const UnionD& u) {
  Docs params, constrs;
  for (const std::string& p : u.params) params.push_back(text(p));
  for (const Constr& c : u.constrs) {
    Docs args;
    for (const AbsSyn::TypeP& a : c.args) args.push_back(ppPrime(env, a));
    constrs.push_back(besideBlank(text(c.name), blankRow(args)));
  }
  return rowBlanks(
      {text("data"), text(u.name), blankRow(params), equals(), nest(2, rowBlanks(punctuate(barSeparator(), constrs)))});
}

// The parentheses stand around the whole column, so an empty list of links still prints them.
Doc linkList(const TEnv& env, const Links& links) {
  Docs out;
  out.reserve(links.size());
  for (const Link& l : links) out.push_back(ppPrime(env, l));
  return parens(column(punctuate(comma(), out)));
}

// The safety text brings its own leading blank and is joined by beside, not besideBlank, so an
// absent safety adds no blank of its own after the calling convention.
Doc foreignImport(const ForeignImpD& f) {
  const Doc safety = text(f.safety ? " " + ShowAnnot::show(*f.safety) : std::string());
  return besideBlank(beside(besideBlank(text("foreign import"), text(ShowAnnot::show(f.conv))), safety),
                     rowBlanks({quoted(f.entity), text(f.name), doubleColon(), plainType(f.type)}));
}

// The annotation is taken from the declaration itself, which is why d is passed along with c.
Doc constructorDeclaration(const TEnv& env, const DeclP& d, const ConstrD& c) {
  Docs args;
  for (const ExpP& a : c.args) args.push_back(ppPrime(env, a));
  return besideBlank(besideBlank(text(c.constr), column(punctuate(blank(), args))), ppTypeAnnot(env, d));
}

// Never returns, as fatal does not, so the branch of ppPrime that calls it needs no result. The
// number in the message is the declaration's fromEnum value.
[[noreturn]] void refuse(const DeclP& d) {
  orvo::fatal("PANIC: unexpected declaration '" + ShowAnnot::show(d) + "' (" + std::to_string(fromEnum(d)) +
              "); noone expects the Spanish Inquisition");
}

}  // namespace

// Also serves functionWithoutClauses; the body hangs two columns in when it does not fit beside
// the name.
Doc binding(const TEnv& env, const std::string& name, const ExpP& body) {
  return hang(besideBlank(text(name), equals()), 2, ppPrime(env, body));
}

// Picks the printed form by the kind of declaration. The last, generic branch takes each kind not
// listed before it, so a newly added kind still compiles here but ends in refuse at run time until
// it gets its own branch.
Doc ppPrime(const TEnv& env, const DeclP& d) {
  // The five device declarations differ only in their keyword; their annotation comes from d, not
  // from the device.
  const auto io = [&](const std::string& keyword, const IODevice& dev) {
    return besideBlank(ppIODecl(keyword, dev), ppTypeAnnot(env, d));
  };
  return std::visit(
      orvo::overloaded{
          [&](const BoxD& b) {
            // bodyMatchPairs splits tuple patterns into components, so a rule over (a, b) reaches
            // the box printer as two patterns. The rules of a semi-fair body arrive as one list.
            return besideBlank(ppPrimeBoxWithType(env, b.inputs, b.outputs, b.name, TrafosAux::bodyMatchPairs(*b.body)),
                               ppTypeAnnot(env, d));
          },
          [&](const ConstantD& c) { return constant(env, c); },
          [](const ExnD& x) {
            return rowBlanks({text("exception "), text(x.name), plainType(x.argType)});
          },
          [](const ExportD& x) { return besideBlank(text("export"), quotedList(x.names)); },
          [&](const ExprD& x) { return renderedExp(env, x.exp); },
          [&](const FunD& f) { return topLevelFunction(env, f); },
          [](const FunTypeD& x) {
            return rowBlanks({text(x.name), doubleColon(), plainType(x.type)});
          },
          [](const ImportD& x) {
            return rowBlanks({text("import"), quoted(x.module), quotedList(x.names)});
          },
          [](const InitialD& x) {
            // The values are printed by ashow rather than ppPrime, so env is not needed and this
            // branch captures nothing.
            return rowBlanks(
                {text("initial "), text(x.name),
                 parens(text(ShowAnnot::showEquation([](const ExpP& e) { return ShowAnnot::ashow(e); }, x.values)))});
          },
          [&](const StreamD& x) { return io("stream", *x.dev); },
          [&](const PortD& x) { return io("port", *x.dev); },
          [&](const FifoD& x) { return io("fifo", *x.dev); },
          [&](const InterruptD& x) { return io("interrupt", *x.dev); },
          [&](const MMapD& x) { return io("memory", *x.dev); },
          [](const OperationD& x) {
            return rowBlanks(
                {text("operation"), text(x.name), text("as"), quoted(x.external), doubleColon(), plainType(x.type)});
          },
          [](const ReplD& x) {
            // An absent count is still passed to showMaybe, so the line has its last part in
            // either case.
            const std::optional<std::string> count =
                x.count ? std::optional<std::string>(orvo::showIntArg(*x.count)) : std::nullopt;
            return rowBlanks({text("replicate"), quoted(x.first), quoted(x.second), text(orvo::showMaybe(count))});
          },
          [](const SingleWireD& x) {
            return rowBlanks({text("wire"), text(ShowAnnot::show(*x.from)), text("to"), text(ShowAnnot::show(*x.to))});
          },
          [](const TypeD& x) {
            return rowBlanks({text("type "), text(x.name), equals(), plainType(x.type)});
          },
          [](const TraceD& x) {
            return rowBlanks({text("trace"), text(x.first), text(x.second)});
          },
          [&](const UnionD& u) { return dataDeclaration(env, u); },
          [&](const WireD& w) {
            // The box name, the inputs and the outputs are stacked in this order, and each list
            // has its own parentheses, which keeps the two apart even when one is empty.
            return column({besideBlank(text("wire "), text(w.box)), linkList(env, w.inputs), linkList(env, w.outputs)});
          },
          [](const ForeignImpD& f) { return foreignImport(f); },
          [](const ForeignExpD& f) {
            return rowBlanks({text("foreign export"), text(ShowAnnot::show(f.conv)), text(f.entity), text(f.name),
                              doubleColon(), plainType(f.type)});
          },
          [&](const MFunD& f) { return ppPrimemfundWithType(env, f.name, f.clauses); },
          [&](const ConstrD& c) { return constructorDeclaration(env, d, c); },
          [&](const FunD0& f) { return functionWithoutClauses(env, d, f); },
          [&](const auto&) -> Doc { refuse(d); },
      },
      d->v);
}

Doc prettyPrintDecl(const TEnv& env, const DeclP& d) { return ppPrime(env, d); }

}  // namespace Pretty
