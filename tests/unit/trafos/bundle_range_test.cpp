/*
 * Checks how a function's declared type is rewritten depending on whether its name is among the
 * lifted functions. Declarations go through bundleRange one by one, and a callback from the caller
 * decides what happens when a lifted function's result cannot be bundled. The set of lifted names
 * is state of the whole process, so the tests that fill it do so in the child of an exit test,
 * which reports through its exit code.
 */
#include "translation/bundle_range.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "../typing/terms.h"
#include "printer/source_types.h"
#include "syntax/state.h"
#include "tree_builder.h"

namespace bundle_range_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;

namespace {

// Each declared type through bundleRange, as "name :: type" lines, with the
// lines the caller writes for an unbundled result between them.
std::string ranges(const std::vector<std::pair<std::string, AbsSyn::TypeP>>& decls) {
  std::string out;
  // The callback runs inside bundleRange, so its check line lands before the line of the
  // declaration it concerns. Returning r unchanged keeps the result type as it was.
  Trafos::UnbundledResult warn = [&](const std::string& name, const TypeP& r) {
    out += "-- " + Trafos::unbundledCheckText(name, r) + "\n";
    return r;
  };
  for (const auto& [name, declared] : decls) {
    AbsSyn::DeclP result = Trafos::bundleRange(name, declared, warn);
    const auto& d = std::get<AbsSyn::FunTypeD>(result->v);
    out += d.name + " :: " + tyText(TrafosAux::atype2type(d.type)) + "\n";
  }
  return out;
}

// The four shapes are a tuple result, a list result behind two arguments, a result that is
// neither, and a type with no arrow. The list is static, so the returned reference stays valid.
const std::vector<std::pair<std::string, AbsSyn::TypeP>>& declared() {
  static const std::vector<std::pair<std::string, AbsSyn::TypeP>> ds = {
      {"pair", tree::funT(tree::intT(), tree::tupleT({tree::intT(), tree::natT()}))},
      {"cells", tree::funT(tree::intT(), tree::funT(tree::natT(), tree::listT(tree::intT())))},
      {"count", tree::funT(tree::intT(), tree::intT())},
      {"limit", tree::intT()},
  };
  return ds;
}

TEST(BundleRange, NotLiftedKeepsTheReducedType) {
  EXPECT_EQ(ranges(declared()),
            "pair :: int->(?tuple2intnat int nat)\n"
            "cells :: int->nat->(?list1int int)\n"
            "count :: int->int\n"
            "limit :: int\n");
}

// Only the final result changes, never the arguments: cells keeps int->nat and its list of int
// becomes the one-component bundle. limit is listed as lifted too, but without an arrow it is
// neither bundled nor passed to the callback.
TEST(BundleRange, LiftedResultsBecomeBundles) {
  EXPECT_EXIT(
      {
        orvo::setLiftedFcts({"pair", "cells", "count", "limit"});
        std::string got = ranges(declared());
        std::cerr << got;
        std::exit(got == "pair :: int->(?bundle2intnat int nat)\n"
                         "cells :: int->nat->(?bundle1int int)\n"
                         "-- CHECK: function 'count' is neither a tuple nor a constructed type, but 'int' do we "
                         "care at all?\n"
                         "count :: int->int\n"
                         "limit :: int\n"
                      ? 0
                      : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(BundleRange, TheCallerMayStop) {
  EXPECT_EXIT(
      {
        orvo::setLiftedFcts({"count"});
        std::string got = fatalText([] {
          // The return type must be spelled out, because the body only stops and would otherwise
          // be deduced as void, which does not fit the callback's type.
          Trafos::bundleRange("count", declared()[2].second, [](const std::string& n, const TypeP& r) -> TypeP {
            // The leading stars are added here, so finding them in the caught text shows that the
            // stop came from the callback.
            orvo::fatal("**** " + Trafos::unbundledCheckText(n, r));
          });
        });
        std::cerr << got;
        std::exit(got == "**** CHECK: function 'count' is neither a tuple nor a constructed type, but 'int' do we "
                         "care at all?"
                      ? 0
                      : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace bundle_range_test
