// On let-normal input each node is dispatched a bounded number of times:
// a list and a vector constant translate in time linear in their length.
#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "cpu_time.h"
#include "syntax/annotations.h"
#include "translation/translate.h"
#include "tree_builder.h"

namespace translate_scale_test {

using namespace typeterms;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;

namespace {

// The let-normal form of the list 0 : 1 : ... : [] (one cell per binding,
// each of two names) and a vector constant of n elements, translated.
double secondsFor(int n) {
  TypeP listInt = list(intTy());
  AbsSyn::Exps cells{AbsSyn::setAType(tree::ap("[]", {}), listInt)};
  for (int i = 0; i < n; ++i)
    cells.push_back(AbsSyn::setAType(tree::ap(":", {AbsSyn::setAType(tree::id("h" + std::to_string(i)), intTy()),
                                                   AbsSyn::setAType(tree::id("z" + std::to_string(i)), listInt)}),
                                     listInt));
  AbsSyn::Exps elements;
  for (int i = 0; i < n; ++i) elements.push_back(AbsSyn::setAType(tree::id("e" + std::to_string(i)), intTy()));
  ExpP v = AbsSyn::setAType(tree::vec(elements), vec(n, intTy()));
  Typing::TEnv env = Typing::TEnv().insert("CONSTANTS", {{}, intTy()});
  TypeP reduced = TypeDefs::mkTcon(TypeDefs::mkTdata("?vector"), {sz(n), intTy()});
  orvotest::CpuTimer timer;
  for (const ExpP& cell : cells) Trafos::translateExp(env, listInt, cell);
  Trafos::translateExp(env, reduced, v);
  return timer.seconds();
}

// Four times the length takes at most six times as long (a loaded machine
// stretches the longer run most); quadratic work takes sixteen.
TEST(TranslateScale, LinearInTheLength) {
  double small = secondsFor(10000), large = secondsFor(40000);
  EXPECT_LT(large, 6 * small + 0.05);
}

}  // namespace

}  // namespace translate_scale_test
