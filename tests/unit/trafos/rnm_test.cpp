/*
 * Checks that rnm, started from an empty scope, gives back a tree equal to its input, which places
 * it descends into, and which node kinds it refuses. A tail call serves as the probe: rnm stops at
 * one it visits, so a stop proves the place was reached and "no error" proves it was passed over.
 * patternVars is checked through its result and through the trace written for the clauses of a
 * function.
 */
#include "normal_form/rnm.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "tree_builder.h"

namespace rnm_test {

using orvotest::fatalText;
namespace tree = orvotest::tree;
using namespace tree;

namespace {

ExpP tailCall() { return apTC("f", 0, 0, {num(1)}); }

TEST(Rnm, GivesItsInputBack) {
  // The tail call inside box b does not stop the pass; the same call in the body of f or g would.
  AbsSyn::AModule m{
      "m",
      {mfun("f", {{{id("x"), constr("C", {id("y")})}, ap("+", {id("x"), id("y")})}, {{id("z")}, id("z")}}),
       fun("g", {id("v")}, caseE(id("a"), {{id("b"), let({fun0("c", id("b"))}, id("c"))}})),
       box("b", unfair({{id("x"), tailCall()}}, {}, {fun0("d", fn({{{id("p")}, id("p")}}))})),
       constant("k", tuple({num(1), within(num(2), num(3))})), funType("f", intT()), wire("b", {stream("s")})}};
  EXPECT_EQ(Trafos::rnm(Trafos::Scope(), m), m);
  EXPECT_EQ(Trafos::rnm(Trafos::Scope(), AbsSyn::AModule{"empty", {}}), (AbsSyn::AModule{"empty", {}}));
}

TEST(Rnm, TailCallsInVisitedPlacesStop) {
  const std::string stop = "PANIC: rnm: unexpected expression of kind 43";
  for (const DeclP& d :
       {fun("g", {}, ap("h", {tailCall()})), mfun("g", {{{tailCall()}, num(1)}}),
        exprD(caseE(id("a"), {{id("b"), tailCall()}})), fun0("g", let({fun0("c", tailCall())}, num(1)))})
    EXPECT_EQ(fatalText([&] { Trafos::rnm(Trafos::Scope(), d); }), stop);
  // A box's rules and vector constants are not visited.
  for (const DeclP& d :
       {box("b", unfair({{id("x"), tailCall()}})), exprD(AbsSyn::mkExp(AbsSyn::EVectorE{0, {tailCall()}}))})
    EXPECT_EQ(fatalText([&] { Trafos::rnm(Trafos::Scope(), d); }), "no error");
}

TEST(Rnm, KindsWithoutRenaming) {
  EXPECT_EQ(fatalText([] {
              Trafos::rnm(Trafos::Scope(), AbsSyn::Match{id("x"), id("y")});
            }),
            "PANIC: rnm not implemented for match pair");
  EXPECT_EQ(fatalText([] {
              Trafos::rnm(Trafos::Scope(), AbsSyn::Handler{"E", id("x"), id("y")});
            }),
            "PANIC: rnm not implemented for handler");
  EXPECT_EQ(fatalText([] { Trafos::rnm(Trafos::Scope(), intT()); }), "PANIC: rnm not implemented for AbsSyn.Type");
}

TEST(Rnm, PatternVarsAndTraces) {
  // Variables are numbered from left to right, through constructor arguments too: x gets 1, y gets
  // 2 and the second x gets 3. The key is the name with its number, so a repeated name keeps both
  // entries, and they come out ordered by name and then number.
  Trafos::Scope vars = Trafos::patternVars({id("x"), constr("C", {id("y"), id("x")})});
  std::vector<std::pair<std::string, int64_t>> got;
  vars.forEach([&](const auto& v, std::monostate) { got.push_back(v); });
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int64_t>>{{"x", 1}, {"x", 3}, {"y", 2}}));
  tcterms::expectTrace(
      [] {
        // Numbering starts again in each clause, so z is 1 in the third one. A clause with only a
        // literal pattern still writes its line, with an empty list, and the w bound by the inner
        // function adds none.
        Trafos::rnm(Trafos::Scope(), mfun("f", {{{id("x"), constr("C", {id("y")})}, num(0)},
                                                {{num(1)}, num(1)},
                                                {{id("z")}, fn({{{id("w")}, id("w")}})}}));
      },
      "&&## rnm: extracted these vars in MFunD for f in pattern : x<<Nothing>> C y<<Nothing>><<Nothing>>: "
      "fromList [(\"x\",1),(\"y\",2)]\n"
      "&&## rnm: extracted these vars in MFunD for f in pattern : 1<<Nothing>>: fromList []\n"
      "&&## rnm: extracted these vars in MFunD for f in pattern : z<<Nothing>>: fromList [(\"z\",1)]\n");
}

}  // namespace

}  // namespace rnm_test
