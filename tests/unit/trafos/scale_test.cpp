// Recording costs O(1) and repeats are removed through map look-ups: a
// large program's records reduce in linear time, and the generators grow
// linearly with them.
#include <gtest/gtest.h>

#include <ctime>

#include "../typing/terms.h"
#include "trafo_state/derived_types.h"
#include "trafo_state/recording.h"
#include "trafo_state/required_builtins.h"

namespace scale_test {

using namespace typeterms;
using namespace TraMonad;

namespace {

// Processor time, which the other programs on the machine do not stretch.
double secondsOf(const std::function<void()>& f) {
  std::clock_t start = std::clock();
  f();
  return double(std::clock() - start) / CLOCKS_PER_SEC;
}

const BuiltinGenerator& plainGenerator() {
  static const BuiltinGenerator gen{
      [](const BuiltinUse& u) { return std::vector<BuiltinUse>{u}; },
      [](const std::string&, const Typing::TypeScheme&, const TypeP&) { return AbsSyn::Decls{}; },
      {}};
  return gen;
}

// records uses of each kind over distinct data types.
TRAS recorded(int records, int distinct) {
  std::vector<TypeP> types;
  for (int i = 0; i < distinct; ++i) types.push_back(data("D" + std::to_string(i), {intTy()}));
  return runTraMonad(initialTRAS(),
                     [&](TraM& m) {
                       for (int i = 0; i < records; ++i) {
                         const TypeP& t = types[i % distinct];
                         addTupleTy(m, {t, intTy()});
                         addWireTy(m, t);
                         addBuiltinFct(m, "length", t);
                       }
                     })
      .second;
}

// The time of removing the repeats of each kind.
double reduction(const TRAS& s, size_t distinct) {
  return secondsOf([&] {
    EXPECT_EQ(distinctLists(s.tupleTys.toVector()).size(), distinct);
    EXPECT_EQ(distinctTypes(s.wireTys.toVector()).size(), distinct);
    EXPECT_EQ(unfoldBuiltinUses(s.builtinFcts.toVector(), plainGenerator()).size(), distinct);
  });
}

TEST(Scale, TwoHundredThousandRecordsReduce) {
  TRAS small, large;
  double recordSmall = secondsOf([&] { small = recorded(20000, 5000); });
  double recordLarge = secondsOf([&] { large = recorded(200000, 50000); });
  EXPECT_EQ(large.tupleTys.size(), 200000u);
  double reduceSmall = reduction(small, 5000), reduceLarge = reduction(large, 50000);
  // Ten times the program: at most twenty times as long on a loaded
  // machine, where quadratic work takes a hundred.
  EXPECT_LT(recordLarge, 20 * recordSmall + 0.05);
  EXPECT_LT(reduceLarge, 20 * reduceSmall + 0.05);
  EXPECT_LT(reduceLarge, 15.0);
}

TEST(Scale, GeneratorsGrowLinearly) {
  auto generateAll = [](const TRAS& s) {
    runTraMonad(s, [](TraM& m) {
      mkAllNWires(m);
      mkBundleTys(m);
      mkTupleTys(m);
      required_builtin_fcts(m, plainGenerator());
    });
  };
  TRAS small = recorded(4000, 1000), large = recorded(40000, 10000);
  double t1 = secondsOf([&] { generateAll(small); }), t2 = secondsOf([&] { generateAll(large); });
  EXPECT_LT(t2, 20 * t1 + 0.05);
}

}  // namespace

}  // namespace scale_test
