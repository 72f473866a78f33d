#include <ctime>

#include "cpu_time.h"
#include "vector_fixture.h"

namespace vector_scale_test {

using namespace vectorterms;

namespace {

// The combinators of a vector of n ints with all the functions they call,
// generated; processor time, so that a busy machine does not count.
double secondsFor(int64_t n) {
  const TypeP v = vec(n, intTy()), ii = arrow(intTy(), intTy());
  const std::vector<BuiltinUse> uses = {
      {"vecmap", fn({v, ii, v})},
      {"vecmake", fn({intTy(), fn({intTy(), intTy(), intTy()}), intTy(), v})},
      {"vecfoldr", fn({v, intTy(), fn({intTy(), intTy(), intTy()}), intTy()})},
      {"vecdef", fn({intTy(), ii, v})},
  };
  std::clock_t start = std::clock();
  EXPECT_EQ(closureDecls(uses).size(), 2u * 13);  // 13 functions, the shared helpers once
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

TEST(VectorScale, GenerationIsLinearInTheSize) {
  secondsFor(100);  // the tables, made once
  const auto best = [](int64_t n) { return orvotest::bestSeconds([n] { secondsFor(n); }); };
  EXPECT_LT(best(10000), 1.0);
  EXPECT_TRUE(orvotest::linearFromAQuarter(best, 20000));
}

}  // namespace

}  // namespace vector_scale_test
