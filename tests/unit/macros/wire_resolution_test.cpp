#include "macros/wire_resolution.h"

#include <gtest/gtest.h>

#include "builders.h"

namespace wire_resolution_test {

using namespace orvotest::tree;

namespace {

const LinkProps kInit = {LPInitial{num(0)}};

std::string resolveError(const Decls& ds) {
  return orvotest::fatalText([&] { resolveWiring(ds); });
}

TEST(ResolveWiring, NothingToResolve) {
  Decls ds = {fun("f", {}, num(1)), constant("c", num(2))};
  EXPECT_EQ(resolveWiring(ds), ds);
  EXPECT_EQ(resolveWiring({}), Decls{});
}

TEST(ResolveWiring, GeneratesOneWireDeclarationPerBox) {
  DeclP a = wiredBox("a", {"i"}, {"o"}), b = wiredBox("b", {"i"}, {"o"});
  DeclP f = fun("f", {}, num(1));
  Decls ds = {a, single(conn("a", "o"), conn("b", "i")), f, b, single(conn("b", "o"), conn("a", "i"))};
  EXPECT_EQ(resolveWiring(ds), (Decls{wire("a", {conn("b", "o")}, {conn("b", "i")}),
                                      wire("b", {conn("a", "o")}, {conn("a", "i")}), a, f, b}));
}

TEST(ResolveWiring, PortGroupsAndStreams) {
  // Inputs of two groups in order; a stream end goes into the wiring as written.
  DeclP b = box("b", unfair({}), ports({{"x", "y"}, {"z"}}), ports({{"o"}}));
  Decls ds = {b, single(stream("s1"), conn("b", "z")), single(stream("s2", kInit), conn("b", "x")),
              single(stream("s3"), conn("b", "y")), single(conn("b", "o"), stream("out", kInit))};
  EXPECT_EQ(resolveWiring(ds),
            (Decls{wire("b", {stream("s2", kInit), stream("s3"), stream("s1")}, {stream("out", kInit)}), b}));
  // A box without wires gets an empty wiring declaration.
  DeclP lone = box("lone", unfair({}));
  EXPECT_EQ(resolveWiring({lone}), (Decls{wire("lone"), lone}));
}

TEST(ResolveWiring, WrittenEndsOfUsedWires) {
  // The far end goes in as written, whatever it names; with properties on
  // one end only the wire is still used from the other side.
  DeclP b = wiredBox("b", {"i"}, {"o"});
  Decls ds = {b, single(conn("nobox", "nowire"), conn("b", "i")), single(conn("b", "o"), conn("c", "x", kInit))};
  EXPECT_EQ(resolveWiring(ds), (Decls{wire("b", {conn("nobox", "nowire")}, {conn("c", "x", kInit)}), b}));
  DeclP a = wiredBox("a", {}, {"o"}), c = wiredBox("c", {"i"}, {});
  EXPECT_EQ(resolveWiring({a, c, single(conn("a", "o", kInit), conn("c", "i"))}),
            (Decls{wire("a", {}, {conn("c", "i")}), wire("c", {conn("a", "o", kInit)}, {}), a, c}));
}

TEST(ResolveWiring, OneOutputToTwoInputs) {
  DeclP a = wiredBox("a", {}, {"o"}), b = wiredBox("b", {"i"}, {}), c = wiredBox("c", {"i"}, {});
  Decls ds = {a, b, c, single(conn("a", "o"), conn("b", "i")), single(conn("a", "o"), conn("c", "i"))};
  EXPECT_EQ(resolveWiring(ds), (Decls{wire("a", {}, {conn("b", "i")}), wire("b", {conn("a", "o")}, {}),
                                      wire("c", {conn("a", "o")}, {}), a, b, c}));
}

TEST(ResolveWiring, BoxesOfOneNameEachGetTheirWiring) {
  DeclP b1 = wiredBox("b", {"i"}, {}), b2 = wiredBox("b", {"i"}, {});
  Decls ds = {b1, b2, single(stream("s"), conn("b", "i"))};
  EXPECT_EQ(resolveWiring(ds), (Decls{wire("b", {stream("s")}), wire("b", {stream("s")}), b1, b2}));
}

TEST(ResolveWiring, RepeatedNamesAndWires) {
  // Each wiring of a name is paired with every box of the name: a wire to
  // another box's input of that name is used too.
  DeclP b1 = wiredBox("b", {"i"}, {}), b2 = wiredBox("b", {"j"}, {});
  EXPECT_EQ(resolveWiring({b1, b2, single(stream("s"), conn("b", "i")), single(stream("t"), conn("b", "j")),
                           single(stream("s"), conn("b", "j"))}),
            (Decls{wire("b", {stream("s")}), wire("b", {stream("t")}), b1, b2}));
  // A wire between two boxes is used from each side: written twice, both are.
  DeclP a = wiredBox("a", {}, {"o"}), c = wiredBox("c", {"i"}, {});
  EXPECT_EQ(resolveWiring({a, c, single(conn("a", "o"), conn("c", "i")), single(conn("a", "o"), conn("c", "i"))}),
            (Decls{wire("a", {}, {conn("c", "i")}), wire("c", {conn("a", "o")}, {}), a, c}));
  // An input named twice takes the one wire twice.
  DeclP d = box("d", unfair({}), ports({{"i", "i"}}), ports({}));
  EXPECT_EQ(resolveWiring({d, single(stream("s"), conn("d", "i"))}),
            (Decls{wire("d", {stream("s"), stream("s")}), d}));
}

TEST(ResolveWiring, Errors) {
  DeclP a = wiredBox("a", {}, {"o"}), b = wiredBox("b", {"i"}, {"o"}), w = wire("b", {stream("s")}, {stream("t")});
  struct Case {
    Decls ds;
    std::string message;
  } cases[] = {
      {{b, single(conn("b", "o"), stream("t"))}, "Unable to find wiring connecting b.i"},
      {{b, single(stream("s"), conn("b", "i"))}, "Unable to find wiring connecting b.o"},
      // A box with its own wiring declaration uses no single wire.
      {{b, w, single(stream("s"), conn("b", "i"))}, "Unused wiring [{-WireD-} wire s to b.i]"},
      {{single(stream("s"), stream("t"))}, "Unused wiring [{-WireD-} wire s to t]"},
      {{single(conn("x", "y", kInit), stream("t")), single(stream("s"), conn("x", "z"))},
       "Unused wiring [{-WireD-} wire x.y initially 0<<Nothing>> to t,{-WireD-} wire s to x.z]"},
      // Time bounds show as the source display gives them.
      {{single(conn("x", "y", {LPWithin{{5, "ms"}}, LPTimeout{{2, "s"}}}), stream("t"))},
       "Unused wiring [{-WireD-} wire x.y within 5ms timeout 2s to t]"},
      // A second wire into one input, a repeated wire, properties on both ends.
      {{b, single(stream("s"), conn("b", "i")), single(stream("u"), conn("b", "i")),
        single(conn("b", "o"), stream("t"))},
       "Unused wiring [{-WireD-} wire u to b.i]"},
      {{b, single(stream("s"), conn("b", "i")), single(stream("s"), conn("b", "i")),
        single(conn("b", "o"), stream("t"))},
       "Unused wiring [{-WireD-} wire s to b.i]"},
      {{a, wiredBox("c", {"i"}, {}), single(conn("a", "o", kInit), conn("c", "i", kInit))},
       "Unused wiring [{-WireD-} wire a.o initially 0<<Nothing>> to c.i initially 0<<Nothing>>]"},
      // Repeated names and wires, each used at most once from each side.
      {{a, wiredBox("c", {"i"}, {}), single(conn("a", "o"), conn("c", "i")), single(conn("a", "o"), conn("c", "i")),
        single(conn("a", "o"), conn("c", "i"))},
       "Unused wiring [{-WireD-} wire a.o to c.i]"},
      {{box("d", unfair({}), ports({{"i", "i"}}), ports({})), single(stream("s"), conn("d", "i")),
        single(stream("s"), conn("d", "i"))},
       "Unused wiring [{-WireD-} wire s to d.i]"},
      {{wiredBox("b", {"i"}, {}), wiredBox("b", {"j"}, {}), single(stream("s"), conn("b", "i")),
        single(stream("t"), conn("b", "j")), single(stream("u"), conn("b", "i"))},
       "Unused wiring [{-WireD-} wire u to b.i]"},
      // Of several faults the one declared first: here the box, then the wire.
      {{b, single(stream("s"), stream("t"))}, "Unable to find wiring connecting b.i"},
      {{single(stream("s"), stream("t")), b}, "Unused wiring [{-WireD-} wire s to t]"},
      {{a, b, single(stream("u"), stream("v")), wiredBox("c", {"i"}, {}), single(conn("a", "o"), conn("b", "i")),
        single(conn("b", "o"), stream("t"))},
       "Unused wiring [{-WireD-} wire u to v]"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveError(c.ds), c.message);
}

}  // namespace

}  // namespace wire_resolution_test
