/*
 * Patterns are run through translatePat, which rewrites list, tuple and vector patterns to
 * generated constructors and wildcards to fresh identifiers. It gets neither context nor
 * environment, so the type must come from the annotations on the pattern itself, and many of the
 * stops below are patterns lacking one. The successful cases compare the resulting node and its
 * annotations with an expected tree; the others compare the fatal message. Fresh names are
 * numbered by a running counter, so the expected numbers depend on the order of the calls since
 * the last reset.
 */
#include "translation/translate_pat.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "tree_builder.h"

namespace translate_pat_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::Annots;
using AbsSyn::ExpP;
using AbsSyn::mkExp;

namespace {

ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }
// Sets a source position as well as a type, so that a row can show whether the translation keeps
// both.
Annots typedAt(int64_t line, int64_t column, TypeP t) { return AbsSyn::setAType(tree::at(line, column), t); }
TypeP wire(const std::string& name, TypeP t) { return data(name, {t}); }

// The expected tree is built separately, so this relies on comparison by structure rather than by
// pointer. The annotations of the top node get a check of their own; either failure prints the
// annotated result.
void expectSame(const ExpP& got, const ExpP& want) {
  EXPECT_EQ(got, want) << ShowAnnot::ashow(got);
  EXPECT_EQ(got->annots, want->annots) << ShowAnnot::ashow(got);
}

TEST(TranslatePat, Table) {
  // Reset once for the whole table, not for each row. Wildcards and consumed patterns draw on the
  // same numbering, giving ?_wild_1, ?_consume_2 and ?_wild_3 in row order, so a row with a fresh
  // name put in between shifts the later numbers.
  orvo::resetFreshNameCountersForTests();
  TypeP listInt = list(intTy());
  ExpP x = typed(tree::id("x"), intTy()), xs = typed(tree::id("xs"), listInt);
  // A tuple with untyped elements cannot be translated on its own, as halfTuple shows further
  // down. That it passes unchanged as an argument of Cons proves that these arguments are not
  // visited.
  ExpP untypedTuple = tree::tuple({tree::id("a"), tree::id("b")});
  Annots consAnnots = typedAt(3, 7, listInt);
  ExpP wild = mkExp(AbsSyn::WildE{}, typedAt(4, 1, intTy()));
  TypeP pairTy = tuple({intTy(), listInt});
  // Reduction goes into the components: the list inside the pair becomes ?list1int, and its name
  // becomes part of the tuple's name.
  TypeP redPair = data("?tuple2intlist1int", {intTy(), data("?list1int", {intTy()})});
  TypeP wireInt = wire("?wire1int", intTy());
  // Serves as the expected result of one row and as the input of the next: a value already in this
  // form must come back as it is, without a second wire around its type.
  ExpP noval = mkExp(AbsSyn::ConstrE{"?NOVAL1int", {}}, typedAt(5, 2, wireInt));
  struct Case {
    std::string what;
    ExpP in, out;
  };
  testing::internal::CaptureStderr();
  // Nil and Cons keep the unreduced list type and the position, while a tuple gets its reduced
  // type. Cons takes only the element type into its name, so even a vector of three bools gives
  // ?C1bool, and the number of arguments is not checked. Vector names carry the sizes from the
  // outside in: two vectors of three ints give ?V2_3_1int.
  for (const Case& c : std::vector<Case>{
           {"literal", tree::num(3), tree::num(3)},
           {"string", mkExp(AbsSyn::StringE{"s"}), mkExp(AbsSyn::StringE{"s"})},
           {"upper-case identifier", tree::id("Nil"), tree::id("Nil")},
           {"EListE", tree::elist({tree::ap(":", {})}), tree::elist({tree::ap(":", {})})},
           {"Nil keeps the list type", mkExp(AbsSyn::ApE{"[]", {}}, consAnnots),
            mkExp(AbsSyn::ConstrE{"?N1int", {}}, consAnnots)},
           {"Cons arguments untranslated", mkExp(AbsSyn::ApE{":", {x, untypedTuple}}, consAnnots),
            mkExp(AbsSyn::ConstrE{"?C1int", {x, untypedTuple}}, consAnnots)},
           {"Cons of three", mkExp(AbsSyn::ApE{":", {x, x, xs}}, consAnnots),
            mkExp(AbsSyn::ConstrE{"?C1int", {x, x, xs}}, consAnnots)},
           {"Cons of a vector type", typed(tree::ap(":", {x}), vec(3, boolTy())),
            typed(mkExp(AbsSyn::ConstrE{"?C1bool", {x}}), vec(3, boolTy()))},
           {"constructor as application", typed(tree::ap("Just", {wild}), listInt),
            typed(tree::constr("Just", {mkExp(AbsSyn::IdE{"?_wild_1"}, typedAt(4, 1, wireInt))}),
                  data("?list1int", {intTy()}))},
           {"tuple", mkExp(AbsSyn::TupleE{{x, xs}}, typedAt(2, 2, pairTy)),
            mkExp(AbsSyn::ConstrE{"?T2intlist1int", {x, xs}}, typedAt(2, 2, redPair))},
           {"vector, position dropped", mkExp(AbsSyn::VectorE{{x, x}}, typedAt(6, 1, vec(2, intTy()))),
            typed(tree::constr("?V2_1int", {x, x}), data("?vector2_1int"))},
           {"vector of vectors, outer size first",
            typed(tree::vec({typed(tree::id("r"), vec(3, intTy()))}), vec(2, vec(3, intTy()))),
            typed(tree::constr("?V2_3_1int", {typed(tree::id("r"), vec(3, intTy()))}), data("?vector2_3_1int"))},
           {"consumed", mkExp(AbsSyn::ConsumeE{}, typedAt(4, 1, list(natTy()))),
            mkExp(AbsSyn::IdE{"?_consume_2"}, typedAt(4, 1, wire("?wire1list1nat", data("?list1nat", {natTy()}))))},
           {"two wildcards, two names", wild, mkExp(AbsSyn::IdE{"?_wild_3"}, typedAt(4, 1, wireInt))},
           {"no value", mkExp(AbsSyn::NoMatchE{}, typedAt(5, 2, intTy())), noval},
           {"no value again", noval, noval},
           {"constructor", typed(tree::constr("Just", {typed(tree::ap("[]", {}), listInt)}), data("Maybe")),
            typed(tree::constr("Just", {typed(tree::constr("?N1int", {}), listInt)}), data("Maybe"))},
       }) {
    SCOPED_TRACE(c.what);
    expectSame(Trafos::translatePat(c.in), c.out);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A tail-call application of a constructor: its arguments are translated
// twice, so a Cons among them loses its list type; its line is written
// whatever the debug switch.
TEST(TranslatePat, TailCallConstructor) {
  orvo::resetFreshNameCountersForTests();
  ExpP w = typed(mkExp(AbsSyn::WildE{}), intTy());
  // The first pass turns this into ?C1int, still typed [int] and with the wildcard untouched. The
  // second pass meets a constructor, so it names the wildcard ?_wild_1 and reduces the type to
  // ?list1int.
  ExpP cons = typed(tree::ap(":", {w}), list(intTy()));
  ExpP in = typed(tree::apTC("Just", 0, 0, {cons}), data("Maybe"));
  testing::internal::CaptureStderr();
  ExpP got = Trafos::translatePat(in);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- ##^^ translatePat: ApETC: constructor 'Just' applied in an ApE '" + ShowAnnot::ashow(in) +
                "'; should have been translated to ConstrE by now\n");
  ExpP wantW = typed(tree::id("?_wild_1"), data("?wire1int", {intTy()}));
  expectSame(got, typed(tree::constr("Just", {typed(tree::constr("?C1int", {wantW}), data("?list1int", {intTy()}))}),
                        data("Maybe")));
}

TEST(TranslatePat, Stops) {
  ExpP x = typed(tree::id("x"), intTy());
  // Gives a pattern the position 2:9, which the messages must quote. A message that quotes a
  // position shows ?:? for patterns without one; some messages have no position at all.
  auto pos = [](ExpP e) { return AbsSyn::annotas(e, tree::at(2, 9)); };
  struct Case {
    ExpP in;
    std::string message;
  };
  // An empty-list name with an argument does not count as Nil and stops like any other
  // application. Without arguments it is taken as Nil and stops only for want of a type.
  ExpP nilArg = pos(tree::ap("[]", {x})), call = pos(tree::ap("f", {x})), tc = tree::apTC("f", 0, 0, {x});
  // The annotation on the whole tuple is not enough; y has no type of its own, and that stops the
  // translation.
  ExpP halfTuple = typed(tree::tuple({x, tree::id("y")}), tuple({intTy(), intTy()}));
  ExpP untypedVec = tree::vec({x});
  // The size is read from an unreduced vector type. In the reduced form without type arguments it
  // stands only in the name, and the translation stops with the size unknown.
  ExpP reducedVec = typed(tree::vec({x, x}), data("?vector2_1int"));
  ExpP consume = pos(mkExp(AbsSyn::ConsumeE{})), wild = mkExp(AbsSyn::WildE{}), noMatch = mkExp(AbsSyn::NoMatchE{});
  ExpP untypedConstr = pos(tree::constr("Just", {x}));
  ExpP evec = mkExp(AbsSyn::EVectorE{0, {x}}), etup = mkExp(AbsSyn::ETupleE{{x}});
  ExpP econ = mkExp(AbsSyn::EConstrE{"Just", {x}}), as = pos(tree::asE("a", x));
  using ShowAnnot::ashow;
  // Most messages quote the pattern through ashow, but those raised while a type is examined, such
  // as baseTy on int, name only the type. A vector whose size is the variable n stops because the
  // size has to become part of the constructor name.
  for (const Case& c : std::vector<Case>{
           {nilArg, "PANIC \"2:9\": translatePat: found ApE in pattern " + ashow(nilArg)},
           {call, "PANIC \"2:9\": translatePat: found ApE in pattern " + ashow(call)},
           {tc, "PANIC: translatePat: found ApETC in pattern " + ashow(tc)},
           {pos(tree::ap("[]", {})), "PANIC \"2:9\": found [] without type annotation in pattern"},
           {tree::ap(":", {x}), "PANIC \"?:?\": found ':' without type annotation in pattern"},
           {typed(tree::ap(":", {x}), intTy()), "PANIC: baseTy applied to type int; should be vector or list"},
           {halfTuple, "PANIC: translatePat: unknown type in tuple " + ashow(halfTuple)},
           {untypedVec, "PANIC: translatePat: unknown type in vector " + ashow(untypedVec)},
           {reducedVec, "sort-of-PANIC: translatePat: unknown size of vector ; arg tys: intint"},
           {typed(tree::vec({x}), mkTcon(TagKind::Tvector, {var("n"), intTy()})),
            "PANIC: flattenVectorTypes: found type variable Id \"n\"; need fixed types for transformations"},
           {consume, "PANIC \"2:9\": translatePat: no type annotation for ConsumeE pattern " + ashow(consume)},
           {wild, "PANIC \"?:?\": translatePat: no type annotation for WildE pattern " + ashow(wild)},
           {noMatch, "PANIC \"?:?\": translatePat: no type annotation for NoMatchE pattern " + ashow(noMatch)},
           {untypedConstr, "PANIC \"2:9\": translatePat: no type annotation for ConstrE pattern " + ashow(untypedConstr)},
           {tree::constr("?NOVAL1int", {}), "PANIC \"?:?\": translatePat: no type annotation for ConstrE pattern ?NOVAL1int"},
           {evec, "PANIC: translatePat: found EVectorE in " + ashow(evec)},
           {etup, "PANIC: translatePat: found ETuplE in " + ashow(etup)},
           {econ, "PANIC: translatePat: found EConstrE in " + ashow(econ)},
           {as, "PANIC \"2:9\": translatePat: unexpected expression " + ashow(as) + "( kind 2)"},
           {tree::glet({}, x), "PANIC \"?:?\": translatePat: unexpected expression " + ashow(tree::glet({}, x)) +
                                   "( kind 42)"},
       })
    EXPECT_EQ(fatalText([&] { Trafos::translatePat(c.in); }), c.message) << ShowAnnot::ashow(c.in);
}

// Four patterns, one trace line each, in the order of the calls. The table above feeds the same
// kinds of pattern and expects an empty stderr, so these lines belong to debug output, unlike the
// line for a tail call of a constructor.
TEST(TranslatePat, DebugTraces) {
  ExpP x = typed(tree::id("x"), intTy());
  tcterms::expectTrace(
      [&] {
        Trafos::translatePat(typed(tree::ap("[]", {}), list(intTy())));
        Trafos::translatePat(typed(tree::ap(":", {x}), list(intTy())));
        Trafos::translatePat(typed(tree::vec({x, x}), vec(2, intTy())));
        Trafos::translatePat(typed(tree::ap("Just", {}), data("Maybe")));
      },
      ".. ApE: 'Nil' of type [int]\n"
      ".. ApE: ':' of type [int]\n"
      "@@## translatePat: vec_ty: vector 2 of int; arg types: int, int\n"
      "-- ##^^ translatePat: ApE: constructor 'Just' applied in an ApE '(Just )<<Just Maybe>>'; should have been translated to "
      "ConstrE by now\n");
}

}  // namespace

}  // namespace translate_pat_test
