// Data-type reduction is linear in the program: each node reduced once,
// one environment insertion per let binding, every constant known by one
// look-up, no trace text built while the switch is off.
#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "cpu_time.h"
#include "syntax/annotations.h"
#include "translation/translate.h"
#include "tree_builder.h"

namespace red_dt_scale_test {

using namespace typeterms;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;

namespace {

ExpP typedInt(ExpP e) { return AbsSyn::setAType(e, intTy()); }

// n functions f_i n = let z1 = c_i; z2 = z1 + n; ...; z10 = z9 + n in z10,
// with a constant c_i each.
std::pair<Typing::TEnv, AbsSyn::AModule> program(int n) {
  std::vector<TypeDefs::TName> constants;
  Typing::TEnv env;
  AbsSyn::Decls decls;
  for (int i = 0; i < n; ++i) {
    std::string f = "f" + std::to_string(i), c = "c" + std::to_string(i);
    constants.push_back(mkIdName(c));
    env = env.insert(f, {{}, arrow(intTy(), intTy())}).insert(c, {{}, intTy()});
    AbsSyn::Decls bindings;
    std::string last = "z1";
    bindings.push_back(tree::fun0(last, typedInt(tree::id(c))));
    for (int j = 2; j <= 10; ++j) {
      std::string z = "z" + std::to_string(j);
      bindings.push_back(tree::fun0(z, typedInt(tree::ap("+", {typedInt(tree::id(last)), typedInt(tree::id("n"))}))));
      last = z;
    }
    decls.push_back(tree::fun(f, {tree::id("n")}, typedInt(tree::glet(bindings, typedInt(tree::id(last))))));
  }
  return {env.insert("CONSTANTS", {constants, intTy()}), AbsSyn::AModule{"m", decls}};
}

double secondsFor(int n) {
  std::pair<Typing::TEnv, AbsSyn::AModule> p = program(n);
  return orvotest::bestSeconds([&] { Trafos::redDT(p.first, p.second); });
}

TEST(RedDTScale, LinearInTheProgram) { EXPECT_TRUE(orvotest::linearFromAQuarter(secondsFor, 10000)); }

}  // namespace

}  // namespace red_dt_scale_test
