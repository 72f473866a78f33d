#include "macros/replicas.h"

#include <gtest/gtest.h>

#include "builders.h"

namespace replicas_test {

using namespace orvotest::tree;

namespace {

Decls expandAll(const Decls& ds) { return expandReplicas(AModule{"m", ds}).decls; }

std::string expandError(const Decls& ds) {
  return orvotest::fatalText([&] { expandAll(ds); });
}

DeclP renamed(const DeclP& b, const std::string& name) {
  BoxD copy = *as<BoxD>(b);
  copy.name = name;
  return mkDecl(copy);
}

const DeclP kWorker = box("worker", unfair({{id("x"), id("x")}}));
const DeclP kFun = fun("f", {}, num(1));

TEST(Replicas, Copies) {
  DeclP w = renamed(kWorker, "w");
  EXPECT_EQ(expandAll({kFun, kWorker, repl("worker", "w")}), (Decls{wire("w"), wire("worker"), w, kFun, kWorker}));
  Decls three = expandAll({kWorker, repl("worker", "w", 3), repl("worker", "v", 1)});
  EXPECT_EQ(Decls(three.begin() + 5, three.end()), (Decls{renamed(kWorker, "w1"), renamed(kWorker, "w2"),
                                                          renamed(kWorker, "w3"), renamed(kWorker, "v1"), kWorker}));
  // No copy with a count below 1, and the source is then not looked up.
  EXPECT_EQ(expandAll({kWorker, repl("worker", "w", 0), repl("none", "v", -2)}), (Decls{wire("worker"), kWorker}));
  // A copy named like an existing box is made all the same.
  EXPECT_EQ(expandAll({kWorker, repl("worker", "worker")}).size(), 4u);
}

TEST(Replicas, Templates) {
  DeclP t = boxTemplate("worker", unfair({{id("t"), id("t")}}));
  DeclP tb = box("worker", unfair({{id("t"), id("t")}}));
  EXPECT_EQ(expandAll({kWorker, t, repl("worker", "c", 2)}),
            (Decls{wire("c1"), wire("c2"), wire("worker"), renamed(tb, "c1"), renamed(tb, "c2"), kWorker}));
}

TEST(Replicas, Scopes) {
  // A copy inside a box body may name a top-level box, not the reverse.
  DeclP outer = box("outer", unfair({}, {}, {repl("worker", "inner")}));
  Decls out = expandAll({kWorker, outer});
  EXPECT_EQ(as<BoxD>(out[3])->body, unfair({}, {}, {wire("inner"), renamed(kWorker, "inner")}));
  // Two levels down, through a list that copies nothing itself.
  DeclP middle = box("middle", unfair({}, {}, {outer}));
  const Decls twoDown = expandAll({kWorker, middle});
  const Decls& middleLocals = std::get<UnfairB>(*as<BoxD>(twoDown[3])->body).decls;
  EXPECT_EQ(as<BoxD>(middleLocals[1])->body, unfair({}, {}, {wire("inner"), renamed(kWorker, "inner")}));
  EXPECT_EQ(expandError({box("outer", unfair({}, {}, {kWorker})), repl("worker", "w")}),
            "worker is not a valid box id");
  // Copies are not in the box list.
  EXPECT_EQ(expandError({kWorker, repl("w", "v"), repl("worker", "w")}), "w is not a valid box id");
  EXPECT_EQ(expandError({kWorker, repl("worker", "w"), repl("w", "v")}), "w is not a valid box id");
  // An RFairB body keeps its locals.
  DeclP rfair = box("r", RFairB{{}, {}, std::nullopt, {}, {repl("none", "x")}});
  EXPECT_EQ(expandAll({rfair}), (Decls{wire("r"), rfair}));
}

TEST(Replicas, SingleWiresReachCopies) {
  DeclP worker = wiredBox("worker", {"i"}, {"o"});
  Decls ds = {worker,
              repl("worker", "w", 2),
              single(stream("in"), conn("w1", "i")),
              single(conn("w1", "o"), conn("w2", "i")),
              single(conn("w2", "o"), conn("worker", "i")),
              single(conn("worker", "o"), stream("out")),
              kFun};
  EXPECT_EQ(expandAll(ds),
            (Decls{wire("w1", {stream("in")}, {conn("w2", "i")}), wire("w2", {conn("w1", "o")}, {conn("worker", "i")}),
                   wire("worker", {conn("w2", "o")}, {stream("out")}), renamed(worker, "w1"), renamed(worker, "w2"),
                   worker, kFun}));
}

TEST(Replicas, CopiesExpandTheirOwnLocals) {
  // Each copy resolves its locals' wires on its own; a template's locals
  // see only their own constants.
  DeclP inner = wiredBox("in", {}, {});
  DeclP t = boxTemplate("t", unfair({}, {}, {constant("k", num(2)), rawRepl(ref("in"), ref("c", id("k"))), inner}));
  Decls out = expandAll({t, repl("t", "x", 1)});
  EXPECT_EQ(as<BoxD>(out[1])->body,
            unfair({}, {}, {wire("c2"), wire("in"), renamed(inner, "c2"), constant("k", num(2)), inner}));
  DeclP uses = boxTemplate("t", unfair({}, {}, {rawRepl(ref("in"), ref("c", id("N"))), inner}));
  EXPECT_EQ(expandError({constant("N", num(1)), uses, repl("t", "x")}), "No such constant: N");
  EXPECT_EQ(expandError({box("b", unfair({}, {}, {wiredBox("a", {"i"}, {})}))}),
            "Unable to find wiring connecting a.i");
}

TEST(Replicas, UnchangedDeclarationsAreShared) {
  DeclP holder = box("holder", unfair({}, {}, {kFun, wire("x")}));
  Decls out = expandAll({kFun, holder, wire("holder")});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[0].same(kFun));
  EXPECT_TRUE(out[1].same(holder));
  // A copy shares the parts of its source.
  out = expandAll({holder, repl("holder", "h"), wire("h"), wire("holder")});
  EXPECT_TRUE(std::get<UnfairB>(*as<BoxD>(out[0])->body).decls[0].same(kFun));
  EXPECT_TRUE(out[1].same(holder));
}

TEST(Replicas, CopyInsideItselfStops) {
  DeclP self = box("self", unfair({}, {}, {repl("self", "c")}));
  DeclP tself = boxTemplate("t", unfair({}, {}, {repl("t", "c", 2)}));
  DeclP a = box("a", unfair({}, {}, {repl("b", "x")})), b = box("b", unfair({}, {}, {repl("a", "y")}));
  EXPECT_EQ(expandError({self}), "self is replicated inside itself");
  EXPECT_EQ(expandError({tself, repl("t", "u")}), "t is replicated inside itself");
  EXPECT_EQ(expandError({a, b}), "a is replicated inside itself");
  // Copying another box, even one with copies of its own, is fine.
  DeclP holder = box("holder", unfair({}, {}, {repl("leaf", "l", 2)}));
  EXPECT_EQ(expandAll({box("leaf", unfair({})), holder, repl("holder", "h")}).size(), 6u);
}

}  // namespace

}  // namespace replicas_test
