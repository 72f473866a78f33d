// The type-directed helpers look names up in the environment's map: their
// work grows with what they are given, never with the program around it.
#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "cpu_time.h"
#include "syntax/annotations.h"
#include "trafo_state/tenv_of_decl.h"
#include "translation/constructor_types.h"
#include "translation/let_bindings.h"
#include "translation/vec2constr.h"
#include "tree_builder.h"

namespace type_directed_scale_test {

using namespace typeterms;
namespace tree = orvotest::tree;

namespace {

// Well under a second; the address sanitizer's bookkeeping of the
// environment's many small nodes multiplies that several times.
#if defined(__SANITIZE_ADDRESS__)
const double boundSeconds = 60.0;
#else
const double boundSeconds = 10.0;
#endif

TEST(TypeDirectedScale, HundredThousandLetBindings) {
  AbsSyn::Decls ds;
  for (int i = 0; i < 100000; ++i)
    ds.push_back(tree::fun0("x" + std::to_string(i), AbsSyn::setAType(tree::num(i), intTy())));
  orvotest::CpuTimer timer;
  Typing::TEnv env = Trafos::addLetBind({}, ds);
  EXPECT_LT(timer.seconds(), boundSeconds);
  EXPECT_EQ(env.size(), 100000u);
}

TEST(TypeDirectedScale, TenThousandElementVector) {
  AbsSyn::Exps elements;
  for (int i = 0; i < 10000; ++i) elements.push_back(AbsSyn::setAType(tree::num(i), intTy()));
  orvotest::CpuTimer timer;
  AbsSyn::ExpP e = Trafos::vec2constr({}, data("?vector10000_1int", {sz(10000), intTy()}), elements);
  EXPECT_LT(timer.seconds(), boundSeconds);
  EXPECT_EQ(std::get<AbsSyn::GLetE>(e->v).decls.size(), 10000u);
}

TEST(TypeDirectedScale, ThousandConstructorUnion) {
  std::vector<AbsSyn::Constr> cs;
  for (int i = 0; i < 1000; ++i) cs.push_back({"C" + std::to_string(i), {tree::intT()}});
  Typing::TEnv env = TraMonad::mkTEnv(AbsSyn::mkDecl(AbsSyn::UnionD{"U", {}, cs}));
  orvotest::CpuTimer timer;
  for (const AbsSyn::Constr& c : cs) ASSERT_EQ(Trafos::getConstructorTypes(env, c.name, data("U")).size(), 1u);
  EXPECT_LT(timer.seconds(), boundSeconds);
}

}  // namespace

}  // namespace type_directed_scale_test
