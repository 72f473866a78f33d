/*
 * Checks the numbers that tell which result of a box each part of a right side feeds. The tests
 * build a tree, run it through d_result, or through d_module for whole declarations, and read the
 * numbers back from the returned tree. Results count from 0, -1 stands for a part without a
 * number, and -2 for one that already had a number when the pass reached it.
 */
#include "checks/destinations.h"

#include <gtest/gtest.h>

#include "checks_trees.h"
#include "syntax/annotations.h"

namespace destinations_test {

using namespace orvotest::tree;

namespace {

int64_t dest(const ExpP& e) { return getADest(e); }
// The reference points into e's node, so the tree must outlive its use. Anything but a tuple or a
// vector makes std::get throw.
const Exps& parts(const ExpP& e) {
  if (const auto* t = as<TupleE>(e)) return t->components;
  return std::get<VectorE>(e->v).elements;
}

TEST(Destinations, ResultComponentsNumberedFromZero) {
  ExpP r = d_result(tuple({id("a"), id("b"), id("c")}));
  EXPECT_EQ(dest(r), -1);
  EXPECT_EQ((std::vector<int64_t>{dest(parts(r)[0]), dest(parts(r)[1]), dest(parts(r)[2])}),
            (std::vector<int64_t>{0, 1, 2}));
  // An expression that is no tuple is the sole result, hence 0.
  EXPECT_EQ(dest(d_result(id("x"))), 0);
  // A nested tuple: the inner one is component 1, and so is each of its parts.
  ExpP n = d_result(tuple({id("a"), tuple({id("b"), id("c")})}));
  const ExpP& in = parts(n)[1];
  EXPECT_EQ((std::vector<int64_t>{dest(parts(n)[0]), dest(in), dest(parts(in)[0]), dest(parts(in)[1])}),
            (std::vector<int64_t>{0, 1, 1, 1}));
  // A vector counts as one result: it and both elements get 0, where a tuple would give -1, 0 and
  // 1.
  ExpP v = d_result(vec({id("a"), id("b")}));
  EXPECT_EQ((std::vector<int64_t>{dest(v), dest(parts(v)[0]), dest(parts(v)[1])}), (std::vector<int64_t>{0, 0, 0}));
}

TEST(Destinations, ThroughConditionalsAndCases) {
  ExpP r = d_result(ifE(id("c"), tuple({id("a"), id("b")}), id("x")));
  const IfE& i = std::get<IfE>(r->v);
  // The condition feeds no result and stays at -1. Each branch is numbered on its own, so x, which
  // is no tuple, gets 0.
  EXPECT_EQ(
      (std::vector<int64_t>{dest(r), dest(i.cond), dest(parts(i.then_)[0]), dest(parts(i.then_)[1]), dest(i.else_)}),
      (std::vector<int64_t>{-1, -1, 0, 1, 0}));
  ExpP c = d_result(caseE(id("s"), {{id("p"), tuple({id("a"), id("b")})}, {id("q"), tuple({id("d"), id("e")})}}));
  const CaseE& ce = std::get<CaseE>(c->v);
  EXPECT_EQ((std::vector<int64_t>{dest(ce.scrutinee), dest(ce.rules[0].first), dest(parts(ce.rules[0].second)[1]),
                                  dest(parts(ce.rules[1].second)[0])}),
            (std::vector<int64_t>{-1, -1, 1, 0}));
  ExpP t = d_result(trace(id("m"), brack(tuple({id("a"), id("b")}))));
  const TraceE& te = std::get<TraceE>(t->v);
  EXPECT_EQ(dest(te.first), -1);
  EXPECT_EQ(dest(parts(std::get<BrackE>(te.second->v).inner)[1]), 1);
}

TEST(Destinations, SecondRunMarksWhatItFinds) {
  ExpP once = d_result(tuple({id("a"), tuple({id("b"), id("c")})}));
  ExpP twice = d_result(once);
  const ExpP& in = parts(twice)[1];
  // The outer tuple had no number, so the second run goes through it and marks its components -2.
  // It stops at those marks: b inside the inner tuple keeps its 1.
  EXPECT_EQ((std::vector<int64_t>{dest(parts(twice)[0]), dest(in), dest(parts(in)[0])}),
            (std::vector<int64_t>{-2, -2, 1}));
  EXPECT_EQ(dest(d_result(d_result(id("x")))), -2);
}

TEST(Destinations, BoxesHandlersAndNestedBoxes) {
  DeclP inner = box("in", unfair({{id("p"), id("q")}})), k = constant("k", num(1)), f = fun("f", {}, id("a"));
  DeclP b = box("b", unfair({{tuple({id("x"), id("y")}), tuple({id("y"), id("x")})}},
                            {{"E", id("e"), tuple({id("e"), id("e")})}}, {inner, k}));
  AModule m = d_module({"m", {b, f}});
  const UnfairB& body = std::get<UnfairB>(*std::get<BoxD>(m.decls[0]->v).body);
  // Left sides are never annotated.
  EXPECT_EQ(dest(body.rules[0].first), -1);
  EXPECT_EQ(dest(parts(body.rules[0].first)[0]), -1);
  EXPECT_EQ(dest(parts(body.rules[0].second)[1]), 1);
  EXPECT_EQ(dest(parts(std::get<2>(body.handlers[0]))[1]), 1);
  // The pass also enters boxes declared inside a box.
  EXPECT_EQ(dest(std::get<UnfairB>(*std::get<BoxD>(body.decls[0]->v).body).rules[0].second), 0);
  // Constants and functions come back as the same node, not as a copy.
  EXPECT_TRUE(body.decls[1].same(k));
  EXPECT_TRUE(m.decls[1].same(f));
  DeclP semi = mkDecl(BoxD{"s", {}, {}, {}, RFairB{}, Annots()});
  EXPECT_EQ(orvotest::fatalText([&] { d_decl(semi); }), "PANIC: d_body: unexpected box body RFairB");
}

}  // namespace

}  // namespace destinations_test
