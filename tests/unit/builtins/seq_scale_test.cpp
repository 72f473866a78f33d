#include <ctime>

#include "cpu_time.h"
#include "gen_fixture.h"

namespace seq_scale_test {

using namespace genterms;

namespace {

// Processor time of generating each sequence builtin of a vector of n ints.
double secondsFor(int64_t n) {
  const TypeP v = vec(n, intTy());
  const std::vector<BuiltinUse> uses = {
      {"mkVector", arrow(intTy(), v)},
      {"length", arrow(v, intTy())},
      {"nth", fn({v, intTy(), intTy()})},
      {"update", fn({v, intTy(), intTy(), v})},
      {"unsafeUpdate", fn({v, intTy(), intTy(), v})},
  };
  std::clock_t start = std::clock();
  for (const auto& [name, t] : uses) generate(name, t);
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Generation is linear in the tree it builds.
TEST(SequenceBuiltinsScale, LinearInTheVectorsSize) {
  secondsFor(1000);  // the tables are made once
  const auto best = [](int64_t n) { return orvotest::bestSeconds([n] { secondsFor(n); }); };
  EXPECT_LT(best(10000), 1.0);  // the sanitizer build takes about a third of it
  EXPECT_TRUE(orvotest::linearFromAQuarter(best, 20000, 0.01));
}

}  // namespace

}  // namespace seq_scale_test
