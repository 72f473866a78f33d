// The names the pattern translation and the vector constants give agree
// with those of the reduced vector types and of tyname.
#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "normal_form/con_names.h"
#include "printer/generated_names.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "translation/translate_pat.h"
#include "translation/vec2constr.h"
#include "tree_builder.h"

namespace generated_pattern_names_test {

using namespace typeterms;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;

namespace {

struct Names {
  std::string constr, type;
};

// The vector literal is empty whatever the length in v, so the names can come from the type
// annotation alone. The std::get demands that the translation yields a constructor pattern.
Names ofPattern(const TypeP& v) {
  ExpP p = Trafos::translatePat(AbsSyn::setAType(tree::vec({}), v));
  return {std::get<AbsSyn::ConstrE>(p->v).constr, TypeDefs::tyText(*AbsSyn::getAType(p))};
}

// This takes the type already reduced by redVecTy, where ofPattern takes the original vector type.
Names ofConstant(const TypeP& reduced) {
  ExpP e = Trafos::vec2constr({}, reduced, {});
  return {std::get<AbsSyn::ConstrE>(e->v).constr, TypeDefs::tyText(*AbsSyn::getAType(e))};
}

TEST(GeneratedPatternNames, AgreeWithReducedTypes) {
  struct Case {
    TypeP vector;
    std::string constr, type;
  };
  // A name is built from the lengths, the number of element types and their names: two vectors of
  // four int and nat pairs give 2_4, then 1, then tuple2intnat. An int of size 16 is named like a
  // plain int.
  for (const Case& c : std::vector<Case>{
           {vec(3, intTy()), "?V3_1int", "?vector3_1int"},
           {vec(3, sized(TagKind::Tint, 16)), "?V3_1int", "?vector3_1int"},
           {vec(3, list(intTy())), "?V3_1list1int", "?vector3_1list1int"},
           {vec(3, list(boolTy())), "?V3_1list1bool", "?vector3_1list1bool"},
           {vec(2, vec(4, tuple({intTy(), natTy()}))), "?V2_4_1tuple2intnat", "?vector2_4_1tuple2intnat"},
       }) {
    SCOPED_TRACE(c.constr);
    // The same name has to come out of four routes: the reduction, tyname, the translated pattern
    // and the translated constant. If one differed, a pattern would refer to a constructor that
    // the reduced type does not have.
    TrafosAux::ReducedVector r = TrafosAux::redVecTy(c.vector);
    EXPECT_EQ(r.conName, c.constr);
    EXPECT_EQ(r.typeName, c.type);
    EXPECT_EQ(TrafosAux::tyname(c.vector), c.type);
    Names p = ofPattern(c.vector), k = ofConstant(r.type);
    EXPECT_EQ(p.constr, c.constr);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(k.constr, c.constr);
    EXPECT_EQ(k.type, c.type);
  }
}

// A type with a fresh variable is named anyway, after the warning line.
TEST(GeneratedPatternNames, FreshVariableWarns) {
  testing::internal::CaptureStderr();
  ExpP p = Trafos::translatePat(AbsSyn::setAType(tree::ap("[]", {}), list(fresh(3))));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC: mkConName: found ty-var when building ConName with base '?N' and types t3\n");
  // The base ?N is followed by the count 1 and the variable's text t3.
  EXPECT_EQ(std::get<AbsSyn::ConstrE>(p->v).constr, "?N1t3");
  testing::internal::CaptureStderr();
  // The direct call gives the same name. Its output is captured and dropped to keep the warning
  // out of the test log.
  EXPECT_EQ(Trafos::mkConName("?N", {fresh(3)}), "?N1t3");
  testing::internal::GetCapturedStderr();
}

}  // namespace

}  // namespace generated_pattern_names_test
