/*
 * Checks the pass that turns raw wiring forms into plain declarations: it evaluates index
 * expressions into names, unrolls for loops and replaces wiring macro applications by the macro's
 * body. Each test builds a declaration list, runs it through expandAll and compares the result
 * with the list expected by hand. Constants and expression macros come from an environment made
 * from that same list before expansion starts. Failures are compared by message text, which also
 * fixes the order in which references are evaluated.
 */
#include "macros/wire_macros.h"

#include <gtest/gtest.h>

#include "builders.h"

namespace wire_macros_test {

using namespace orvotest::tree;

namespace {

// The environment is built from the whole list first, so a definition may stand after its use.
Decls expandAll(const Decls& ds) { return expandWireMacros(macroEnv(ds), AModule{"m", ds}).decls; }

std::string expandError(const Decls& ds) {
  return orvotest::fatalText([&] { expandAll(ds); });
}

// A wire declaration for box b with one input from stream s.
DeclP wireFrom(IndexedName b, IndexedName s) { return rawWire(std::move(b), {mstream(std::move(s))}, {}); }

TEST(WireMacros, BoxReferences) {
  // An index is evaluated and its digits are joined to the name: s with three gives s3, and b with
  // neg(1), that is 0 - 1, gives b-1. An empty name leaves the number alone, here 12. The macro
  // neg does not appear in the result.
  Decls ds = {constant("three", num(3)), macro("neg", {"x"}, op("-", num(0), id("x"))),
              wireFrom(ref("b"), ref("s", id("three"))), wireFrom(ref("b", ap("neg", {num(1)})), ref("", num(12)))};
  EXPECT_EQ(expandAll(ds), (Decls{constant("three", num(3)), wire("b", {stream("s3")}), wire("b-1", {stream("12")})}));
}

TEST(WireMacros, RawFormsBecomePlainDeclarations) {
  // Only the initial value is an expression to expand; the trace flag and the time bounds must
  // pass through as they are.
  LinkProps props = {LPInitial{id("k")}, LPTrace{}, LPWithin{{5, "ms"}}, LPTimeout{{2, "s"}}};
  LinkProps expanded = {LPInitial{num(4)}, LPTrace{}, LPWithin{{5, "ms"}}, LPTimeout{{2, "s"}}};
  // An initial value is expanded but not computed, so k + m(1) becomes the expression 4 + 1, while
  // a replication count is evaluated, so k * m(2) becomes 8. The raw macro stays as the plain
  // macro mac5, but m and the wiring macro wm leave the result. The raw form inside the box
  // template stays raw.
  Decls ds = {
      constant("k", num(4)),
      macro("m", {"x"}, id("x")),
      rawWire(ref("b", id("k")), {mconn(ref("a"), ref("o", num(1)), props), mstream(ref("s"))}, {mstream(ref("t"))}),
      rawSingle(mconn(ref("a"), ref("o")), mstream(ref("t", num(2)))),
      rawInitial(ref("b", num(1)), {{ref("x", num(2)), op("+", id("k"), ap("m", {num(1)}))}}),
      rawRepl(ref("w"), ref("c", num(1)), op("*", id("k"), ap("m", {num(2)}))),
      rawRepl(ref("w"), ref("d")),
      mkDecl(RawMacroD{ref("mac", num(5)), {"p"}, id("p")}),
      wireMac("wm", {"x"}, wireFrom(ref("q"), ref("x"))),
      boxTemplate("t", unfair({}, {}, {rawRepl(ref("w"), ref("e"))}))};
  EXPECT_EQ(expandAll(ds),
            (Decls{constant("k", num(4)), wire("b4", {conn("a", "o1", expanded), stream("s")}, {stream("t")}),
                   single(conn("a", "o"), stream("t2")), initial("b1", {{"x2", op("+", num(4), num(1))}}),
                   repl("w", "c1", 8), repl("w", "d"), mkDecl(MacroD{"mac5", {"p"}, id("p")}),
                   boxTemplate("t", unfair({}, {}, {rawRepl(ref("w"), ref("e"))}))}));
}

TEST(WireMacros, ForLoops) {
  DeclP body = wireFrom(ref("b", id("i")), ref("s"));
  auto loop = [&](ExpP lo, ExpP hi, std::optional<Exps> except = std::nullopt) {
    return expandAll({forWire("i", std::move(lo), std::move(hi), body, std::move(except))});
  };
  // A lower bound above the upper one gives no declarations and is not an error.
  EXPECT_EQ(loop(num(3), num(1)), Decls{});
  EXPECT_EQ(loop(num(1), num(3), Exps{num(2)}), (Decls{wire("b1", {stream("s")}), wire("b3", {stream("s")})}));
  // An exception outside the range and a repeated exception have no further effect: of 1 and 2,
  // only 2 is left.
  EXPECT_EQ(loop(num(1), num(2), Exps{num(7), num(1), num(1)}), (Decls{wire("b2", {stream("s")})}));
  EXPECT_EQ(loop(num(-1), num(0)), (Decls{wire("b-1", {stream("s")}), wire("b0", {stream("s")})}));
  // An inner loop's variable of the same name hides the outer one.
  DeclP nested = forWire("i", num(1), num(2), forWire("i", num(5), num(5), body));
  // The outer loop runs twice, but the index comes from the inner i, which is 5 each time, so b5
  // appears twice.
  EXPECT_EQ(expandAll({nested}), (Decls{wire("b5", {stream("s")}), wire("b5", {stream("s")})}));
}

TEST(WireMacros, LoopVariableHidesConstantOfItsName) {
  // Index expressions, inner bounds and counts all take the loop's value.
  DeclP body = forWire("j", id("i"), id("i"), rawRepl(ref("w"), ref("c", id("i")), id("j")));
  Decls ds = {constant("i", num(7)), macro("i", {}, num(8)), forWire("i", num(1), num(2), body),
              forWire("i", num(1), num(3), wireFrom(ref("s", id("i")), ref("x")))};
  EXPECT_EQ(expandAll(ds), (Decls{constant("i", num(7)), repl("w", "c1", 1), repl("w", "c2", 2),
                                  wire("s1", {stream("x")}), wire("s2", {stream("x")}), wire("s3", {stream("x")})}));
}

TEST(WireMacros, Applications) {
  // The parameter x serves both as an index and as the name of a connection's box, so the argument
  // p2 gives the box bp2 and the connection p2.o. The parameter y stands for a whole link, so the
  // argument a.o replaces it with its trace property. Through twice, q is passed on for both
  // parameters.
  Decls ds = {wireMac("into", {"x", "y"},
                      rawWire(ref("b", id("x")), {mstream(ref("y")), mconn(ref("", id("x")), ref("o"))}, {})),
              wireMac("twice", {"z"}, wireMacApp(ref("into"), {mstream(ref("z")), mstream(ref("z"))})),
              wireMacApp(ref("into"), {mstream(ref("p", num(2))), mconn(ref("a"), ref("o"), {LPTrace{}})}),
              wireMacApp(ref("twice"), {mstream(ref("q"))})};
  EXPECT_EQ(expandAll(ds), (Decls{wire("bp2", {conn("a", "o", {LPTrace{}}), conn("p2", "o")}),
                                  wire("bq", {stream("q"), conn("q", "o")})}));
}

TEST(WireMacros, LevelsAndVisibility) {
  DeclP local = wireMac("lm", {}, wireFrom(ref("l"), ref("s")));
  DeclP top = wireMac("tm", {}, wireFrom(ref("t"), ref("s")));
  // Top-level macros and constants reach a box's locals; its own hide them.
  Decls ds = {constant("k", num(1)), constant("j", num(1)),
              box("b", unfair({}, {}, {constant("k", num(2)), wireFrom(ref("x", id("k")), ref("y", id("j")))}))};
  EXPECT_EQ(as<BoxD>(expandAll(ds)[2])->body, unfair({}, {}, {constant("k", num(2)), wire("x2", {stream("y1")})}));
  // A box inside a box that uses no constant of its own still sees the top ones.
  DeclP inner = box("c", unfair({}, {}, {wireFrom(ref("z", id("j")), ref("s"))}));
  // The constant has to pass through b, which defines none, to reach c, where the index j gives
  // z7.
  const Decls nested = expandAll({constant("j", num(7)), box("b", unfair({}, {}, {inner}))});
  const Decls& innerLocals = std::get<UnfairB>(*as<BoxD>(nested[1])->body).decls;
  EXPECT_EQ(as<BoxD>(innerLocals[0])->body, unfair({}, {}, {wire("z7", {stream("s")})}));
  // Unlike constants, wiring macros do not cross levels in either direction: a box cannot apply a
  // top-level one, and the top level cannot apply one that is local to a box.
  EXPECT_EQ(expandError({top, box("b", unfair({}, {}, {wireMacApp(ref("tm"), {})}))}),
            "tm is not a valid wiring macro definition");
  EXPECT_EQ(expandError({box("b", unfair({}, {}, {local})), wireMacApp(ref("lm"), {})}),
            "lm is not a valid wiring macro definition");
}

TEST(WireMacros, UnchangedDeclarationsAreShared) {
  DeclP f = fun("f", {}, num(1));
  // Its only wiring is already plain, so the whole box must come back as the same node.
  DeclP plain = box("p", unfair({{id("x"), id("x")}}, {}, {f, wire("q")}));
  // The raw wiring forces a new box, yet f inside it must still be shared.
  DeclP raw = box("r", unfair({}, {}, {f, wireFrom(ref("q"), ref("s"))}));
  DeclP k = constant("k", num(1));
  Decls out = expandAll({f, plain, raw, k});
  EXPECT_TRUE(out[0].same(f));
  EXPECT_TRUE(out[1].same(plain));
  EXPECT_TRUE(out[3].same(k));
  const Decls& locals = std::get<UnfairB>(*as<BoxD>(out[2])->body).decls;
  EXPECT_EQ(locals, (Decls{f, wire("q", {stream("s")})}));
  EXPECT_TRUE(locals[0].same(f));
}

TEST(WireMacros, Errors) {
  DeclP two = wireMac("two", {"x", "y"}, wireFrom(ref("b"), ref("x")));
  // Each list stops at its first fault. Where several references are undefined, the names differ,
  // so the message shows which one was evaluated first. In the last case w applies v and v applies
  // w, and the application of w at the end must be reported as a cycle instead of expanding
  // forever.
  struct Case {
    Decls ds;
    std::string message;
  } cases[] = {
      {{wireMacApp(ref("nomacro", num(1)), {})}, "nomacro is not a valid wiring macro definition"},
      {{two, wireMacApp(ref("two"), {mstream(ref("a")), mstream(ref("b")), mstream(ref("c"))})},
       "two expected 2 arguments, but applied to 3 arguments"},
      {{wireFrom(ref("b", id("nope")), ref("s"))}, "No such constant: nope"},
      {{forWire("i", num(1), id("n"), two)}, "No such constant: n"},
      {{wireFrom(ref("b", ap("m", {num(1)})), ref("s")), macro("m", {"x", "y"}, id("x"))},
       "not a valid macro expansion for : m([1<<Nothing>>])"},
      {{wireMac("w", {"x"}, wireFrom(ref("b", id("x")), ref("s"))), wireMacApp(ref("w"), {mconn(ref("a"), ref("o"))})},
       "parameter x of wiring macro w stands for a connection and cannot index b"},
      {{wireMac("w", {"x"}, rawSingle(mstream(ref("x")), mstream(ref("t")))),
        wireMacApp(ref("w"), {mstream(ref("a"))})},
       "the body of wiring macro w is neither a wire declaration nor a wiring macro application"},
      // The box reference first, then the links, values and counts in order.
      {{rawWire(ref("b", id("nb")), {mstream(ref("s", id("ns")))}, {mstream(ref("t", id("nt")))})},
       "No such constant: nb"},
      {{rawInitial(ref("b", id("nb")), {{ref("x", id("nx")), num(1)}})}, "No such constant: nb"},
      {{rawRepl(ref("w", id("nw")), ref("c", id("nc")), id("nn"))}, "No such constant: nw"},
      {{rawRepl(ref("w"), ref("c", id("nc")), id("nn"))}, "No such constant: nc"},
      {{wireMac("w", {"x"}, wireMacApp(ref("v"), {mstream(ref("x"))})),
        wireMac("v", {"y"}, wireMacApp(ref("w"), {mstream(ref("y"))})), wireMacApp(ref("w"), {mstream(ref("a"))})},
       "w is defined in terms of itself"},
  };
  for (const Case& c : cases) EXPECT_EQ(expandError(c.ds), c.message);
}

}  // namespace

}  // namespace wire_macros_test
