// One-line builders of syntax trees for tests: expressions, declarations,
// box bodies and source types, with the shared empty annotation set unless
// one is given (at(line, column) makes a set with a source position).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace orvotest::tree {

using namespace AbsSyn;

// The set holds the one ALex and nothing else, and it goes in as the trailing argument of the
// builders that take Annots.
inline Annots at(int64_t line, int64_t column) { return Annots({ALex{line, column}}); }

// ---------------------------------------------------------------- expressions
inline ExpP id(std::string n, Annots a = {}) { return mkExp(IdE{std::move(n)}, a); }
// nat(1) makes a NatE and num(1) an IntE, so the same number gives two different kinds of node; an
// expected tree must use the matching builder.
inline ExpP nat(int64_t v, Annots a = {}) { return mkExp(NatE{v}, a); }
inline ExpP num(int64_t v, Annots a = {}) { return mkExp(IntE{v}, a); }
inline ExpP boolE(bool v) { return mkExp(BoolE{v}); }
inline ExpP ap(std::string f, Exps args, Annots a = {}) { return mkExp(ApE{std::move(f), std::move(args)}, a); }
// depth and frame come before the arguments and share the type int64_t, so swapping them still
// compiles and builds a different tree.
inline ExpP apTC(std::string f, int64_t depth, int64_t frame, Exps args, Annots a = {}) {
  return mkExp(ApETC{std::move(f), depth, frame, std::move(args)}, a);
}
inline ExpP asE(std::string n, ExpP p) { return mkExp(AsE{std::move(n), std::move(p)}); }
inline ExpP tuple(Exps xs, Annots a = {}) { return mkExp(TupleE{std::move(xs)}, a); }
inline ExpP vec(Exps xs) { return mkExp(VectorE{std::move(xs)}); }
inline ExpP brack(ExpP x, Annots a = {}) { return mkExp(BrackE{std::move(x)}, a); }
inline ExpP typed(ExpP x, TypeP t, Annots a = {}) { return mkExp(TypeE{std::move(x), std::move(t)}, a); }
inline ExpP coerce(ExpP x, TypeP t) { return mkExp(CoerceE{std::move(x), std::move(t)}); }
// The order is condition, then branch, else branch. All three are ExpP, so the compiler does not
// notice a swap.
inline ExpP ifE(ExpP c, ExpP t, ExpP f, Annots a = {}) {
  return mkExp(IfE{std::move(c), std::move(t), std::move(f)}, a);
}
inline ExpP caseE(ExpP s, Matches alts, Annots a = {}) { return mkExp(CaseE{std::move(s), std::move(alts)}, a); }
inline ExpP let(Decls ds, ExpP b, Annots a = {}) { return mkExp(LetE{std::move(ds), std::move(b)}, a); }
inline ExpP raise(std::string x, ExpP v) { return mkExp(RaiseE{std::move(x), std::move(v)}); }
inline ExpP profile(ExpP x) { return mkExp(ProfileE{std::move(x)}); }
inline ExpP verify(ExpP x) { return mkExp(VerifyE{std::move(x)}); }
inline ExpP trace(ExpP x, ExpP y) { return mkExp(TraceE{std::move(x), std::move(y)}); }
// Without z the field is nullopt, which is not the same value as an empty string.
inline ExpP within(ExpP x, ExpP b, std::optional<std::string> z = std::nullopt) {
  return mkExp(WithinE{std::move(x), std::move(b), std::move(z)});
}
inline ExpP fn(std::vector<Clause> cs) { return mkExp(FnE{std::move(cs)}); }
inline ExpP macroE(ExpP x) { return mkExp(MacroE{std::move(x)}); }
inline ExpP elist(Exps xs) { return mkExp(EListE{std::move(xs)}); }
inline ExpP constr(std::string c, Exps args) { return mkExp(ConstrE{std::move(c), std::move(args)}); }
// Unlike let, this takes no annotations, so a GLetE built here has the shared empty set.
inline ExpP glet(Decls ds, ExpP b) { return mkExp(GLetE{std::move(ds), std::move(b)}); }

// ---------------------------------------------------------------- declarations
inline DeclP fun(std::string n, Exps ps, ExpP b) { return mkDecl(FunD{std::move(n), std::move(ps), std::move(b)}); }
inline DeclP mfun(std::string n, std::vector<Clause> cs) { return mkDecl(MFunD{std::move(n), std::move(cs)}); }
// FunD0 has no parameter list at all, so fun0(n, b) is a different node from fun(n, {}, b), which
// is a FunD with an empty list.
inline DeclP fun0(std::string n, ExpP b) { return mkDecl(FunD0{std::move(n), std::move(b)}); }
inline DeclP constant(std::string n, ExpP e) { return mkDecl(ConstantD{std::move(n), std::move(e)}); }
inline DeclP exprD(ExpP e) { return mkDecl(ExprD{std::move(e)}); }
inline DeclP funType(std::string n, TypeP t) { return mkDecl(FunTypeD{std::move(n), std::move(t)}); }
inline DeclP typeD(std::string n, TypeP t) { return mkDecl(TypeD{std::move(n), std::move(t)}); }
// The parameters are plain names here, whereas fun takes expressions as patterns.
inline DeclP macro(std::string n, Names ps, ExpP b) {
  return mkDecl(MacroD{std::move(n), std::move(ps), std::move(b)});
}
// The pairs stay in the order given, each a name with its expression.
inline DeclP initial(std::string n, std::vector<std::pair<std::string, ExpP>> vs) {
  return mkDecl(InitialD{std::move(n), std::move(vs)});
}
// Both link lists default to empty, so wire("b") names a box without connecting it to anything.
inline DeclP wire(std::string box, Links ins = {}, Links outs = {}) {
  return mkDecl(WireD{std::move(box), std::move(ins), std::move(outs)});
}
// The second field is fixed at nullopt; a test that needs a value there has to build the UnfairB
// itself. The result converts to Body, which is why box and boxTemplate accept this and fair
// alike.
inline Body unfair(Matches rules, std::vector<Handler> hs = {}, Decls ds = {}) {
  return UnfairB{std::move(rules), std::nullopt, std::move(hs), std::move(ds)};
}
// Arguments and defaults match unfair, so a test can switch between the two by changing only the
// builder's name.
inline Body fair(Matches rules, std::vector<Handler> hs = {}, Decls ds = {}) {
  return FairB{std::move(rules), std::nullopt, std::move(hs), std::move(ds)};
}
// The body comes before the ports in the parameters so that the ports can be left out, but BoxD
// stores the ports first. The field between the ports and the body is left empty.
inline DeclP box(std::string n, Body b, std::vector<PortGroup> ins = {}, std::vector<PortGroup> outs = {}) {
  return mkDecl(BoxD{std::move(n), std::move(ins), std::move(outs), {}, std::move(b), Annots()});
}
// Same parameters and same field order as box, with TemplateD as the node.
inline DeclP boxTemplate(std::string n, Body b, std::vector<PortGroup> ins = {}, std::vector<PortGroup> outs = {}) {
  return mkDecl(TemplateD{std::move(n), std::move(ins), std::move(outs), {}, std::move(b), Annots()});
}

// ---------------------------------------------------------------- links
inline Link conn(std::string b, std::string w, LinkProps ps = {}) {
  return ConnectL{std::move(b), std::move(w), std::move(ps), Annots()};
}
// Links carry their own Annots field, set to the empty set here as in conn.
inline Link stream(std::string s, LinkProps ps = {}) { return StreamL{std::move(s), std::move(ps), Annots()}; }

// ---------------------------------------------------------------- types
inline TypeP con(std::string n, std::vector<TypeP> args = {}) { return mkType(ConT{std::move(n), std::move(args)}); }
// The default of 32 also fixes the type that ports gives its wires.
inline TypeP intT(int64_t size = 32) { return mkType(IntT{size}); }
inline TypeP natT(int64_t size = 32) { return mkType(NatT{size}); }
inline TypeP listT(TypeP t) { return mkType(ListT{std::move(t)}); }
inline TypeP tupleT(std::vector<TypeP> ts) { return mkType(TupleT{std::move(ts)}); }
// Holds one argument type and one result type; a function of two arguments can be written by
// nesting, as in funT(a, funT(b, c)).
inline TypeP funT(TypeP a, TypeP b) { return mkType(FunT{std::move(a), std::move(b)}); }
inline TypeP varT(std::string n) { return mkType(VarT{std::move(n)}); }
// The size comes first and the element type second.
inline TypeP vecT(int64_t size, TypeP t) { return mkType(VectorT{size, std::move(t)}); }

// Input or output groups, one group of wires of one type per name list.
inline std::vector<PortGroup> ports(std::vector<Names> groups) {
  std::vector<PortGroup> out;
  // The name lists (a, b) and (c) give two groups, the first with two wires and the second with
  // one, each with its own 32-bit IntT. The loop variable is a non-const reference because the
  // names are moved out of groups, which is this function's own copy.
  for (auto& g : groups) out.emplace_back(std::move(g), intT());
  return out;
}

}  // namespace orvotest::tree
