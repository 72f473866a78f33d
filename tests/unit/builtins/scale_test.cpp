#include <ctime>

#include "builtins/mk_builtin_fct.h"
#include "fixture.h"

namespace scale_test {

using namespace builtinterms;

namespace {

// The tables are made once, so each use of a builtin costs little: a large
// program's uses, a mix of list and vector builtins, are closed over the
// dependency table and each dispatched. Processor time, so that a busy
// machine does not count; the bound leaves room for a loaded one's slower
// caches, and still fails when a use builds the tables again.
TEST(BuiltinScale, HundredThousandClosuresAndDispatches) {
  std::vector<Reached> log;
  const Builtins::BuiltinTable table = recordingTable(&log);
  const TypeP V = vec(4, intTy()), L = list(intTy()), inc = arrow(intTy(), intTy());
  const std::vector<BuiltinUse> program = {
      {"length", arrow(L, intTy())},
      {"@", fn({L, intTy(), intTy()})},
      {"++", fn({L, L, L})},
      {":", fn({intTy(), L, L})},
      {"vecmap", fn({V, inc, V})},
      {"vecfoldr", fn({V, intTy(), fn({intTy(), intTy(), intTy()}), intTy()})},
      {"update", fn({V, sizedInt(4), intTy(), V})},
      {"len", arrow(L, intTy())},
  };
  const TypeScheme noScheme{{}, intTy()};
  std::clock_t start = std::clock();
  size_t pairs = 0;
  for (int i = 0; i < 100000; ++i) {
    const BuiltinUse& used = program[i % program.size()];
    std::vector<BuiltinUse> uses = Builtins::neededBuiltinFcts(used.first, used.second);
    pairs += uses.size();
    Builtins::mkBuiltinFct(table, uses.back().first, noScheme, uses.back().second);
    if (log.size() > 1000) log.clear();
  }
  double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_EQ(pairs, 100000u / 8 * (2 + 1 + 1 + 1 + 7 + 5 + 2 + 1));
  EXPECT_LT(seconds, 60.0);
}

}  // namespace

}  // namespace scale_test
