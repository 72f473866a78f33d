// Lifting of expressions to wires and bundles: the generic lifting and the
// lifting by kind, compared as annotated displays with the fresh names
// drawn from a counter set back before each case.
#include "trafo_state/bundle_up.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "../printer/type_terms.h"
#include "fatal_text.h"
#include "printer/gen_let.h"
#include "printer/show_annot.h"
#include "printer/type_texts.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "trafo_state/bundle_types.h"
#include "tree_builder.h"

namespace bundle_up_test {

using namespace typeterms;
using AbsSyn::ExpP;
using TraMonad::bundle_up_expression;
using TraMonad::bundle_up_generic;
using TraMonad::Lifted;

namespace {

const TypeP I = intTy(), B = boolTy();
// The environment stays empty: the cases get their types from annotations and targets alone.
const Typing::TEnv env;

ExpP typed(ExpP e, const TypeP& t) { return AbsSyn::setAType(e, t); }
// Annotations that hold a type and no position, as expected on the nodes the lifting makes itself.
AbsSyn::Annots only(const TypeP& t) { return AbsSyn::setAType(AbsSyn::Annots(), t); }
// A type constructor without arguments. The nodes made by the lifting are annotated with the bare
// name ?wire1int, although the target type wireInt carries its component int as an argument, and
// the annotated display would show the difference.
TypeP nullary(const std::string& name) { return data(name); }
ExpP idE(const std::string& n, AbsSyn::Annots a) { return AbsSyn::mkExp(AbsSyn::IdE{n}, std::move(a)); }
ExpP con(const std::string& c, AbsSyn::Exps args, AbsSyn::Annots a) {
  return AbsSyn::mkExp(AbsSyn::ConstrE{c, std::move(args)}, std::move(a));
}

// let v = e in W v
ExpP wired(const std::string& v, const ExpP& e) {
  // The bound variable takes over all annotations of e, while the ?W1int application around it has
  // only the wire type.
  return TrafosAux::mkGLetE({{v, e}}, con("?W1int", {idE(v, e->annots)}, only(nullary("?wire1int"))));
}
// let v = e; w = W v in B w, or in w alone.
ExpP throughWire(const std::string& v, const std::string& w, const ExpP& e, bool bundle) {
  // The second binding refers to the first, so v has to come before w in the let.
  ExpP wire = con("?W1int", {idE(v, e->annots)}, only(nullary("?wire1int")));
  ExpP wireVar = idE(w, only(nullary("?wire1int")));
  ExpP body = bundle ? con("?B1int", {wireVar}, only(nullary("?bundle1int"))) : wireVar;
  return TrafosAux::mkGLetE({{v, e}, {w, wire}}, body);
}

// The lifting's text and requests after the counters start again; the
// standard error it writes goes to *written.
Lifted lifted(const std::function<Lifted()>& f, std::string* written = nullptr) {
  // The reset has to come before f runs: the expected texts name the fresh variables by number,
  // such as ?z_1, and would otherwise depend on the cases that ran earlier.
  orvo::resetFreshNameCountersForTests();
  std::ostringstream err;
  // While f runs, std::cerr writes into the local stream err. The old buffer has to go back before
  // err is destroyed, or later output would go to a dead buffer.
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  Lifted r = f();
  std::cerr.rdbuf(old);
  if (written) *written = err.str();
  return r;
}

// The component type is given as an argument of the generated type, where the lifting looks for
// it. The last stop of the generic lifting below shows what happens when no such argument is
// there.
const TypeP wireInt = data("?wire1int", {I}), bundleInt = data("?bundle1int", {I}), bundleBool = data("?bundle1bool", {B});

}  // namespace

TEST(BundleUpGeneric, Cases) {
  ExpP five = typed(orvotest::tree::num(5), I), x = typed(orvotest::tree::id("x"), I);
  ExpP wild = typed(AbsSyn::mkExp(AbsSyn::WildE{}), I);
  struct Case {
    const char* what;
    TypeP target;
    ExpP e, expected;
  };
  // On the way to a bundle the wire's name is drawn before the value's, so x gives ?w_1 and ?z_2.
  // A no-value needs no wire and goes straight into the ?B constructor with ?z_1. Base type sizes
  // do not count when types are compared: an int of size 16 is accepted for size 8 and keeps its
  // own 16.
  for (const Case& c : std::vector<Case>{
           {"a literal to a wire", wireInt, five, wired("?z_1", five)},
           {"a variable to a bundle, through a wire", bundleInt, x, throughWire("?z_2", "?w_1", x, true)},
           {"a no-value to a bundle of the bundle's first component", bundleBool, wild,
            TrafosAux::mkGLetE({{"?z_1", wild}},
                               con("?B1bool", {idE("?z_1", wild->annots)}, only(nullary("?bundle1bool"))))},
           {"the type itself but for a size", sized(TagKind::Tint, 8), typed(orvotest::tree::num(5), sized(TagKind::Tint, 16)),
            typed(orvotest::tree::num(5), sized(TagKind::Tint, 16))},
       }) {
    Lifted r = lifted([&] { return bundle_up_generic(env, c.target, c.e); });
    // Comparing the annotated displays checks the types on the nodes as well as their shape.
    EXPECT_EQ(ShowAnnot::ashow(r.first), ShowAnnot::ashow(c.expected)) << c.what;
    EXPECT_TRUE(r.second.empty()) << c.what;
  }
}

// No debug switch is set here, yet the trace has to appear. It is compared to the last line break,
// with the expression before and after the lifting.
TEST(BundleUpGeneric, NoValueTraceWrittenWithoutDebug) {
  std::string written;
  ExpP wild = typed(AbsSyn::mkExp(AbsSyn::WildE{}), B);
  Lifted r = lifted([&] { return bundle_up_generic(env, bundleBool, wild); }, &written);
  EXPECT_EQ(written, "##_^ bundle_up_generic: to bundle (of a NOVAL) " + TrafosAux::showTy(bundleBool) + "\n  " +
                         ShowAnnot::ashow(wild) + "\n  -->  \n" + ShowAnnot::ashow(r.first) + "\n");
}

TEST(BundleUpGeneric, Stops) {
  ExpP five = orvotest::tree::num(5);
  // The annotation is needed before anything else: even with the plain target int an untyped
  // literal stops.
  EXPECT_EQ(orvotest::fatalText([&] { bundle_up_generic(env, I, five); }),
            "PANIC: bundle_up_generic: no type annotation in expression '5 ");
  EXPECT_EQ(orvotest::fatalText([&] { bundle_up_generic(env, B, typed(five, I)); }),
            "PANIC: bundle_up_generic: cannot lift expression '5 ' from type int to type bool");
  // Vector lengths do count, unlike the sizes of base types: four elements do not fit a target of
  // three.
  EXPECT_EQ(orvotest::fatalText([&] { bundle_up_generic(env, vec(3, I), typed(five, vec(4, I))); }),
            "PANIC: bundle_up_generic: cannot lift expression '5 ' from type " + TrafosAux::showTy(vec(4, I)) +
                " to type " + TrafosAux::showTy(vec(3, I)));
  // The wire type's only argument is a size, which is no component type, so there is nothing to
  // lift to.
  EXPECT_EQ(orvotest::fatalText([&] { bundle_up_generic(env, data("?wire1int", {sz(8)}), typed(five, I)); }),
            "PANIC: bundle_up_generic: no component type in target type " +
                TrafosAux::showTy(data("?wire1int", {sz(8)})));
}

TEST(BundleUpExpression, Cases) {
  ExpP five = typed(orvotest::tree::num(5), I);
  ExpP fId = typed(orvotest::tree::id("?f_3"), arrow(I, I));
  // A constructor without a ? in its name is lifted like a value. The ?B1int constructor in the
  // table already builds a bundle and is returned as it is, even when the target is a wire.
  ExpP k = typed(orvotest::tree::constr("K", {}), I);
  ExpP noMatch = typed(AbsSyn::mkExp(AbsSyn::NoMatchE{}), I);
  // A no-value turns into the constructor ?NOVAL1int, named after its type int, and keeps its
  // annotations. This happens without a target too; with a wire as target the new constructor is
  // then wrapped.
  ExpP noval1int = con("?NOVAL1int", {}, noMatch->annots);
  // An application is let through only because its type is already the target. The stops below
  // show an application with no target being refused.
  ExpP apOfTarget = typed(orvotest::tree::ap("g", {}), wireInt);
  struct Case {
    const char* what;
    // No value here means that no type is forced on the expression, which is a case of its own and
    // not an error.
    std::optional<TypeP> target;
    ExpP e, expected;
    // Each request pairs a ?f name with the type it should be lifted to. The name itself comes
    // back unchanged, still with its type int -> int, so the caller has to act on the request for
    // the lifting to happen.
    TraMonad::LiftRequests requests;
  };
  // K lifted to a wire is bound the same way as for a bundle, with ?k_2 for the value and ?w_1 for
  // the wire. Only the body differs: the wire variable alone instead of the ?B1int around it.
  for (const Case& c : std::vector<Case>{
           {"a literal without a target", std::nullopt, five, five, {}},
           {"a literal of the target type", sized(TagKind::Tint, 8), five, five, {}},
           {"a literal to a wire", wireInt, five, wired("?z_1", five), {}},
           {"a ?f name: a lift request", bundleInt, fId, fId, {{"?f_3", bundleInt}}},
           {"another name through the generic lifting", wireInt, typed(orvotest::tree::id("x"), I),
            wired("?z_1", typed(orvotest::tree::id("x"), I)), {}},
           {"a no-value without a target", std::nullopt, noMatch, noval1int, {}},
           {"a no-value to a wire", wireInt, noMatch, wired("?z_1", noval1int), {}},
           {"?B constructors as they are", wireInt, typed(orvotest::tree::constr("?B1int", {}), bundleInt),
            typed(orvotest::tree::constr("?B1int", {}), bundleInt), {}},
           {"a constructor to a bundle", bundleInt, k, throughWire("?k_2", "?w_1", k, true), {}},
           {"a constructor to a wire: the wire variable", wireInt, k, throughWire("?k_2", "?w_1", k, false), {}},
           {"an application of the target type", wireInt, apOfTarget, apOfTarget, {}},
       }) {
    // The trace is caught to keep it out of the test output; the test after this one checks its
    // text.
    std::string written;
    Lifted r = lifted([&] { return bundle_up_expression(env, c.target, c.e); }, &written);
    EXPECT_EQ(ShowAnnot::ashow(r.first), ShowAnnot::ashow(c.expected)) << c.what;
    EXPECT_EQ(r.second, c.requests) << c.what;
  }
}

TEST(BundleUpExpression, NoValueTraceWrittenWithoutDebug) {
  ExpP wild = typed(AbsSyn::mkExp(AbsSyn::WildE{}), I);
  std::string written;
  lifted([&] { return bundle_up_expression(env, std::nullopt, wild); }, &written);
  EXPECT_EQ(written, "##_$ bundle_up_expression " + ShowAnnot::ashow(wild) + " UNKNOWN TYPE\n");
  lifted([&] { return bundle_up_expression(env, wireInt, wild); }, &written);
  // With a target only the first line is compared, as the lifting to the wire may write more after
  // it.
  EXPECT_EQ(written.substr(0, written.find('\n')),
            "##_$ bundle_up_expression " + ShowAnnot::ashow(wild) + " of forced type : " + TrafosAux::showTy(wireInt));
}

// Each kind of expression has its own message, and the texts are compared letter by letter. A case
// or let stops for its kind even without an annotation, while an identifier, a literal or an
// undefined value without one stops for the missing type.
TEST(BundleUpExpression, Stops) {
  const std::string p = "PANIC: bundle_up_expression: ";
  auto stop = [](std::optional<TypeDefs::TypeP> target, ExpP e) {
    return orvotest::fatalText([&] { bundle_up_expression(env, target, e); });
  };
  using namespace orvotest::tree;
  // The pair is used twice: with a wire as target it stops as a tuple, without a target it falls
  // through to the general message, which shows the absent target as Nothing.
  ExpP pair = typed(tuple({num(1), num(2)}), tuple({I, I}));
  struct Case {
    std::optional<TypeDefs::TypeP> target;
    ExpP e;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {std::nullopt, typed(ap("g", {}), I), p + "hit a ApE; ApE etc must be transformed by boxify"},
           {std::nullopt, typed(apTC("g", 0, 0, {}), I), p + "hit a ApE; ApE etc must be transoformed by boxify"},
           {wireInt, typed(ifE(id("c"), num(1), num(2)), I), p + "hit a IfE; IfE etc must be transoformed by boxify"},
           {std::nullopt, caseE(id("c"), {}), p + "hit a CaseE; CaseE etc must be transformed by boxify"},
           {std::nullopt, let({}, num(1)), p + "hit a LetE; LetE etc must be transformed by boxify"},
           {std::nullopt, glet({}, num(1)), p + "hit a GLetE; GLetE etc must be transoformed by boxify"},
           {std::nullopt, id("x"), p + "IdE: no type annotation for IdE 'x'"},
           {wireInt, num(5), p + "no type annotation for ConstrE: 5<<Nothing>>"},
           {std::nullopt, AbsSyn::mkExp(AbsSyn::UndefE{}), p + "no type annotation for ConstrE: " +
                                                                ShowAnnot::ashow(AbsSyn::mkExp(AbsSyn::UndefE{}))},
           {wireInt, pair, p + "hit TupleE; these have to be dealt with in boxify!!"},
           {std::nullopt, pair, p + "attempt to lift to type Nothing failed with expression (1 , 2 ) "},
           {I, typed(constr("K", {}), B), p + "attempt to lift to type Just int failed with expression (K) "},
           {wireInt, typed(AbsSyn::mkExp(AbsSyn::ConsumeE{}), I),
            p + "attempt to lift to type Just " + tyText(wireInt) + " failed with expression _*<<Just int>>"},
       })
    EXPECT_EQ(stop(c.target, c.e), c.message) << c.message;
}

}  // namespace bundle_up_test
