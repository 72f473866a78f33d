// Source-level and internal types as documents.
#include "printer/fun_types.h"
#include "printer/generated_types.h"
#include "printer/pretty.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/type_text.h"

namespace Pretty {

namespace {

// "a -> b" between blanks.
Doc arrow(const Doc& from, const Doc& to) { return besideBlank(besideBlank(from, text("->")), to); }

}  // namespace

Doc ppPrime(const TEnv& env, const AbsSyn::TypeP& t) {
  using namespace AbsSyn;
  // Every alternative must yield a Doc for std::visit, which is why the one that only fails names
  // its return type. Only function types get parentheses, so a list of lists of int reads LIST
  // LIST int.
  return std::visit(orvo::overloaded{
                        [](const BoolT&) { return text("bool"); },
                        [](const CharT&) { return text("char"); },
                        [](const WordT&) { return text("word"); },
                        [](const NatT&) { return text("nat"); },
                        [](const IntT&) { return text("int"); },
                        [](const FloatT&) { return text("float"); },
                        [&](const FunT& f) { return parens(arrow(ppPrime(env, f.domain), ppPrime(env, f.range))); },
                        [](const VarT& v) { return text(v.name); },
                        [](const ConT& c) { return text(c.name); },
                        [&](const ListT& l) { return besideBlank(text("LIST"), ppPrime(env, l.element)); },
                        [&](const TupleT& tu) {
                          // Each component but the last brings a blank of its own besides the one
                          // from the row, so int and nat give TUPLE int  nat with two blanks
                          // between them.
                          Docs parts;
                          for (const TypeP& c : tu.components) parts.push_back(ppPrime(env, c));
                          return besideBlank(text("TUPLE"), rowBlanks(punctuate(blank(), parts)));
                        },
                        [&](const VectorT& v) {
                          // The size is part of the text: four ints read VECTOR 4 OF int.
                          return rowBlanks({text("VECTOR"), number(v.size), text("OF"), ppPrime(env, v.element)});
                        },
                        [](const StringT&) { return text("string"); },
                        [&](const MacroVectorT& m) -> Doc {
                          // The size here is still an expression, so there is no number to print;
                          // the message shows that expression and the element type.
                          orvo::fatal("PANIC: pp': found MacroVectorT for expression " + ShowAnnot::ashow(m.size) +
                                      " :: " + ShowAnnot::show(m.element));
                        },
                    },
                    t->v);
}

Doc ppPrime(const TEnv& env, const TypeDefs::TypeP& t) {
  using namespace TypeDefs;
  // Constructor arguments are dropped: a tuple reads () whatever its components, and a data type
  // shows just its tag.
  return std::visit(
      orvo::overloaded{
          [](const Tvar& v) { return text(tnameText(v.name)); },
          [](const Tcon& c) { return text(c.tag.kind == TagKind::Ttuple ? "()" : tagText(c.tag)); },
          [&](const Tarrow&) {
            // The argument types are taken from the whole type t, not from the matched arrow, and
            // joined by commas in front of one arrow. An argument that is itself a function comes
            // back in its own parentheses.
            Docs args;
            for (const TypeP& a : TrafosAux::argTypes(t)) args.push_back(ppPrime(env, a));
            return parens(arrow(rowBlanks(punctuate(comma(), args)), ppPrime(env, TrafosAux::resType(t))));
          },
      },
      t->v);
}

// Reduction has to come before printing because the type printer drops constructor arguments. A
// list of int would otherwise show no element type, while the reduced name, such as ?list1int,
// carries it.
Doc ppNameWithType(const TEnv& env, const std::string& name, const TypeDefs::TypeP& t) {
  const TypeDefs::TypeP shown = TrafosAux::flattenGeneratedTy(TrafosAux::redTy(t));
  return parens(rowBlanks({text(name), doubleColon(), ppPrime(env, shown)}));
}

}  // namespace Pretty
