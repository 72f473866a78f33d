/*
 * Checks the data declarations generated for recorded vector types and the coercion functions
 * requested for recorded type pairs. Each test builds a state with the wanted records, runs one
 * generating action on it and compares the declarations as text, or, for coercions, the calls that
 * reached a fake generator. The sub-vector helper, which supplies the inner vectors that need
 * declarations too, is checked on its own.
 */
#include "trafo_state/vector_types.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "fake_generator.h"
#include "printer/show_annot.h"
#include "state_fixture.h"

namespace vector_types_test {

using namespace typeterms;
using namespace TraMonad;
using namespace trafostest;
using orvotest::fatalText;
using Texts = std::vector<std::string>;

namespace {

Texts texts(const AbsSyn::Decls& ds) {
  Texts out;
  for (const AbsSyn::DeclP& d : ds) out.push_back(ShowAnnot::ashow(d));
  return out;
}

// A field naming a generated type is shown with a blank after the name.
TEST(VectorTypes, Table) {
  struct Case {
    Types recorded;
    Texts decls;
  };
  // A nested vector also brings the declarations of its inner vectors, outermost first: 2 of 3 of
  // int gives ?vector2_3_1int and then ?vector3_1int. An inner vector that is recorded as well is
  // still declared once, as the nat row shows, and a vector of length 0 gets a constructor without
  // fields.
  for (const Case& c : std::vector<Case>{
           {{vec(3, intTy())}, {"data ?vector3_1int  = ?V3_1int int 32 int 32 int 32"}},
           {{vec(2, vec(3, intTy()))},
            {"data ?vector2_3_1int  = ?V2_3_1int ?vector3_1int  ?vector3_1int ",
             "data ?vector3_1int  = ?V3_1int int 32 int 32 int 32"}},
           {{vec(3, natTy()), vec(2, vec(3, natTy()))},  // newest first
            {"data ?vector2_3_1nat  = ?V2_3_1nat ?vector3_1nat  ?vector3_1nat ",
             "data ?vector3_1nat  = ?V3_1nat nat 32 nat 32 nat 32"}},
           {{vec(0, boolTy())}, {"data ?vector0_1bool  = ?V0_1bool"}},
           {{vec(2, vec(3, vec(4, intTy())))},
            {"data ?vector2_3_4_1int  = ?V2_3_4_1int ?vector3_4_1int  ?vector3_4_1int ",
             "data ?vector3_4_1int  = ?V3_4_1int ?vector4_1int  ?vector4_1int  ?vector4_1int ",
             "data ?vector4_1int  = ?V4_1int int 32 int 32 int 32 int 32"}},
           // Vectors of lists are named after the list's element too.
           {{vec(1, list(boolTy())), vec(1, list(intTy()))},
            {"data ?vector1_1list1int  = ?V1_1list1int list int 32",
             "data ?vector1_1list1bool  = ?V1_1list1bool list bool"}},
       })
    EXPECT_EQ(texts(generated(stateOf({.vectors = c.recorded}), mkVectorTys)), c.decls);
  // The result leaves out the vector itself and the int at the bottom, keeping the two inner
  // vectors from the outside in.
  EXPECT_EQ(mkSubVectors(vec(2, vec(3, vec(4, intTy())))), (Types{vec(3, vec(4, intTy())), vec(4, intTy())}));
}

TEST(VectorTypes, Stops) {
  // A generated data type is no longer a vector type to mkVectorTy, even with size and element
  // type as its arguments.
  TypeP reduced = data("?vector4_1int", {sz(4), intTy()});
  EXPECT_EQ(fatalText([&] { mkVectorTy(reduced); }),
            "PANIC: mkVectorTy: applied to non-vector type (?vector4_1int {size 4} int)");
  EXPECT_EQ(fatalText([] { mkVectorTy(intTy()); }), "PANIC: mkVectorTy: applied to non-vector type int");
  EXPECT_EQ(fatalText([] { mkSubVectors(list(intTy())); }), "PANIC: mkSubVectors: applied to non-vector type [int]");
  // This vector type has an element type but no size, which mkSubVectors refuses.
  EXPECT_EQ(fatalText([] { mkSubVectors(mkTcon(TagKind::Tvector, {intTy()})); }),
            "PANIC: mkSubVectors: unknown size of vector of type (vector int); elem_tys: (vector int)");
}

TEST(CoercionFcts, FlatFormsOnce) {
  FakeGenerator fake;
  // The first two pairs differ just in the argument of ?list1int. Their flat forms, which drop the
  // arguments, are both ?list1int->int, so the generator is called for them once. With the int to
  // wire pair that makes two calls.
  TRAS s = stateOf({.coercions = {{data("?list1int", {intTy()}), intTy()},
                                  {data("?list1int", {natTy()}), intTy()},
                                  {intTy(), data("?wire1int", {intTy()})}}});
  AbsSyn::Decls ds = runTraMonad(s, [&](TraM& m) { return mkCoercionFcts(m, fake.generator()); }).first;
  EXPECT_EQ(fake.calls, (Texts{"int->?wire1int", "?list1int->int"}));
  EXPECT_EQ(ds.size(), 2u);
  // With no coercions recorded the heading is still printed, over an empty list. The vector trace
  // lists the recorded types and the derived inner ones apart.
  tcterms::expectTrace(
      [] {
        FakeGenerator none;
        runTraMonad(initialTRAS(), [&](TraM& m) { return mkCoercionFcts(m, none.generator()); });
        runTraMonad(stateOf({.vectors = {vec(2, vec(3, intTy()))}}), mkVectorTys);
      },
      "==== mkCoercionFcts:\n[]\n"
      "==%% mkVectorTys for:\n[vector (2,3) of int]\n"
      "==%% and derived vectors:\n[vector 3 of int]\n");
}

}  // namespace

}  // namespace vector_types_test
