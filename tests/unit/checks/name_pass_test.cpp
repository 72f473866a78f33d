#include "checks/name_pass.h"

#include <gtest/gtest.h>

#include "checks_trees.h"

namespace name_pass_test {

using namespace orvotest::tree;
using orvotest::fatalText;

namespace {

// A box with one rule v -> v over its inputs and outputs (one group each).
DeclP ioBox(std::string n, Names ins, Names outs, Decls locals = {}) {
  Matches rules;
  if (!ins.empty()) rules.push_back({ins.size() == 1 ? id("v") : tuple({id("v"), id("w")}), id("v")});
  return box(std::move(n), unfair(rules, {}, std::move(locals)), ports({std::move(ins)}), ports({std::move(outs)}));
}

std::string stopOf(const Decls& ds) {
  return fatalText([&] { namePass(ds); });
}

TEST(NamePass, CleanProgramResult) {
  DeclP s = streamD("s"), t = streamD("t"), u = unionD("U", {}, {{"C", {}}}), x = exnD("X");
  DeclP imp = mkDecl(ForeignImpD{CallConv::CCallConv, std::nullopt, "c_g", "g", funT(intT(), intT())});
  Decls ds = {s,
              t,
              u,
              x,
              imp,
              ioBox("b", {"i"}, {"o"}),
              ioBox("a", {"i"}, {"o"}),
              wire("a", {stream("s")}, {conn("b", "i")}),
              wire("b", {conn("a", "o")}, {stream("t")}),
              fun("f", {id("C")}, id("C")),
              constant("k", id("C")),
              exprD(ap("f", {num(1)}))};
  NamePassResult r = namePass(ds);
  ASSERT_EQ(r.boxes.size(), 2u);
  EXPECT_EQ(r.boxes[0].name, "a");
  EXPECT_EQ(r.boxes[1].name, "b");
  EXPECT_EQ(r.streams, (Decls{t, s}));
  EXPECT_EQ(r.unions, Decls{u});
  EXPECT_EQ(r.foreignImps, Decls{imp});
  EXPECT_EQ(r.exns, Decls{x});
  // Repaired: clauses merged, constructors converted.
  EXPECT_EQ(r.funs, (Decls{mfun("f", {{{constr("C", {})}, constr("C", {})}})}));
  EXPECT_EQ(r.constants, (Decls{constant("k", constr("C", {}))}));
  EXPECT_EQ(r.exprs.size(), 1u);
}

TEST(NamePass, Stops) {
  DeclP f = fun("f", {id("x")}, id("x"));
  struct Case {
    Decls ds;
    std::string stop;
  } cases[] = {
      {{}, "no top-level boxes or expressions defined"},
      {{f, constant("c", num(1)), typeD("T", intT())}, "no top-level boxes or expressions defined"},
      {{exprD(num(1))}, "no error"},
      {{exprD(id("sin")), fun("sin", {id("x")}, id("x"))}, "\n function: sin declared already\n"},
      {{exprD(raise("Div0", num(1))), exnD("Div0")}, "\n exception: Div0 declared already\n"},
      // A box named like a function or constant.
      {{ioBox("f", {}, {}), wire("f"), f, constant("g", num(1)), ioBox("g", {}, {}), wire("g")},
       "\n box: g declared already\n box: f declared already\n"},
      {{ioBox("b", {}, {}), ioBox("b", {}, {}), wire("b"), wire("b")}, "\n box: b declared already\n"},
      // The operation's import and box share their name.
      {{ioBox("op", {"inp0"}, {"outp"}), streamD("s"), streamD("t"), wire("op", {stream("s")}, {stream("t")}),
        mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::UnsafeCall, "c", "op", funT(intT(), intT())})},
       "no error"},
      // z declares the wire to b.i; b's input reads a stream.
      {{ioBox("z", {}, {"o"}), ioBox("b", {"i"}, {}), streamD("s"), wire("z", {}, {conn("b", "i")}),
        wire("b", {stream("s")})},
       ": z.o not wired reflexively to b.i\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(stopOf(c.ds), c.stop) << c.stop;
}

TEST(NamePass, NestedScopes) {
  // Inside p the inner box c reads p's input as the bare name x and writes
  // p's output as p.y.
  DeclP c = ioBox("c", {"i"}, {"o"});
  Decls inner = {c, wire("c", {stream("x")}, {conn("p", "y")})};
  DeclP p = ioBox("p", {"x"}, {"y"}, inner);
  Decls top = {p, streamD("s"), streamD("t"), wire("p", {stream("s")}, {stream("t")})};
  NamePassResult r = namePass(top);
  ASSERT_NE(r.boxes.front().nested, nullptr);
  EXPECT_EQ(r.boxes.front().nested->boxes.front().name, "c");
  EXPECT_TRUE(std::get<UnfairB>(r.boxes.front().body).decls.empty());

  // An input of p no inner link uses: the nested text stops the pass.
  DeclP p2 = ioBox("p", {"x", "z"}, {"y"}, inner);
  EXPECT_EQ(stopOf({p2, streamD("s"), streamD("t"), wire("p", {stream("s"), stream("s")}, {stream("t")})}),
            "\np: p.<in>z not wired\n");
  // Locals without boxes or expressions are not refused, and p's ports are
  // then no ends of the nested level.
  DeclP p3 = ioBox("p", {"x"}, {"y"}, {constant("k", num(1))});
  EXPECT_EQ(stopOf({p3, streamD("s"), streamD("t"), wire("p", {stream("s")}, {stream("t")})}), "no error");
  // Of two failing nested levels, the box last in pairing order decides.
  Decls bad = {exprD(id("nope"))};
  Decls two = {ioBox("b1", {}, {}, bad), ioBox("b2", {}, {}, bad), wire("b1"), wire("b2")};
  EXPECT_EQ(stopOf(two), "\nb1: nope not declared\n");
}

TEST(Wiring, Findings) {
  DeclP a = ioBox("a", {}, {"o"}), b = ioBox("b", {"i"}, {}), s = streamD("s");
  LinkProps init = {LPInitial{id("undefinedInit")}};
  struct Case {
    Decls ds;
    std::string stop;
  } cases[] = {
      {{a, b, wire("a", {}, {conn("b", "i")}), wire("b", {conn("a", "o")})}, "no error"},
      {{a, wire("a", {}, {conn("a", "o")})}, "\na: can't wire a.o to itself\n: a.o not wired\n"},
      {{s, ioBox("r1", {"x"}, {}), ioBox("r2", {"x"}, {}), wire("r1", {stream("s")}), wire("r2", {stream("s")})},
       "\nr1: stream.s already wired to r2.x\n: r1.x not wired\n"},
      // An undeclared end: once by the link check, once when the wire is
      // added, after the initial values; the port is then unused.
      {{b, wire("b", {conn("c", "y", init)})},
       "\nb: c.y not declared\nb: undefinedInit not declared\nb: c.y not declared\n: b.i not wired\n"},
      {{s, exprD(num(1))}, "\n: stream.s not wired\n"},
      {{s, ioBox("d", {"x", "x"}, {}), wire("d", {stream("s"), conn("d", "x")})},
       "\nd: d.x declared already\nd: can't wire d.x to itself\n"},
      // No rules: no width is worked out, nothing to report.
      {{s, box("e", unfair({}), ports({{"x"}})), wire("e", {stream("s")})}, "no error"},
  };
  for (const Case& c : cases) EXPECT_EQ(stopOf(c.ds), c.stop) << c.stop;
}

TEST(Wiring, MessageOrder) {
  // One-sided wires first, then the level's checks, then per box its rule
  // and port messages, then its link messages, and last the unused ends.
  DeclP a = box("a", unfair({{tuple({id("p"), id("q")}), id("p")}}), ports({{"i"}}), ports({{"o", "o"}}));
  DeclP b = ioBox("b", {"i"}, {});
  Decls ds = {a,
              b,
              streamD("s"),
              streamD("t"),
              wire("a", {stream("s")}, {conn("b", "i"), stream("t")}),
              wire("b", {conn("zz", "o")}),
              fun("f", {}, id("g"))};
  EXPECT_EQ(stopOf(ds),
            ": a.o not wired reflexively to b.i\n"
            "\n"
            " f: g not declared\n"
            "a: a.o declared already\n"
            "b: zz.o not declared\n"
            "b: zz.o not declared\n"
            "a: a.o already wired to b.i\n"
            ": stream.t not wired\n");
}

}  // namespace

}  // namespace name_pass_test
