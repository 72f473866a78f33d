/*
 * Checks the names made for types that are generated for tuples, lists, vectors, wires and bundles
 * at particular argument types. A name consists of a base, the number of type arguments and the
 * arguments' own names, so naming an argument can lead back into the same scheme. The tests go
 * from handling question marks through the name builders to the functions that take generated
 * types apart or build them. Expected stops are compared by their full PANIC text, so a change of
 * wording in the messages breaks these tests too.
 */
#include "printer/generated_names.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "printer/generated_types.h"
#include "printer/red_ty.h"
#include "type_terms.h"

namespace generated_names_test {

using namespace typeterms;
using namespace TrafosAux;
using orvotest::fatalText;

namespace {

TEST(GeneratedNames, StripAndFix) {
  struct Case {
    std::string in, stripped, fixed;
  };
  // stripQMarks removes question marks at the front and leaves later ones, while fixConName keeps
  // one at the front and removes all others. So "?a?b" becomes "a?b" and "?ab".
  for (const Case& c : std::vector<Case>{{"??x", "x", "?x"},
                                         {"x?y", "x?y", "xy"},
                                         {"?a?b", "a?b", "?ab"},
                                         {"a?b?", "a?b?", "ab"},
                                         {"?", "", "?"},
                                         {"???", "", "?"}}) {
    EXPECT_EQ(stripQMarks(c.in), c.stripped) << c.in;
    EXPECT_EQ(fixConName(c.in), c.fixed) << c.in;
  }
  EXPECT_EQ(stripQMarks(""), "");
  // fixConName needs at least one character, whereas stripQMarks accepts the empty name.
  EXPECT_EQ(fatalText([] { fixConName(""); }), "PANIC: fixConName: empty name");
}

TEST(GeneratedNames, MkConNameTable) {
  struct Case {
    std::string base;
    std::vector<TypeP> tys;
    std::string name;
  };
  TypeP intList = data("?list1int", {intTy()});
  // Size arguments are left out of both the count and the name, so a size of 5 and int give
  // "?tuple1int". A generated type inside a name loses its leading question mark: "?list1int"
  // under "?wire" gives "?wire1list1int". An arrow is spelled with LP, TO and RP, which keeps the
  // name free of blanks and signs.
  for (const Case& c : std::vector<Case>{
           {"?tuple", {intTy(), natTy()}, "?tuple2intnat"},
           {"?bundle", {intTy(), tuple({intTy(), natTy()})}, "?bundle2inttuple2intnat"},
           {"?wire", {arrow(intTy(), natTy())}, "?wire1LPintTOnatRP"},
           {"?wire", {intList}, "?wire1list1int"},
           {"?tuple", {}, "?tuple0"},
           {"?tuple", {sz(5), intTy()}, "?tuple1int"},
           {"?list", {var("a")}, "?list1a"},
           {"?a", {}, "?a0"},
           {"?vector3_", {sized(TagKind::Tfloat, 64)}, "?vector3_1float"},
       }) {
    EXPECT_EQ(mkConName(c.base, c.tys), c.name) << c.name;
  }
}

TEST(GeneratedNames, MkConNameStops) {
  // The base is checked first; a question mark is allowed as its first character and nowhere else.
  EXPECT_EQ(fatalText([] { mkConName("?a?b", {}); }),
            "PANIC: mkConName: illegal base of name '?a?b'; a '?' is only allowed as the first char of the base");
  EXPECT_EQ(fatalText([] { mkConName("a?", {}); }),
            "PANIC: mkConName: illegal base of name 'a?'; a '?' is only allowed as the first char of the base");
  EXPECT_EQ(fatalText([] {
              mkConName("?tuple", {intTy(), fresh(3)});
            }),
            "PANIC: mkConName: found ty-var when building ConName with base '?tuple' and types int t3");
  // A fresh variable inside a base type is not looked at.
  EXPECT_EQ(mkConName("?tuple", {mkTcon(TagKind::Tint, {fresh(1)})}), "?tuple1int");
  // The base is fine here and the finished name is what fails: "?x?y" loses its first question
  // mark and keeps the second. The size is already gone from the types in the message.
  EXPECT_EQ(fatalText([] {
              mkConName("?tuple", {data("?x?y"), sz(2)});
            }),
            "PANIC: mkConName: generated name contains illegal char '?':?tuple1x?y; tys = [?x?y]");
  EXPECT_EQ(
      fatalText([] { mkConName("?tuple", {sized(TagKind::Tbool, 1)}); }),
      "PANIC: mkConName: generated name contains illegal char ' ':?tuple1(bool {size 1}); tys = [(bool {size 1})]");
}

TEST(GeneratedNames, TynameTable) {
  struct Case {
    TypeP t;
    std::string name;
  };
  // A vector of vectors becomes one name with all its sizes, outermost first, so 3 of 4 ints is
  // "?vector3_4_1int". A string's size is not counted, which gives "?string0". The size of an int
  // or float is dropped, but that of a bool is printed. A data type gives its own name without its
  // arguments.
  for (const Case& c : std::vector<Case>{
           {var("alpha"), "alpha"},
           {fresh(7), "t7"},
           {tuple({intTy(), natTy()}), "?tuple2intnat"},
           {vec(8, wordTy()), "?vector8_1word"},
           {vec(3, vec(4, intTy())), "?vector3_4_1int"},
           {mkTcon(TagKind::Tstring, {sz(12)}), "?string0"},
           {arrow(intTy(), natTy()), "LPintTOnatRP"},
           {arrow(tuple({intTy()}), data("?list1int")), "LPtuple1intTOlist1intRP"},
           {sized(TagKind::Tint, 16), "int"},
           {sized(TagKind::Tfloat, 64), "float"},
           {boolTy(), "bool"},
           {sized(TagKind::Tbool, 1), "(bool {size 1})"},
           {timeTy(), "time"},
           {sz(4), "{size 4}"},
           {data("Pair", {intTy()}), "Pair"},
       }) {
    EXPECT_EQ(tyname(c.t), c.name) << c.name;
  }
}

TEST(GeneratedNames, VectorSizes) {
  using Sizes = std::vector<int64_t>;
  // Returns the sizes from the outside in, with the element type left at the end; a type that is
  // no vector comes back whole with no sizes.
  EXPECT_EQ(flattenVectorTypes(vec(3, vec(4, intTy()))), std::pair(Sizes{3, 4}, intTy()));
  EXPECT_EQ(flattenVectorTypes(intTy()), std::pair(Sizes{}, intTy()));
  // With a single argument there is no size to read, so the vector itself counts as the element.
  TypeP oneArg = mkTcon(TagKind::Tvector, {intTy()});
  EXPECT_EQ(flattenVectorTypes(oneArg), std::pair(Sizes{}, oneArg));
  // Nesting stops at a level of another shape.
  TypeP odd = mkTcon(TagKind::Tvector, {arrow(intTy(), intTy()), intTy()});
  EXPECT_EQ(flattenVectorTypes(vec(2, odd)), std::pair(Sizes{2}, odd));
  // A variable in the place of a size is a stop and does not just end the nesting.
  EXPECT_EQ(fatalText([] {
              flattenVectorTypes(vec(2, mkTcon(TagKind::Tvector, {fresh(2), intTy()})));
            }),
            "PANIC: flattenVectorTypes: found type variable Sym 2; need fixed types for transformations");
  EXPECT_EQ(vectorSizeText({3, 4}), "3_4");
}

TEST(GeneratedNames, TynameOfVectorsWithoutFixedSize) {
  // A vector without a size and a vector with a fresh element type end in the same message;
  // elem_tys tells them apart, as it shows the whole vector or the variable.
  EXPECT_EQ(fatalText([] { tyname(mkTcon(TagKind::Tvector, {intTy()})); }),
            "PANIC: tyname: unknown size of vector of type (vector int); elem_tys: (vector int)");
  EXPECT_EQ(fatalText([] { tyname(vec(3, fresh(1))); }),
            "PANIC: tyname: unknown size of vector of type vector 3 of t1; elem_tys: t1");
  // A variable as the size: the size reader's message.
  EXPECT_EQ(fatalText([] {
              tyname(mkTcon(TagKind::Tvector, {var("n"), intTy()}));
            }),
            "PANIC: flattenVectorTypes: found type variable Id \"n\"; need fixed types for transformations");
}

TEST(GenName, StopAndWarnAgreeAtFixedTypes) {
  struct Case {
    std::string base;
    std::vector<TypeP> tys;
    std::string name;
  };
  // The two modes may differ when a fresh variable is among the types; a named variable such as a
  // counts as fixed.
  for (const Case& c : std::vector<Case>{
           {"?bundle", {list(intTy()), boolTy()}, "?bundle2list1intbool"},
           {"?C", {list(intTy())}, "?C1list1int"},
           {"?wire", {tuple({list(intTy()), natTy()})}, "?wire1tuple2list1intnat"},
           {"?tuple", {sz(5), intTy()}, "?tuple1int"},
           {"length", {vec(3, intTy())}, "length1vector3_1int"},
           {"?W", {vec(3, list(boolTy()))}, "?W1vector3_1list1bool"},
           {"f", {arrow(list(intTy()), intTy())}, "f1LPlist1intTOintRP"},
           {"?list", {var("a")}, "?list1a"},
           {"?N", {}, "?N0"},
       }) {
    EXPECT_EQ(genName(c.base, c.tys, NameMode::Stop), c.name) << c.name;
    EXPECT_EQ(genName(c.base, c.tys, NameMode::Warn), c.name) << c.name;
  }
}

TEST(GenName, TypeNotFixed) {
  std::vector<TypeP> tys{sz(2), intTy(), fresh(3)};
  // The message lists the types as passed in, including the size that the name itself would leave
  // out.
  EXPECT_EQ(fatalText([&] { genName("?W", tys, NameMode::Stop); }),
            "PANIC: mkConName: found ty-var when building ConName with base '?W' and types {size 2} int t3");
  // Warn names the unreduced types: the list keeps the checker's name.
  testing::internal::CaptureStderr();
  // The capture has to be running before this call, since Warn writes to stderr and goes on. The
  // name contains the variable as t3, and the count is 2 because the size is skipped.
  EXPECT_EQ(genName("?W", tys, NameMode::Warn), "?W2intt3");
  EXPECT_EQ(genName("?C", {list(fresh(4))}, NameMode::Warn), "?C1list");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC: mkConName: found ty-var when building ConName with base '?W' and types {size 2} int t3\n"
            "-- sort-of-PANIC: mkConName: found ty-var when building ConName with base '?C' and types [t4]\n");
}

TEST(GenName, VectorsNameTheirReducedElement) {
  // The element is reduced to its generated list type before it is named, hence "list1int" inside
  // the vector's name.
  EXPECT_EQ(tyname(vec(3, list(intTy()))), "?vector3_1list1int");
  EXPECT_EQ(tyname(vec(3, list(boolTy()))), "?vector3_1list1bool");
  // Both sizes go into both names, "?vector" for the type and "?V" for the constructor, while the
  // element is handed back in its unreduced form.
  ReducedVector r = redVecTy(vec(2, vec(3, list(intTy()))));
  EXPECT_EQ(r.typeName, "?vector2_3_1list1int");
  EXPECT_EQ(r.conName, "?V2_3_1list1int");
  EXPECT_EQ(r.element, list(intTy()));
}

TEST(GeneratedTypes, TakenApart) {
  // Anything that is not a tuple or bundle counts as its own single component. That includes a
  // data type called "tuple" without the question mark, as the last check shows.
  EXPECT_EQ(tupleComponentTys(intTy()), std::vector{intTy()});
  EXPECT_EQ(tupleComponentTys(data("?bundle2intnat", {intTy(), natTy()})), (std::vector{intTy(), natTy()}));
  EXPECT_EQ(tupleComponentTys(tuple({boolTy(), charTy()})), (std::vector{boolTy(), charTy()}));
  EXPECT_EQ(tupleComponentTys(data("tuple", {intTy()})), std::vector{data("tuple", {intTy()})});

  TypeP plainList = list(intTy());
  EXPECT_EQ(flattenGeneratedTy(plainList), plainList);
  EXPECT_EQ(flattenGeneratedTy(tuple({intTy()})), tuple({intTy()}));
  // Box is not a generated type, so the generated list inside it keeps its argument.
  TypeP nested = data("Box", {data("?list1int", {intTy()})});
  EXPECT_EQ(flattenGeneratedTy(nested), nested);
  // At both ends of an arrow a generated type loses its arguments, because its name already
  // contains them.
  EXPECT_EQ(flattenGeneratedTy(arrow(data("?wire1int", {intTy()}), data("?vector2_1int", {sz(2), intTy()}))),
            arrow(data("?wire1int"), data("?vector2_1int")));
  // Normalising also drops the size of the int, which flattening alone is not shown to do.
  EXPECT_EQ(normaliseGeneratedTy(arrow(sized(TagKind::Tint, 8), data("?bundle1int", {intTy()}))),
            arrow(intTy(), data("?bundle1int")));
}

TEST(GeneratedTypes, BundleOfWires) {
  TypeP wireInt = data("?wire1int", {intTy()});
  // Each component is wrapped in a wire, but the bundle is still named after the plain components:
  // "?bundle2intnat", not after its wires.
  EXPECT_EQ(bundleOfWiresTy(tuple({intTy(), natTy()})),
            data("?bundle2intnat", {wireInt, data("?wire1nat", {natTy()})}));
  EXPECT_EQ(bundleOfWiresTy(data("?tuple1int", {intTy()})), data("?bundle1int", {wireInt}));
  TypeP bundle = data("?bundle1int", {wireInt});
  // A bundle comes back unchanged, so applying the function twice does no harm.
  EXPECT_EQ(bundleOfWiresTy(bundle), bundle);
  // A lone wire becomes the one component of a bundle and is not wrapped again.
  EXPECT_EQ(bundleOfWiresTy(wireInt), data("?bundle1int", {wireInt}));
  // For a plain type the nesting is the other way round, with the wire outside and the bundle
  // inside.
  EXPECT_EQ(bundleOfWiresTy(intTy()), data("?wire1int", {data("?bundle1int", {intTy()})}));
}

}  // namespace

}  // namespace generated_names_test
