/*
 * Exercises the steps that sort declarations by kind, pair boxes with their wires, and look for
 * duplicate names and ports, along with the list of wire ends and the message builders.
 * Declarations are built by hand and passed straight to each step. Two kinds of failure are told
 * apart: a fatal stop, whose text fatalText returns, and findings appended to a string while the
 * check goes on. The order of results matters throughout, because later messages follow it.
 */
#include "checks/pairing.h"

#include <gtest/gtest.h>

#include "checks/duplicates.h"
#include "checks/partition.h"
#include "checks/patterns.h"
#include "checks_trees.h"

namespace pairing_test {

using namespace orvotest::tree;
using orvotest::fatalText;

namespace {

// The box has no rules and no outputs, so a test varies only its name and its input ports.
DeclP emptyBox(std::string n, std::vector<PortGroup> ins = {}) { return box(std::move(n), unfair({}), std::move(ins)); }

std::vector<std::string> wbNames(const std::vector<WB>& wbs) {
  std::vector<std::string> out;
  for (const WB& w : wbs) out.push_back(w.name);
  return out;
}

TEST(PartitionDecls, SortsByKindAndName) {
  DeclP b2 = emptyBox("b2"), b1 = emptyBox("b1"), w1 = wire("b1"), w2 = wire("b2");
  DeclP f1 = fun("f", {num(1)}, num(1)), g = fun("g", {num(2)}, num(2)), f2 = fun("f", {num(3)}, num(3));
  DeclP s1 = streamD("s1"), s2 = streamD("s2"), u1 = unionD("U1", {}, {}), u2 = unionD("U2", {}, {});
  DeclP sig = funType("f", intT()), exp = mkDecl(ExportD{{"f"}}), imp = mkDecl(ImportD{"lib", {}});
  DeclP c = constant("c", num(0)), e = exprD(num(1)), iz = initial("z", {}), ia = initial("a", {});
  DeclP B = emptyBox("B"), x = exnD("X");
  // Kinds are interleaved and names stand out of order here, so any order in the results comes
  // from the partition itself.
  DeclPartition p = partitionDecls({b2, f1, sig, w1, g, s1, exp, u1, b1, imp, c, w2, f2, s2, iz, u2, e, ia, B, x});
  // Upper-case names sort before lower-case ones.
  EXPECT_EQ(p.boxes, (Decls{B, b1, b2}));
  // f1 and f2 stand apart in the input and end up side by side, with f1 still first. Sorting by
  // name must not swap clauses of one function, since merging takes neighbours and keeps their
  // order.
  EXPECT_EQ(p.funs, (Decls{f1, f2, g}));
  EXPECT_EQ(p.wires, (Decls{w1, w2}));
  // Streams and unions do not come out in ascending order: s1 before s2 in the input gives s2, s1.
  EXPECT_EQ(p.streams, (Decls{s2, s1}));
  EXPECT_EQ(p.unions, (Decls{u2, u1}));
  EXPECT_EQ(p.constants, Decls{c});
  EXPECT_EQ(p.initials, (Decls{ia, iz}));
  EXPECT_EQ(p.exprs, Decls{e});
  EXPECT_EQ(p.exns, Decls{x});
  // The signature, the export and the import turn up in none of the lists compared here.
  EXPECT_TRUE(p.types.empty() && p.foreignImps.empty());
}

// Both lists are given in name order, as partitionDecls leaves boxes and wires. The pair for a is
// formed first and so ends up last.
TEST(MergeBW, PairsInNameOrderAndReturnsThemReversed) {
  std::vector<WB> wbs = mergebw({emptyBox("a"), emptyBox("b")}, {wire("a"), wire("b")});
  EXPECT_EQ(wbNames(wbs), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(wbNames(mergebw({}, {})), std::vector<std::string>{});
}

// The two sorted lists are walked in step. After a meets a, box c meets wire b: b is the smaller
// name and can have no partner further on, so wire b is reported together with the c it met. Once
// one list has run out, the message has no second name.
TEST(MergeBW, FirstMismatchInNameOrderStops) {
  struct Case {
    Decls boxes, wires;
    std::string stop;
  } cases[] = {
      {{emptyBox("a"), emptyBox("c")}, {wire("a"), wire("b")}, "wire b: missing box -- c"},
      {{emptyBox("a"), emptyBox("c")}, {wire("b"), wire("c")}, "box a: missing wire -- b"},
      {{emptyBox("a"), emptyBox("b")}, {wire("a")}, "box b: missing wire"},
      {{}, {wire("w")}, "wire w: missing box"},
      // Two boxes of one name with one wiring: the second box is reported.
      {{emptyBox("a"), emptyBox("a")}, {wire("a")}, "box a: missing wire"},
      {{emptyBox("a")}, {wire("a"), wire("a")}, "wire a: missing box"},
      // A port count that does not fit is only found later.
      {{emptyBox("a", ports({{"x"}}))}, {wire("a"), wire("z")}, "wire z: missing box"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { mergebw(c.boxes, c.wires); }), c.stop) << c.stop;
}

// Port groups are flattened before links are assigned: {x, y} and {z} become x, y, z and take the
// three input links in turn, so z at index 2 gets d.o.
TEST(MergeBW, PortsLinedUpWithTheirLinks) {
  DeclP b = box("b", unfair({}), ports({{"x", "y"}, {"z"}}), ports({{"o"}}));
  WB wb = mergebw({b}, {wire("b", {stream("s"), conn("c", "o"), conn("d", "o")}, {stream("t")})}).front();
  const std::vector<PortEntry>& ins = wb.inputs.entries();
  ASSERT_EQ(ins.size(), 3u);
  EXPECT_EQ(ins[1].name, "y");
  EXPECT_EQ(ins[1].link, conn("c", "o"));
  EXPECT_EQ(ins[2].name, "z");
  EXPECT_EQ(wb.outputs.entries().front().name, "o");
  EXPECT_EQ(wb.nested, nullptr);
}

// The counts are compared when entries() is called, not in mergebw, so a mismatch on the input
// side leaves the outputs readable. Any mismatch gives the same text: ports x and y fail alike
// with three links and with one.
TEST(MergeBW, PortCountsCheckedWhenRead) {
  DeclP b = box("b", unfair({}), ports({{"x", "y"}}), ports({{"o"}}));
  for (Links ins : {Links{stream("s"), stream("t"), stream("u")}, Links{stream("s")}}) {
    WB wb = mergebw({b}, {wire("b", ins, {stream("o")})}).front();
    EXPECT_EQ(wb.outputs.entries().size(), 1u);
    EXPECT_EQ(fatalText([&] { wb.inputs.entries(); }), "b in: too many wires");
  }
  WB noOut = mergebw({b}, {wire("b", {stream("s"), stream("t")}, {})}).front();
  EXPECT_EQ(fatalText([&] { noOut.outputs.entries(); }), "b out: too many wires");
}

// Constants, functions, exceptions, streams and unions share one name space, and names in the
// start set count as taken. The first E is therefore accepted, and the stream and the union after
// it are each reported.
TEST(CheckDups, NameSpacesAndMessages) {
  NameSet builtins = withAll(NameSet(), builtinnames());
  DeclP x = constant("x", num(1)), fx = mfun("x", {{{id("a")}, id("a")}});
  DeclP maxF = mfun("max", {{{id("a")}, id("a")}});
  struct Case {
    std::string ctx;
    NameSet start;
    Decls defs;
    std::string errs;
  } cases[] = {
      {"", NameSet(), {x, fx}, " function: x declared already\n"},
      {"", builtins, {maxF}, " function: max declared already\n"},
      {"b",
       NameSet(),
       {exnD("E"), streamD("E"), unionD("E", {}, {})},
       "b stream: E declared already\nb union: E declared already\n"},
      // Merged clauses of which one has no patterns: a name defined twice.
      {"", NameSet(), {mfun("x", {{{}, num(1)}, {{}, num(2)}})}, " local: x declared already\n"},
      {"b", NameSet(), {mfun("f", {{{id("a")}, num(1)}, {{}, num(2)}})}, "b local: f declared already\n"},
      {"", NameSet(), {mfun("f", {{{id("a")}, num(1)}, {{id("b")}, num(2)}}), mfun("g", {{{}, num(1)}})}, ""},
      {"", NameSet(), {fun("v", {}, num(1)), fun("v", {}, num(2))}, " local: v declared already\n"},
  };
  for (const Case& c : cases) {
    std::string errs;
    checkdups(c.ctx, c.start, errs, c.defs);
    EXPECT_EQ(errs, c.errs);
  }
  // A single clause with patterns panics here, while the pattern-less clauses of v above are
  // accepted. Functions with arguments must be merged into groups first. rfind with position 0
  // compares only the start of the text.
  EXPECT_EQ(fatalText([] {
              std::string errs;
              checkdups("", NameSet(), errs, {fun("f", {id("a")}, num(1))});
            }).rfind("PANIC: defname: ", 0),
            0u);
}

TEST(CheckBoxClashes, BoxNamedLikeAFunctionOrConstant) {
  std::vector<WB> wbs = mergebw({emptyBox("f"), emptyBox("k"), emptyBox("main")}, {wire("f"), wire("k"), wire("main")});
  std::string errs;
  // The pairs arrive as main, k, f because mergebw reverses them, which is why k is reported
  // before f. main is not among the taken names, and g has no box, so neither gives a message.
  checkboxclashes("", withAll(NameSet(), Names{"f", "k", "g"}), errs, wbs);
  EXPECT_EQ(errs, " box: k declared already\n box: f declared already\n");
}

TEST(CheckInouts, PortNamedTwice) {
  DeclP b = box("b", unfair({}), ports({{"x", "y"}, {"x"}}), ports({{"y"}}));
  WB wb = mergebw({b}, {wire("b", {stream("s"), stream("t"), stream("u")}, {stream("v")})}).front();
  EndList ends;
  std::string errs;
  // The path runs from the innermost scope outwards and is printed the other way round, as
  // outer.b. Both calls share ends, so output y collides with input y. A repeated port is reported
  // but not added again, which leaves one x and one y.
  checkinouts(ends, errs, {"b", "outer"}, wb.inputs.entries());
  checkinouts(ends, errs, {"b", "outer"}, wb.outputs.entries());
  EXPECT_EQ(errs, "outer.b: b.x declared already\nouter.b: b.y declared already\n");
  EXPECT_EQ(ends.inOrder(), (std::vector<End>{{"b", "y"}, {"b", "x"}}));
  // The box name of an end is taken from the head of the path, so an empty path panics even when
  // there are no ports.
  EXPECT_EQ(fatalText([&] { checkinouts(ends, errs, {}, {}); }), "PANIC: checkinouts: empty scope path");
}

TEST(EndList, FrontInsertionAndRemoval) {
  EndList ends({{"stream", "s"}, {"p", "<in>x"}});
  ends.pushFront({"a", "o"});
  ends.pushFront({"stream", "s"});
  EXPECT_TRUE(ends.contains({"p", "<in>x"}));
  // The list now holds stream.s twice, and only the one at the front goes. Removing an end that is
  // not there, as below, changes nothing.
  ends.removeFirst({"stream", "s"});
  EXPECT_TRUE(ends.contains({"stream", "s"}));
  ends.removeFirst({"p", "<in>x"});
  ends.removeFirst({"nothing", "here"});
  EXPECT_FALSE(ends.contains({"p", "<in>x"}));
  EXPECT_EQ(ends.inOrder(), (std::vector<End>{{"a", "o"}, {"stream", "s"}}));
}

TEST(Messages, ScopeNamesAndWiring) {
  EXPECT_EQ(scopename({}), "");
  EXPECT_EQ(scopename({"inner", "outer"}), "outer.inner");
  EXPECT_EQ(scopename({"c", "b", "a"}), "a.b.c");
  // A stream given as the second end is named first in the message; two box ports keep the order
  // of the arguments.
  EXPECT_EQ(wiredmsg("m", {"b", "x"}, {"stream", "s"}), "m: stream.s already wired to b.x\n");
  EXPECT_EQ(wiredmsg("m", {"b", "x"}, {"c", "y"}), "m: b.x already wired to c.y\n");
  EXPECT_EQ(linkend(conn("b", "x")), (End{"b", "x"}));
  EXPECT_EQ(linkend(stream("s")), (End{"stream", "s"}));
  // An empty context is treated differently by the two messages: the first drops the prefix
  // altogether, the second keeps its colon.
  EXPECT_EQ(declaredAlreadyMsg("", "x"), "x declared already\n");
  EXPECT_EQ(notDeclaredMsg("", "x"), ": x not declared\n");
  EXPECT_EQ(argCountMsg("T", "few", "List"), "T: too few args: List\n");
}

}  // namespace

}  // namespace pairing_test
