#include <ctime>

#include "builtins/mk_to_fct_decls.h"
#include "cpu_time.h"
#include "gen_fixture.h"
#include "trafo_state/recording.h"
#include "trafo_state/vector_types.h"

namespace list_scale_test {

using namespace genterms;

namespace {

double since(std::clock_t start) { return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; }

double appendSeconds(int64_t n) {
  std::clock_t start = std::clock();
  generate("append", fn({vec(n, intTy()), vec(n, intTy()), vec(2 * n, intTy())}));
  return since(start);
}

// The conversion functions of n distinct coercions, and the time they take.
std::pair<size_t, double> coercionFunctions(int n) {
  TraMonad::BuiltinGenerator gen{nullptr, nullptr, Builtins::mkToFctDecls};
  std::clock_t start = std::clock();
  AbsSyn::Decls decls = TraMonad::runTraMonad(TraMonad::initialTRAS(), [&](TraMonad::TraM& m) {
                          for (int i = 0; i < n; ++i)
                            TraMonad::addCoercion(m, {data("S" + std::to_string(i)), intTy()});
                          return TraMonad::mkCoercionFcts(m, gen);
                        }).first;
  return {decls.size() / 2, since(start)};
}

// Generation is linear in the tree it builds.
TEST(ListBuiltinsScale, LinearInTheSizes) {
  appendSeconds(100);  // the tables are made once
  // Sizes whose times stand well above a loaded machine's jitter.
  const auto best = [](int64_t n) { return orvotest::bestSeconds([n] { appendSeconds(n); }); };
  EXPECT_LT(best(10000), 1.0);
  EXPECT_TRUE(orvotest::linearFromAQuarter(best, 20000));

  const TypeP L = list(intTy());
  EXPECT_LT(orvotest::bestSeconds([&] {
              generate("++", fn({L, L, L}));
              generate("len", arrow(L, intTy()));
            }),
            0.5);

  EXPECT_EQ(coercionFunctions(1000).first, 1000u);
  EXPECT_EQ(coercionFunctions(2000).first, 2000u);
  EXPECT_TRUE(orvotest::linearFromAQuarter(
      [](int64_t n) { return orvotest::bestSeconds([n] { coercionFunctions(n); }); }, 2000));
}

}  // namespace

}  // namespace list_scale_test
