/*
 * Checks the steps the generators are built from: finding a builtin's polymorphic type, unifying
 * it with the instance, reading vector shapes and argument types, drawing fresh names, and
 * wrapping a body into a signature and a definition. The fresh-name counter is shared state, so
 * the test that expects certain numbers resets it first. Debug output is read through traceOf,
 * which sets the switch in a child process.
 */
#include "builtins/gen_frame.h"

#include "fixture.h"
#include "printer/source_types.h"
#include "printer/vector_shape.h"
#include "syntax/annotations.h"
#include "syntax/prim_env.h"

namespace gen_frame_test {

using namespace builtinterms;
using namespace Builtins;

namespace {

// The plain int scheme that stands for "none given": polyType then looks the name up itself.
const TypeScheme noScheme{{}, intTy()};

TEST(GenFrame, PolymorphicTypeOfABuiltin) {
  // A helper arrives with the plain int and takes its own type; a scheme of
  // its own wins; a name unknown to both keeps the int.
  EXPECT_EQ(tyText(polyType("mkVector", noScheme)), "int->vector t5 of t0");
  // Takes mkVector's entry by its position, so a reordering of that table breaks this line.
  EXPECT_EQ(polyType("mkVector", noScheme), orvo::primAuxFcts()[3].second.type);
  EXPECT_EQ(polyType("lengthAcc", noScheme), fn({intTy(), fresh(0), intTy()}));
  const TypeScheme own{{}, arrow(boolTy(), boolTy())};
  EXPECT_EQ(polyType("mkVector", own), own.type);
  EXPECT_EQ(polyType("noSuchBuiltin", noScheme), intTy());
  // The primitive environment is the integer-index one.
  EXPECT_EQ(tyText(polyType("length", noScheme)), "t0->int");
  EXPECT_TRUE(genGlobalEnv().find("length"));
}

TEST(GenFrame, Instantiation) {
  Instantiated in =
      instantiate("nth", polyType("nth", noScheme), fn({list(intTy()), intTy(), intTy()}), PolyTrace::None);
  EXPECT_EQ(in.type, fn({list(intTy()), intTy(), intTy()}));
  // The substitution is returned beside the type, so a generator can ask what a single variable
  // became: here t0 is [int].
  EXPECT_EQ(applySubst(in.subst, orvo::primTyVarOf(0)), list(intTy()));
  // TryingToUnify adds a line that names the builtin; None leaves it out, but the line of the
  // unification itself appears for both. Two calls therefore write three lines.
  EXPECT_EQ(traceOf([] {
              instantiate("length", fn({fresh(0), intTy()}), arrow(vec(3, intTy()), intTy()), PolyTrace::TryingToUnify);
              instantiate("mkVector", polyType("mkVector", noScheme), arrow(intTy(), vec(3, intTy())), PolyTrace::None);
            }),
            "..%+ length: trying to unify with poly type t0 ->int\n"
            "..%+ unify_light: trying to unify 't0 ->int' with 'vector 3 of int ->int'\n"
            "..%+ unify_light: trying to unify 'int ->vector t5 of t0' with 'int ->vector 3 of int'\n");
}

TEST(GenFrame, VectorShape) {
  struct Case {
    TypeP type;
    std::vector<int64_t> sizes;
    int64_t total;
    std::string text;
    TypeP element;
  };
  // Sizes run from the outer vector to the inner one and the total is their product: 2 and 3 give
  // 6, and a size of 0 makes it 0. The last row has no sizes; it counts as one element, and that
  // element is the type itself.
  for (const Case& c : std::vector<Case>{
           {vec(3, intTy()), {3}, 3, "3", intTy()},
           {vec(2, vec(3, intTy())), {2, 3}, 6, "2_3", intTy()},
           {vec(2, vec(0, boolTy())), {2, 0}, 0, "2_0", boolTy()},
           {data("?vector", {intTy()}), {1}, 1, "1", data("?vector", {intTy()})},
       }) {
    TrafosAux::VectorShape s = TrafosAux::vectorShape(c.type);
    EXPECT_EQ(s.sizes, c.sizes) << c.text;
    EXPECT_EQ(s.total, c.total) << c.text;
    EXPECT_EQ(s.sizeText, c.text);
    EXPECT_EQ(s.element, c.element) << c.text;
  }
  // A type without a size is reported under the debug switch, yet the call still returns. The
  // first call adds no line.
  EXPECT_EQ(traceOf([] {
              TrafosAux::vectorShape(vec(3, intTy()));
              TrafosAux::vectorShape(intTy());
            }),
            "-- sort-of-PANIC: mkBuiltinFct: length: unknown size for vector of type int\n");
  // The switch was set in the child process of traceOf alone, so the same call is silent here.
  testing::internal::CaptureStderr();
  TrafosAux::vectorShape(intTy());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(GenFrame, ArgumentsOfTheInstance) {
  const TypeP t = fn({vec(3, intTy()), intTy(), boolTy()});
  // Positions count from 1 and the result is not one of them: this type lists three types but has
  // no argument 3.
  EXPECT_EQ(argAt("nth", t, 1), vec(3, intTy()));
  EXPECT_EQ(argAt("nth", t, 2), intTy());
  EXPECT_EQ(fatalText([&] { argAt("lengthAcc", t, 3); }),
            "PANIC: mkBuiltinFct: lengthAcc: instance type vector 3 of int,int ->bool has no argument 3");
  EXPECT_EQ(fatalText([] { argAt("len", intTy(), 1); }),
            "PANIC: mkBuiltinFct: len: instance type int has no argument 1");
}

TEST(GenFrame, FreshNamesAreDrawnWhenTaken) {
  orvo::resetFreshNameCountersForTests();
  NameSupply v("v"), a("_a");
  // Both supplies draw from one counter, and creating a supply takes no number. That is why v,
  // created first, gets 2 after a has taken 1, and why mkGenName goes on with 5.
  EXPECT_EQ(a.next(), "?_a_1");
  EXPECT_EQ(v.next(), "?v_2");
  EXPECT_EQ(a.next(2), (std::vector<std::string>{"?_a_3", "?_a_4"}));
  EXPECT_EQ(orvo::mkGenName("l"), "?l_5");
}

TEST(GenFrame, SignatureAndDefinition) {
  const TypeP t = arrow(vec(3, intTy()), intTy());
  AbsSyn::ExpP param = AbsSyn::mkExp(AbsSyn::IdE{"?_a_1"}, typed(vec(3, intTy())));
  AbsSyn::ExpP body = AbsSyn::mkExp(AbsSyn::IntE{3}, typed(intTy()));
  AbsSyn::Decls decls = funDecls("length1vector3_1int", t, {param}, body);
  // Two declarations in a fixed order, the signature and then the definition; the lines below
  // index them.
  ASSERT_EQ(decls.size(), 2u);
  const auto* sig = std::get_if<AbsSyn::FunTypeD>(&decls[0]->v);
  ASSERT_TRUE(sig);
  EXPECT_EQ(sig->name, "length1vector3_1int");
  EXPECT_EQ(sig->type, TrafosAux::type2atype(t));
  const auto* def = std::get_if<AbsSyn::FunD>(&decls[1]->v);
  ASSERT_TRUE(def);
  EXPECT_EQ(def->name, "length1vector3_1int");
  EXPECT_EQ(def->params, AbsSyn::Exps{param});
  EXPECT_EQ(AbsSyn::getAType(def->body), intTy());
  // The body was passed in with its int annotation already on it, and must not end up with a
  // second one.
  EXPECT_EQ(AbsSyn::annotof(def->body).list().size(), 1u);
}

}  // namespace

}  // namespace gen_frame_test
