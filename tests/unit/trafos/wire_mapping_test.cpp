/*
 * Checks how boxes are mapped to their typed wires and how the ends of connections get their
 * names. mkWireMapping stores, under each box name, the input wires in allWires and the output
 * wires in wireMapB; in_wires and out_wires read these lists. mkUniqueWireNames pairs the
 * connections of a wire declaration with those lists by position, so the mapping has to be built
 * first. Both ends of a new pair then share one cell, which yields a name on first reading.
 */
#include "trafo_state/wire_mapping.h"

#include <gtest/gtest.h>

#include <set>

#include "../typing/terms.h"
#include "syntax/state.h"
#include "trafo_state/unique_wire_names.h"
#include "tree_builder.h"

namespace wire_mapping_test {

using namespace typeterms;
using namespace TraMonad;
using orvotest::fatalText;
namespace tree = orvotest::tree;

namespace {

// The box gets an empty match, as these tests depend on its name and ports alone.
AbsSyn::DeclP boxD(std::string name, std::vector<AbsSyn::PortGroup> ins, std::vector<AbsSyn::PortGroup> outs) {
  return tree::box(std::move(name), tree::unfair({}), std::move(ins), std::move(outs));
}

// b1: three inputs of one group, one output; b2: no wires; b3: two inputs
// of two types, two outputs.
AbsSyn::AModule program() {
  return AbsSyn::AModule{
      "m",
      {boxD("b1", {{{"x", "y", "z"}, tree::intT()}}, {{{"o"}, AbsSyn::boolT()}}), tree::exprD(tree::num(1)),
       boxD("b2", {}, {}),
       boxD("b3", {{{"a"}, tree::intT()}, {{"c"}, tree::listT(tree::intT())}}, {{{"p", "q"}, tree::intT()}})}};
}

TRAS mapped() {
  return runTraMonad(initialTRAS(), [](TraM& m) { mkWireMapping(m, program()); }).second;
}

// A wire type is a flat name with the carried type as its argument.
TypeP wireInt() { return data("?wire1int", {intTy()}); }

TEST(WireMapping, ListsPerBox) {
  TRAS s = mapped();
  // b2 is entered too, with an empty list, while the expression declaration adds nothing. An empty
  // entry keeps a box without wires apart from an unknown one.
  EXPECT_EQ(s.allWires.size(), 3u);
  EXPECT_EQ(*s.allWires.find("b1"), (WireList{{"x", wireInt()}, {"y", wireInt()}, {"z", wireInt()}}));
  EXPECT_EQ(*s.wireMapB.find("b1"), (WireList{{"o", data("?wire1bool", {boolTy()})}}));
  EXPECT_TRUE(s.allWires.find("b2")->empty());
  // The carried type is flattened as well: the wire c holds the data type ?list1int, not the list
  // type itself.
  TypeP intList = data("?list1int", {intTy()});
  EXPECT_EQ(*s.allWires.find("b3"), (WireList{{"a", wireInt()}, {"c", data("?wire1list1int", {intList})}}));
  EXPECT_EQ(*s.wireMapB.find("b3"), (WireList{{"p", wireInt()}, {"q", wireInt()}}));

  // A later box of one name replaces the earlier one; entries already in
  // the state stay.
  AbsSyn::AModule twice{"m", {boxD("b", {{{"x"}, tree::intT()}}, {}), boxD("b", {{{"y"}, tree::intT()}}, {})}};
  TRAS t = runTraMonad(s, [&](TraM& m) { mkWireMapping(m, twice); }).second;
  EXPECT_EQ(*t.allWires.find("b"), (WireList{{"y", wireInt()}}));
  // This b has no ports, so overwriting would leave an empty list; finding y shows that the entry
  // from the earlier run was kept.
  TRAS u = runTraMonad(t, [&](TraM& m) { mkWireMapping(m, AbsSyn::AModule{"m", {boxD("b", {}, {})}}); }).second;
  EXPECT_EQ(*u.allWires.find("b"), (WireList{{"y", wireInt()}}));
}

TEST(WireMapping, UnknownBoxes) {
  // The number in the message counts boxes, not wires: three after mapping the program, none in
  // the initial state.
  EXPECT_EQ(fatalText([] { runTraMonad(mapped(), [](TraM& m) { in_wires(m, "s1"); }); }),
            "PANIC: in_wires: no in-wires found for box 's1'; 'allWires' mapping has 3 entries");
  EXPECT_EQ(fatalText([] { runTraMonad(mapped(), [](TraM& m) { out_wires(m, "nobox"); }); }),
            "PANIC: out_wires: no out-wires found for box 'nobox'; 'allWires' mapping has 3 entries");
  EXPECT_EQ(fatalText([] { runTraMonad(initialTRAS(), [](TraM& m) { in_wires(m, "b1"); }); }),
            "PANIC: in_wires: no in-wires found for box 'b1'; 'allWires' mapping has 0 entries");
  tcterms::expectTrace([] { runTraMonad(mapped(), [](TraM& m) { out_wires(m, "b3"); }); },
                       ".. out_wires b3: [(\"p\",(?wire1int int)),(\"q\",(?wire1int int))]\n");
}

TEST(UniqueWireNames, ThreeBoxes) {
  orvo::resetFreshNameCountersForTests();
  using tree::conn;
  using tree::stream;
  // The first two declarations record nothing. b1 pairs s1, b3.p and b3.q with x, y and z, and its
  // output o with b3.a, which names eight ends. b3 adds its own c, met by the already named s1,
  // and the stream s2, met by the already named q.
  TRAS s =
      runTraMonad(mapped(), [](TraM& m) {
        mkUniqueWireNames(m, tree::exprD(tree::num(1)));
        mkUniqueWireNames(m, tree::wire("b2"));
        mkUniqueWireNames(m, tree::wire("b1", {stream("s1"), conn("b3", "p"), conn("b3", "q")}, {conn("b3", "a")}));
        mkUniqueWireNames(m, tree::wire("b3", {conn("b1", "o"), stream("s1")}, {conn("b1", "x"), stream("s2")}));
      }).second;
  // Recording drew no number.
  EXPECT_EQ(orvo::mkGenName("x"), "?x_1");
  // Returns the cell's address, so sharing can be tested without reading a name, which would draw
  // a number.
  auto cell = [&](const std::string& a, const std::string& b) { return s.uniqueWireNames.find({a, b})->get(); };
  // Eight ends come from b1 and two from b3. A box end is keyed by box and port, a stream by its
  // name and "BONZO".
  EXPECT_EQ(s.uniqueWireNames.size(), 10u);
  // Ends named before keep their names (b3's links to b1.o and b1.x add
  // nothing); the new end of such a pair gets a name of its own.
  std::vector<std::vector<WireEnd>> groups{{{"s1", "BONZO"}, {"b1", "x"}},
                                           {{"b3", "p"}, {"b1", "y"}},
                                           {{"b3", "q"}, {"b1", "z"}},
                                           {{"b3", "a"}, {"b1", "o"}},
                                           {{"b3", "c"}},
                                           {{"s2", "BONZO"}}};
  std::set<const WireNameCell*> cells;
  for (const auto& g : groups) {
    for (const WireEnd& e : g) EXPECT_EQ(cell(e.first, e.second), cell(g[0].first, g[0].second));
    cells.insert(cell(g[0].first, g[0].second));
  }
  // As many distinct cells as groups means that no two groups share one, even where a connection
  // joins them, as b3.p and b1.x.
  EXPECT_EQ(cells.size(), groups.size());
  // The name is drawn when first read, once for both ends.
  EXPECT_EQ(cell("b1", "x")->name(), "?v_2");
  EXPECT_EQ(cell("s1", "BONZO")->name(), "?v_2");
  // Numbers follow the order of reading, not of recording: the generated x above took 1, the cell
  // of b1.x took 2, and this one is read next.
  EXPECT_EQ(cell("b1", "o")->name(), "?v_3");
}

TEST(UniqueWireNames, LengthChecks) {
  using tree::conn;
  using tree::stream;
  struct Case {
    AbsSyn::DeclP wire;
    std::string message;
  };
  // The inputs are checked before the outputs, so the b3 row has two correct inputs in order to
  // reach the output check. The last row has no connections at all, yet its box name is still
  // looked up.
  for (const Case& c : std::vector<Case>{
           {tree::wire("b2", {stream("s")}, {conn("b", "x")}),
            "PANIC: mismatching length of in-wire bundles: [s] vs []"},
           {tree::wire("b3", {conn("b1", "o"), stream("s1")}, {conn("b1", "x")}),
            "PANIC: mismatching length  of out-wire bundles: [b1.x] vs "
            "[(\"p\",(?wire1int int)),(\"q\",(?wire1int int))]"},
           {tree::wire("s1"), "PANIC: in_wires: no in-wires found for box 's1'; 'allWires' mapping has 3 entries"},
       })
    EXPECT_EQ(fatalText([&] { runTraMonad(mapped(), [&](TraM& m) { mkUniqueWireNames(m, c.wire); }); }), c.message);
}

}  // namespace

}  // namespace wire_mapping_test
