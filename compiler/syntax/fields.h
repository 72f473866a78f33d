// The fields of every node variant, box body, link and link property, in
// declaration order: the one table the generic traversal (traversal.h) and the
// sharing test (share.h) are written from. A new variant or field is added
// here and every pass that hands its cases to the traversal sees it.
#pragma once

#include <tuple>

#include "syntax/absyn.h"

namespace AbsSyn {

// Fields<V>::of(x): a tuple of references to the fields of x.
template <class V>
struct Fields;

// Holds just for types with a row in the table: the primary Fields is declared but not defined, so
// for another type the expression is invalid and the concept is false rather than an error.
template <class V>
concept HasFields = requires(V& x) {
  Fields<V>::of(x);
};

// The parameter is auto&, so a const x gives const references and a mutable x gives references
// that can be assigned through. std::tie copies nothing, so the tuple must not outlive x. A row
// without fields gives the empty tuple and leaves x unused, hence the maybe_unused.
#define ORVO_FIELDS(V, ...)                                                                    \
  template <>                                                                                  \
  struct Fields<V> {                                                                           \
    static constexpr auto of = []([[maybe_unused]] auto& x) { return std::tie(__VA_ARGS__); }; \
  }

// Types.
ORVO_FIELDS(BoolT);
ORVO_FIELDS(CharT);
ORVO_FIELDS(WordT, x.size);
ORVO_FIELDS(NatT, x.size);
ORVO_FIELDS(IntT, x.size);
ORVO_FIELDS(FloatT, x.size);
ORVO_FIELDS(FunT, x.domain, x.range);
ORVO_FIELDS(VarT, x.name);
ORVO_FIELDS(ConT, x.name, x.args);
ORVO_FIELDS(ListT, x.element);
ORVO_FIELDS(TupleT, x.components);
// The order in a row is the position in the tuple: size is std::get<0> here and element
// std::get<1>, while in ListT element is at 0.
ORVO_FIELDS(VectorT, x.size, x.element);
ORVO_FIELDS(StringT, x.size);
ORVO_FIELDS(MacroVectorT, x.size, x.element);

// Links and their properties.
ORVO_FIELDS(LPInitial, x.value);
ORVO_FIELDS(LPTrace);
ORVO_FIELDS(LPWithin, x.bound);
ORVO_FIELDS(LPTimeout, x.bound);
// annots is a field like the others, so a pass over the tuple meets it too. Comparing it tells
// nothing, as any two sets are equal: two links that differ only there have equal tuples.
ORVO_FIELDS(ConnectL, x.box, x.port, x.props, x.annots);
ORVO_FIELDS(StreamL, x.name, x.props, x.annots);
ORVO_FIELDS(MConnectL, x.box, x.port, x.props);
ORVO_FIELDS(MStreamL, x.name, x.props);

// Box bodies and constructors.
ORVO_FIELDS(UnfairB, x.rules, x.bounds, x.handlers, x.decls);
ORVO_FIELDS(FairB, x.rules, x.bounds, x.handlers, x.decls);
// rules2 moves the later fields up by one: bounds is at position 2 here but at 1 in UnfairB and
// FairB.
ORVO_FIELDS(RFairB, x.rules, x.rules2, x.bounds, x.handlers, x.decls);
ORVO_FIELDS(Constr, x.name, x.args);

// Expressions.
ORVO_FIELDS(ApE, x.name, x.args);
// Expression rows name no annots, because the set sits in the node beside the variant. Whoever
// rebuilds an expression from these fields must pass the old e->annots to mkExp to keep it.
ORVO_FIELDS(AsE, x.name, x.pattern);
ORVO_FIELDS(BoolE, x.value);
ORVO_FIELDS(CharE, x.value);
ORVO_FIELDS(FloatE, x.value);
ORVO_FIELDS(IntE, x.value);
ORVO_FIELDS(NatE, x.value);
ORVO_FIELDS(WordE, x.value);
ORVO_FIELDS(TupleE, x.components);
ORVO_FIELDS(VectorE, x.elements);
ORVO_FIELDS(StringE, x.value);
ORVO_FIELDS(TimeE, x.value);
ORVO_FIELDS(SpaceE, x.value, x.second);
ORVO_FIELDS(BrackE, x.inner);
ORVO_FIELDS(CoerceE, x.exp, x.target);
ORVO_FIELDS(TypeE, x.exp, x.type);
ORVO_FIELDS(IdE, x.name);
ORVO_FIELDS(IfE, x.cond, x.then_, x.else_);
ORVO_FIELDS(CaseE, x.scrutinee, x.rules);
ORVO_FIELDS(LetE, x.decls, x.body);
ORVO_FIELDS(RaiseE, x.exn, x.arg);
ORVO_FIELDS(ProfileE, x.exp);
ORVO_FIELDS(TraceE, x.first, x.second);
ORVO_FIELDS(VerifyE, x.exp);
// Two empty tuples are equal, so only the variant's alternative tells ConsumeE from NoMatchE or
// WildE.
ORVO_FIELDS(ConsumeE);
ORVO_FIELDS(NoMatchE);
ORVO_FIELDS(WildE);
ORVO_FIELDS(WithinE, x.exp, x.bound, x.exn);
ORVO_FIELDS(MIdE, x.name);
ORVO_FIELDS(MacroE, x.exp);
ORVO_FIELDS(ApETC, x.name, x.third, x.fourth, x.args);
ORVO_FIELDS(UndefE);
ORVO_FIELDS(FnE, x.clauses);
ORVO_FIELDS(InStreamE, x.name);
ORVO_FIELDS(OutStreamE, x.first, x.second);
ORVO_FIELDS(EVectorE, x.low, x.elements);
ORVO_FIELDS(ETupleE, x.components);
ORVO_FIELDS(EListE, x.elements);
ORVO_FIELDS(ConstrE, x.constr, x.args);
ORVO_FIELDS(EConstrE, x.constr, x.args);
ORVO_FIELDS(GLetE, x.decls, x.body);

// Declarations.
ORVO_FIELDS(BoxD, x.name, x.inputs, x.outputs, x.exns, x.body, x.annots);
ORVO_FIELDS(ConstantD, x.name, x.value);
ORVO_FIELDS(ExnD, x.name, x.argType);
ORVO_FIELDS(ExportD, x.names);
ORVO_FIELDS(ExprD, x.exp);
// One clause only; collectFuns moves params and body into a Clause of an MFunD.
ORVO_FIELDS(FunD, x.name, x.params, x.body);
ORVO_FIELDS(FunTypeD, x.name, x.type);
ORVO_FIELDS(ImportD, x.module, x.names);
ORVO_FIELDS(InitialD, x.name, x.values);
// In this row and the four after it the set belongs to the declaration variant, next to dev, which
// is where annotof and annotas for declarations look for it.
ORVO_FIELDS(StreamD, x.dev, x.annots);
ORVO_FIELDS(PortD, x.dev, x.annots);
ORVO_FIELDS(FifoD, x.dev, x.annots);
ORVO_FIELDS(InterruptD, x.dev, x.annots);
ORVO_FIELDS(MMapD, x.dev, x.annots);
ORVO_FIELDS(OperationD, x.name, x.external, x.type);
ORVO_FIELDS(ReplD, x.first, x.second, x.count);
ORVO_FIELDS(SingleWireD, x.from, x.to);
ORVO_FIELDS(TypeD, x.name, x.type);
ORVO_FIELDS(TraceD, x.first, x.second);
ORVO_FIELDS(UnionD, x.name, x.params, x.constrs);
ORVO_FIELDS(WireD, x.box, x.inputs, x.outputs);
// safety has no counterpart in ForeignExpD, so name is at position 3 here and at 2 there.
ORVO_FIELDS(ForeignImpD, x.conv, x.safety, x.entity, x.name, x.type);
ORVO_FIELDS(ForeignExpD, x.conv, x.entity, x.name, x.type);
ORVO_FIELDS(ForWireD, x.var, x.from, x.to, x.extra, x.body);
ORVO_FIELDS(TemplateD, x.name, x.inputs, x.outputs, x.exns, x.body, x.annots);
ORVO_FIELDS(WireMacD, x.name, x.params, x.body);
ORVO_FIELDS(MacroD, x.name, x.params, x.body);
ORVO_FIELDS(RawInitialD, x.name, x.values);
ORVO_FIELDS(RawTraceD, x.first, x.second);
ORVO_FIELDS(RawReplD, x.first, x.second, x.count);
ORVO_FIELDS(RawWireD, x.box, x.inputs, x.outputs);
ORVO_FIELDS(RawSingleWireD, x.from, x.to);
ORVO_FIELDS(RawWireMacD, x.name, x.params, x.body);
ORVO_FIELDS(RawWireMacAppD, x.macro, x.args);
ORVO_FIELDS(RawMacroD, x.name, x.params, x.body);
// The clause list is a single field: the tuple goes one level deep and does not open the clauses.
ORVO_FIELDS(MFunD, x.name, x.clauses);
ORVO_FIELDS(NoDecl);
ORVO_FIELDS(ConstrD, x.constr, x.args);
ORVO_FIELDS(FunD0, x.name, x.body);

#undef ORVO_FIELDS

}  // namespace AbsSyn
