/*
 * Checks which names of a program count as live and how declarations that nothing live refers to
 * disappear. The scan is tested alone first, by the names it collects and the forms it refuses.
 * Then liveNamesStep is tested, which repeats scan and removal until a round changes nothing, by
 * the declarations that remain, its trace and its running time.
 */
#include "normal_form/live_names.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "cpu_time.h"
#include "fatal_text.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "tree_builder.h"

namespace live_names_test {

using namespace orvotest::tree;
using Trafos::liveNamesStep;

namespace {

std::vector<std::string> live(Decls ds) {
  AModule p{"m", std::move(ds)};
  auto found = TraMonad::runState(TraMonad::PairState<std::string>{}, [&](Trafos::LiveM& m) { Trafos::scanit2(m, p); });
  // The final state is itself a pair, and the live names are its second half.
  return found.second.second.toVector();
}

std::vector<std::string> names(const AModule& p) {
  std::vector<std::string> out;
  // A wire is shown as "wire" and not by its name, so that wire("b") and the box b stay distinct
  // in the expected lists.
  for (const DeclP& d : p.decls) out.push_back(is<WireD>(d) ? "wire" : nameofD(d));
  return out;
}

using Names = std::vector<std::string>;

TEST(LiveNames, ReferenceRuleAndWhatIsScanned) {
  struct Case {
    const char* what;
    Decls decls;
    Names live;
  };
  // The lists run from the last name found to the first. In the second row the box yields p and g,
  // then the definition of g yields its parameter x and the call of h, so the result is h, x, g,
  // p.
  for (const Case& c : std::vector<Case>{
           {"a self-call inside its own definition does not count", {fun("f", {id("x")}, ap("f", {id("x")}))}, {"x"}},
           {"a box rule counts, with no current name",
            {box("b", unfair({{id("p"), ap("g", {id("x")})}})), fun("g", {id("x")}, ap("h", {}))},
            {"h", "x", "g", "p"}},
           {"patterns of box rules and clauses are scanned",
            {box("b", unfair({{constr("K", {id("k")}), num(1)}})), mfun("f", {{{ap("q", {})}, apTC("r", 0, 0, {})}})},
            {"r", "q", "k"}},
           {"case and function patterns are not",
            {fun0("v", caseE(id("s"), {{id("pat"), id("res")}})), fun0("w", fn({{{id("fp")}, id("fb")}}))},
            {"fb", "res", "s"}},
           {"a name used as a value counts", {fun("f", {}, id("limit"))}, {"limit"}},
           {"both parts of a trace count", {fun("f", {}, trace(id("a"), id("b")))}, {"b", "a"}},
           {"a wire always counts", {wire("w")}, {"w"}},
           {"after a local definition the current name is none",
            {fun("f", {}, let({fun("y", {}, num(1))}, ap("f", {})))},
            {"f"}},
       })
    EXPECT_EQ(live(c.decls), c.live) << c.what;
}

TEST(LiveNames, RefusedForms) {
  EXPECT_EQ(orvotest::fatalText([] { live({fun("f", {}, mkExp(EVectorE{0, {}}))}); }), "PANIC: scanit2: hit EVectorE");
  EXPECT_EQ(orvotest::fatalText([] { live({boxTemplate("t", unfair({}))}); }), "scanit2 (BoxD id ins outs ids body a)");
}

TEST(LiveNamesStep, DropsTheDeadRoundAfterRound) {
  // limit is used by f as a value; f by the box; g only by itself; h only by
  // the dead k, which goes first.
  Decls ds = {constant("limit", num(10)),
              funType("f", intT()),
              fun("f", {}, id("limit")),
              funType("g", intT()),
              fun("g", {id("x")}, ap("g", {id("x")})),
              fun("k", {}, ap("h", {})),
              fun("h", {}, num(1)),
              mkDecl(NoDecl{}),
              box("b", unfair({{id("p"), ap("f", {})}})),
              wire("b")};
  // Round one drops k and also g, which has no user but itself. h still counts there because k
  // calls it, and goes in round two. Round three finds the same names as round two and ends the
  // loop.
  AModule out = liveNamesStep(AModule{"m", ds});
  EXPECT_EQ(out.name, "m");
  // f stands twice because its type declaration stays with its definition. Both declarations of g
  // are gone, and so is the NoDecl.
  EXPECT_EQ(names(out), (Names{"limit", "f", "f", "b", "wire"}));
  // The trace of each round, with the debug switch on for good: in a child.
  EXPECT_EXIT(
      {
        orvo::setDebugSwitch();
        std::ostringstream written;
        std::cerr.rdbuf(written.rdbuf());
        liveNamesStep(AModule{"m", ds});
        const bool traced = written.str() ==
                            ".... LIVE names = [\"b\",\"f\",\"p\",\"h\",\"x\",\"limit\"]\n"
                            ".... LIVE names = [\"b\",\"f\",\"p\",\"limit\"]\n"
                            ".... LIVE names = [\"b\",\"f\",\"p\",\"limit\"]\n";
        std::exit(traced ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LiveNamesStep, ALongChainOfDeadFunctionsIsQuick) {
  // f0 is used by nothing, f1 only by f0, and so on: one round each.
  Decls ds;
  const int n = 1000;
  // The last link calls f1000, which nothing declares, so the step must cope with a live name that
  // has no declaration.
  for (int i = 0; i < n; ++i) ds.push_back(fun("f" + std::to_string(i), {}, ap("f" + std::to_string(i + 1), {})));
  ds.push_back(fun("kept", {}, num(1)));
  // The box is what keeps the function kept alive; otherwise it would go like the chain.
  ds.push_back(box("b", unfair({{id("p"), ap("kept", {})}})));
  // Started after the program is built, so the limit covers the step alone.
  orvotest::CpuTimer timer;
  AModule out = liveNamesStep(AModule{"m", ds});
  EXPECT_LT(timer.seconds(), 30.0);
  EXPECT_EQ(names(out), (Names{"kept", "b"}));
}

}  // namespace

}  // namespace live_names_test
