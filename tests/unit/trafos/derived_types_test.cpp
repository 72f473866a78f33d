/*
 * Checks which wire, bundle, tuple and list types are declared for the types recorded in the
 * transformation state. Each case builds a state from a few recorded types, runs the four
 * generators on it and compares the names of the unions they make, in order. The recorded kinds
 * influence each other: bundles and tuples call for wires, and tuples call for bundles as well.
 * The later tests cover the checks made on the recorded lists and the traces that show the lists
 * before and after duplicates are dropped.
 */
#include "trafo_state/derived_types.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "state_fixture.h"

namespace derived_types_test {

using namespace typeterms;
using namespace TraMonad;
using namespace trafostest;
using orvotest::fatalText;
using Names = std::vector<std::string>;

namespace {

struct Generated {
  Names wires, bundles, tuples, lists;
};

// All four generators run on the same state, so a case shows what one set of recorded types leads
// to in each of them.
Generated allOf(const Recorded& r) {
  TRAS s = stateOf(r);
  return {unionNames(generated(s, mkAllNWires)), unionNames(generated(s, mkBundleTys)),
          unionNames(generated(s, mkTupleTys)), unionNames(generated(s, mkListTys))};
}

TEST(DerivedTypes, Table) {
  TypeP intBool = tuple({intTy(), boolTy()});
  struct Case {
    std::string what;
    Recorded recorded;
    Generated generated;
  };
  // Recorded types are taken newest first and sizes are ignored: of int, [bool] and int of size 16
  // the last is seen first, so ?list1int leads and the older int is dropped. T int and T bool
  // share the name T; they make two wire declarations but only one bundle, tuple and list. A
  // bundle of one tuple also asks for wires of the tuple's components, while a bundle of a tuple
  // and an int does not.
  for (const Case& c : std::vector<Case>{
           {"nothing recorded", {}, {}},
           {"a one-component bundle of a tuple gives its components wires",
            {.wires = {natTy()}, .bundles = {{intBool}}},
            {{"?wire1nat", "?wire1int", "?wire1bool", "?wire1tuple2intbool"}, {"?bundle1tuple2intbool"}, {}, {}}},
           {"every wire a bundle names, once",
            {.bundles = {{intBool, intTy()}}},
            {{"?wire1tuple2intbool", "?wire1int"}, {"?bundle2tuple2intboolint"}, {}, {}}},
           {"a tuple twice and as a bundle: one of each",
            {.bundles = {{intTy(), natTy()}}, .tuples = {{intTy(), natTy()}, {intTy(), natTy()}}},
            {{"?wire1int", "?wire1nat"}, {"?bundle2intnat"}, {"?tuple2intnat"}, {}}},
           {"types of one name: one declaration but for the wires",
            {.wires = {data("T", {intTy()}), data("T", {boolTy()})},
            .bundles = {{data("T", {intTy()})}, {data("T", {boolTy()})}},
            .tuples = {{data("T", {intTy()})}, {data("T", {boolTy()})}},
            .lists = {data("T", {intTy()}), data("T", {boolTy()})}},
            {{"?wire1T", "?wire1T"}, {"?bundle1T"}, {"?tuple1T"}, {"?list1T"}}},
           {"sizes do not count, newest first",
            {.wires = {intTy(), sized(TagKind::Tint, 8)}, .lists = {intTy(), list(boolTy()), sized(TagKind::Tint, 16)}},
            {{"?wire1int"}, {}, {}, {"?list1int", "?list1list1bool"}}},
       }) {
    Generated g = allOf(c.recorded);
    EXPECT_EQ(g.wires, c.generated.wires) << c.what;
    EXPECT_EQ(g.bundles, c.generated.bundles) << c.what;
    EXPECT_EQ(g.tuples, c.generated.tuples) << c.what;
    EXPECT_EQ(g.lists, c.generated.lists) << c.what;
  }
}

TEST(DerivedTypes, Checks) {
  // The empty tuple stops the tuple generator only. The bundle generator takes the same state and
  // makes ?bundle0 from it.
  TRAS empty = stateOf({.tuples = {{}, {intTy()}}});
  EXPECT_EQ(fatalText([&] { generated(empty, mkTupleTys); }),
            "get_required_tuples_and_wires: found empty sub-list in list of tuple types: [[int],[]]");
  EXPECT_EQ(unionNames(generated(empty, mkBundleTys)), (Names{"?bundle1int", "?bundle0"}));
  // A bare size among the wires stops the tuple generator, while the wire generator accepts it:
  // sizes do not count in names, which leaves ?wire0.
  TRAS sizedWire = stateOf({.wires = {intTy(), sz(8)}});
  EXPECT_EQ(fatalText([&] { generated(sizedWire, mkTupleTys); }),
            "get_required_tuples_and_wires: found size-tag in global wires list: [{size 8},int]");
  EXPECT_EQ(unionNames(generated(sizedWire, mkAllNWires)), (Names{"?wire0", "?wire1int"}));
  // This state has three faults at once: a size among the wires, a size in a tuple and an empty
  // tuple. The message is about the size in the tuple, so that check comes first.
  TRAS sizedTuple = stateOf({.wires = {sz(8)}, .tuples = {{intTy(), sz(4)}, {}}});
  EXPECT_EQ(fatalText([&] { generated(sizedTuple, mkTupleTys); }),
            "get_required_tuples_and_wires: found size-tag in global tuples list: [[],[int,{size 4}]]");
  // Only the top of a component is looked at.
  TRAS nested = stateOf({.wires = {sized(TagKind::Tint, 8)}, .tuples = {{sized(TagKind::Tint, 8)}}});
  // The size sits inside the int here and not beside it, so neither check stops.
  EXPECT_EQ(get_required_tuples_and_wires(nested).first.size(), 1u);
}

TEST(DerivedTypes, Traces) {
  // Only int is recorded as a wire; the nat in the first trace comes from the tuple. The tuple
  // generator writes twice, first the recorded list with both equal tuples and then the list with
  // one left. The list generator writes its line even when there is nothing to make.
  tcterms::expectTrace(
      [] {
        TRAS s = stateOf({.wires = {intTy()}, .tuples = {{intTy(), natTy()}, {intTy(), natTy()}}});
        generated(s, mkAllNWires);
        generated(s, mkBundleTys);
        generated(s, mkTupleTys);
        generated(s, mkListTys);
      },
      "==%% mkAllNWires:\n[[int],[nat]]\n"
      "==%% mkBundleTys for:\n[[int,nat]]\n"
      "==%% tuples:\n[[int,nat],[int,nat]]\n"
      "==%% mkTupleTys for:\n[[int,nat]]\n"
      "==%% mkListTys for:\n[]\n");
}

}  // namespace

}  // namespace derived_types_test
