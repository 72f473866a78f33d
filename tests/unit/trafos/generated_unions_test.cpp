/*
 * Builds the union declarations for wires, bundles, lists and tuples over given component types
 * and compares their printed form with fixed texts. The names of a union and its constructors are
 * put together from a base, the number of components and the component names, so the texts also
 * pin down how declarations refer to each other. A component type that still holds a type variable
 * must end in a fatal error.
 */
#include "trafo_state/generated_unions.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"

namespace generated_unions_test {

using namespace typeterms;
using namespace TraMonad;
using orvotest::fatalText;

namespace {

TEST(GeneratedUnions, Table) {
  struct Case {
    AbsSyn::DeclP decl;
    std::string text;
  };
  // For int and bool the bundle is ?bundle2intbool, and its constructor holds one wire type per
  // component, ?wire1int and ?wire1bool.
  for (const Case& c : std::vector<Case>{
           {mkNWire({intTy()}), "data ?wire1int  = ?W1int int 32|?NOVAL1int"},
           {mkNBundle({intTy(), boolTy()}), "data ?bundle2intbool  = ?B2intbool ?wire1int ?wire1bool"},
           {mkNBundle({intTy(), boolTy(), natTy()}),
            "data ?bundle3intboolnat  = ?B3intboolnat ?wire1int ?wire1bool ?wire1nat"},
           {mkNList({intTy()}), "data ?list1int  = ?C1int int 32 ?list1int |?N1int"},
           {mkNList({intTy(), boolTy()}), "data ?list2intbool  = ?C2intbool int 32 bool ?list2intbool |?N2intbool"},
           {mkNTuple({intTy(), natTy()}), "data ?tuple2intnat  = ?T2intnat int 32 nat 32"},
           // A list is named by its reduction, never as the checker's "list".
           {mkNBundle({list(intTy())}), "data ?bundle1list1int  = ?B1list1int ?wire1list1int"},
           {mkNList({list(intTy())}),
            "data ?list1list1int  = ?C1list1int ?list1int int 32 ?list1list1int |?N1list1int"},
           {mkNTuple({list(boolTy()), intTy()}), "data ?tuple2list1boolint  = ?T2list1boolint ?list1bool bool int 32"},
       })
    EXPECT_EQ(ShowAnnot::ashow(c.decl), c.text);
}

TEST(GeneratedUnions, TypesNotFixed) {
  EXPECT_EQ(fatalText([] {
              mkNList({intTy(), fresh(3)});
            }),
            "PANIC: mkNList: trying to build list over polymorphic type; one of int,t3");
  EXPECT_EQ(fatalText([] { mkNWire({fresh(2)}); }),
            "PANIC: mkConName: found ty-var when building ConName with base '?wire' and types t2");
  // The name uses the reduced list1int, while the type argument remains the unreduced list.
  EXPECT_EQ(wireTyOver(list(intTy())), data("?wire1list1int", {list(intTy())}));
}

}  // namespace

}  // namespace generated_unions_test
