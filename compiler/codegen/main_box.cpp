/*
 * Builds syntax trees for boxes that evaluate top-level expressions, together with an output
 * stream and the wiring. Both kinds of box return a pair, a value for the stream and a next state,
 * and the state output is wired back to the box's own input. The initial 0 on that wire sets off
 * the first rule, and a last result without a state ends the sequence.
 */
#include "codegen/main_box.h"

#include "syntax/annotations.h"
#include "syntax/type_ops.h"

namespace orvo {

using namespace AbsSyn;
namespace TD = TypeDefs;
using TD::TagKind;

namespace {

TD::TypeP intTy() { return TD::mkTcon(TagKind::Tint); }

Annots typedAs(TD::TypeP t) { return withAnnot(Annots(), AType{std::move(t)}); }

TD::TypeP expType(const ExpP& e) { return TD::typeOrNullT(getAType(e)); }

// Takes the place of the next state at position 1 of the result pair, hence the destination 1.
// With no new state on the wire, the box has no input for another round.
ExpP lastResult() { return setADest(mkExp(NoMatchE{}), 1); }

// The box, the output stream of its values (of type valueTy), and its
// wiring: the state output stateOut feeds the state input stateIn, starting
// with 0; output 0 goes to the stream.
Decls generated(const std::string& box, std::vector<PortGroup> inputs, std::vector<PortGroup> outputs, Matches rules,
                TD::TypeP boxTy, const std::string& stream, TD::TypeP valueTy, const std::string& stateIn,
                const std::string& stateOut) {
  DeclP b = setAType(mkDecl(BoxD{box, std::move(inputs), std::move(outputs), {},
                                 Body(UnfairB{std::move(rules), std::nullopt, {}, {}}), {}}),
                     std::move(boxTy));
  DeclP s = mkDecl(StreamD{IODevice{false, stream, "std_out", std::nullopt}, typedAs(valueTy)});
  Links in{ConnectL{box, stateOut, {LPInitial{mkExp(IntE{0})}}, typedAs(intTy())}};
  Links out{StreamL{stream, {}, typedAs(valueTy)}, ConnectL{box, stateIn, {}, typedAs(intTy())}};
  return {b, s, mkDecl(WireD{box, std::move(in), std::move(out)})};
}

}  // namespace

Decls mainBoxDecls(const ExpP& e) {
  TD::TypeP t = expType(e);
  TypeP str = mkType(StringT{std::nullopt});
  // The wildcard accepts the initial state whatever its value, so one rule is enough.
  return generated("_main", {{{"_main_in"}, str}}, {{{"_", "_main_out"}, str}},
                   {{mkExp(WildE{}), mkExp(TupleE{{e, lastResult()}})}},
                   TD::mkTarrow(intTy(), TD::mkTupleTy({t, intTy()})), "_out", t, "_main_in", "_main_out");
}

Decls expMainDecls(const Exps& es) {
  const TD::TypeP strTy = TD::mkTcon(TagKind::Tstring);
  Matches rules;
  for (size_t i = 0; i < es.size(); ++i) {
    // Pairing the expression with the newline before the coercion makes both one string, written
    // as a single output value.
    ExpP line = setAType(mkExp(TupleE{{es[i], mkExp(CharE{U'\n'})}}),
                         TD::mkTupleTy({expType(es[i]), TD::mkTcon(TagKind::Tchar)}));
    ExpP out = setAType(mkExp(CoerceE{line, mkType(StringT{std::nullopt})}), strTy);
    // Rule i passes on i + 1, which selects the next rule: for three expressions the results are
    // 1, 2 and then no state.
    ExpP next = i + 1 < es.size() ? mkExp(IntE{static_cast<int64_t>(i + 1)}) : lastResult();
    // The rule stands where its expression does.
    ExpP value = mkExp(TupleE{{out, next}});
    if (const ALex* at = firstAnnot<ALex>(annotof(es[i]))) value = setAnnot(value, *at);
    rules.push_back({mkExp(IntE{static_cast<int64_t>(i)}), value});
  }
  TypeP int8 = mkType(IntT{8});
  return generated("_exp_main", {{{"s"}, int8}}, {{{"o"}, mkType(StringT{std::nullopt})}, {{"s'"}, int8}},
                   std::move(rules), TD::mkTarrow(intTy(), TD::mkTupleTy({strTy, intTy()})), "_exp_out", strTy, "s",
                   "s'");
}

}  // namespace orvo
