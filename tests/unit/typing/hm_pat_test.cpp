/*
 * Runs the pattern checker on small patterns over the environments of program.h and compares
 * printed results. checkPattern yields an outcome text and the final state; the table test appends
 * the counter and substitution to a successful outcome and reads the bindings back through
 * bindingsOf. Other tests cover vector sizes, instantiating a named entry, and the trace. Expected
 * texts name the fresh variables, so a change in the order of taking them shows up even where the
 * types agree up to renaming.
 */
#include "typing/hm_pat.h"

#include <gtest/gtest.h>

#include "program.h"
#include "syntax/state.h"
#include "typing/unify.h"

namespace hm_pat_test {

using namespace tcprogram;

namespace {

// Fills the place after "roundabout" where other errors carry a location; its leading space makes
// two spaces there.
const std::string mismatch = " mismatching constructor names or arg-list lengths";

// hm_pat of p against the expected type; shows "ok", the fresh-name counter,
// the substitution and the named variables' schemes afterwards.
struct PatCase {
  const char* what;
  ExpP pattern;
  Ty expected;
  std::string outcome;
  std::string bindings;  // "x:type" for each name in the type environment after the run
  std::vector<std::string> names;
};

// Prints the stored types without applying the substitution, so the vector row shows x:t0 although
// t0:=int. A name without an entry prints as "-". "(global)" marks a name still in the global
// environment; a pattern variable f loses that mark because binding it removes the global entry.
std::string bindingsOf(const TcState& s, const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    const TypeScheme* scheme = s.typeEnv.find(n);
    out += (out.empty() ? "" : " ") + n + ":" + (scheme ? tyText(scheme->type) : "-") +
           (s.globalEnv.find(n) ? "(global)" : "");
  }
  return out;
}

Checked checkPattern(const ExpP& p, const Ty& expected) {
  return runOnProgram(
      [&](TcM& m) {
        hm_pat(m, p, expected);
        return 0;
      },
      [](int) { return std::string("ok"); });
}

using HmPat = TcTest;

TEST_F(HmPat, Forms) {
  ExpP time = ex(TimeE{{5, "ms"}});
  // Pair quantifies two variables, so its row ends at counter 2 with a:=(P t0 t1). A tuple takes
  // one variable per component and is unified with the expected type before its components are
  // visited, hence p and r stay unbound when that fails. A vector takes one variable for all its
  // elements, and the literal 7 binds it to int.
  const PatCase cases[] = {
      {"a variable is bound as given and takes no fresh name", id("x"), var("a"), "ok counter 0 ", "x:a", {"x"}},
      {"a variable shadows a global function", id("f"), var("a"), "ok counter 0 ", "f:a", {"f"}},
      {"the empty list through #[]", ap("[]", {}), var("a"), "ok counter 7 a:=[t0]", "", {}},
      {"x : xs through #:",
       ap(":", {id("x"), id("xs")}),
       var("a"),
       "ok counter 7 a:=[t0]",
       "x:t0 xs:[t0]",
       {"x", "xs"}},
      {"a bare constructor without arguments binds nothing",
       id("None"),
       var("a"),
       "ok counter 1 a:=(Opt t0)",
       "None:(Opt a)(global)",
       {"None"}},
      {"a bare constructor with arguments", id("Pair"), var("a"), "stop: partial app of constr \"Pair\"", "", {}},
      {"sub-patterns beyond the arguments are ignored",
       ap("Pair", {id("x"), id("y2"), id("z")}),
       var("a"),
       "ok counter 2 a:=(P t0 t1)",
       "x:t0 y2:t1 z:-",
       {"x", "y2", "z"}},
      {"arguments without sub-patterns stay free", ap("Some", {}), var("a"), "ok counter 1 a:=(Opt t0)", "", {}},
      {"a function applied in a pattern",
       ap("f", {id("x")}),
       var("a"),
       "error: tc (roundabout ): unknown identifier: #f",
       "x:-",
       {"x"}},
      {"a tuple against int fails before binding",
       ex(TupleE{{id("p"), id("r")}}),
       tInt,
       "error: tc (roundabout " + mismatch + "): can't unify: int with (t0,t1)",
       "p:- r:-",
       {"p", "r"}},
      {"the empty tuple", ex(TupleE{{}}), var("a"), "ok counter 0 a:=()", "", {}},
      {"a vector shares one element variable",
       ex(VectorE{{id("x"), num(7), id("z")}}),
       var("a"),
       "ok counter 1 a:=vector 3 of int t0:=int",
       "x:t0 z:t0",
       {"x", "z"}},
      {"an empty vector still takes its variable", ex(VectorE{{}}), var("a"), "ok counter 1 a:=vector 0 of t0", "", {}},
      {"an integer literal against a sized int", num(300), sized(TagKind::Tint, 8), "ok counter 0 ", "", {}},
      {"an integer literal against bool",
       num(1),
       tBool,
       "error: tc (roundabout " + mismatch + "): can't unify: bool with int",
       "",
       {}},
      {"literals of each kind",
       ex(TupleE{{ex(BoolE{true}), ex(CharE{'c'}), ex(FloatE{1.5f}), ex(NatE{1}), ex(WordE{2}), ex(StringE{"s"})}}),
       var("a"),
       "ok counter 6 a:=(bool,char,float,nat,word,string) t0:=bool t1:=char t2:=float t3:=nat t4:=word t5:=string",
       "",
       {}},
      {"the as-name is bound to the whole type first",
       ex(AsE{"w", ex(TupleE{{id("p"), id("r")}})}),
       tInt,
       "error: tc (roundabout " + mismatch + "): can't unify: int with (t0,t1)",
       "w:int p:-",
       {"w", "p"}},
      {"wildcards and friends bind nothing",
       ex(TupleE{{wild(), ex(NoMatchE{}), ex(ConsumeE{})}}),
       var("a"),
       "ok counter 3 a:=(t0,t1,t2)",
       "",
       {}},
      {"brackets are transparent", ex(BrackE{id("x")}), var("a"), "ok counter 0 ", "x:a", {"x"}},
      {"a time amount has no rule", time, var("a"), "stop: hm_patt: no case for " + ShowAnnot::ashow(time), "", {}},
  };
  for (const PatCase& c : cases) {
    Checked got = checkPattern(c.pattern, c.expected);
    std::string outcome = got.outcome;
    if (outcome == "ok") outcome += " counter " + std::to_string(got.state.counter) + " " + substText(got.state.subst);
    EXPECT_EQ(outcome, c.outcome) << c.what;
    // A stop leaves runOnProgram with an empty state, so there are no bindings to compare. A type
    // error keeps the state it was raised in, which is how the as-name row can expect w:int after
    // a failure.
    if (!got.outcome.starts_with("stop")) {
      EXPECT_EQ(bindingsOf(got.state, c.names), c.bindings) << c.what;
    }
  }
}

// The code that takes a vector apart reads as many elements as the
// pattern has: a pattern meets only a vector of its size, or of one still
// open.
TEST_F(HmPat, VectorPatternsMeetTheirOwnSize) {
  const ExpP three = ex(VectorE{{id("x"), id("z"), id("w")}});
  // A size mismatch ends in a fatal stop, not in a type error that the run would return.
  EXPECT_EQ(checkPattern(three, vec(4, tInt)).outcome,
            "stop: tc (roundabout ?:?): a vector of 3 elements where a vector of 4 is expected");
  // Against an open type the pattern's own size is used: a becomes a vector of 3.
  Checked open = checkPattern(three, var("a"));
  EXPECT_EQ(open.outcome, "ok");
  EXPECT_EQ(substText(open.state.subst), "a:=vector 3 of t0");
}

TEST_F(HmPat, InstantiateNames) {
  Checked got = runOnProgram(
      [](TcM& m) {
        hm_pat(m, id("x"), var("a"));
        unify(m, var("a"), tBool);
        // A monomorphic entry takes no fresh name and reads the current substitution.
        Ty x = hm_patt(m, "x");
        Ty pair = hm_patt(m, "Pair");  // two quantified variables, in list order
        Ty fn = hm_patt(m, "f");
        // The counter ends at 2 because only Pair took names, t0 and t1; x and f have no
        // quantified variables.
        return tyText(x) + " | " + tyText(pair) + " | " + tyText(fn) + " | " + std::to_string(tcGetCounter(m));
      },
      [](const std::string& s) { return s; });
  EXPECT_EQ(got.outcome, "bool | t0->t1->(P t0 t1) | int->int | 2");

  // The location is set outside the run and still appears in the error raised inside it.
  tcLocated("9:9");
  EXPECT_EQ(runOnProgram([](TcM& m) { return hm_patt(m, "nope"); }, tyText).outcome,
            "error: tc (roundabout 9:9): unknown identifier: nope");
}

TEST_F(HmPat, TraceLines) {
  expectTrace(
      [] {
        // The constructor is traced first, then its arguments from left to right. Only x adds a
        // binding line, as None is a constructor.
        checkPattern(ap(":", {id("x"), id("None")}), var("a"));
      },
      ".. tc_lookup for hm_pat on ApE \"#:\"\n"
      ".. tc_lookup for hm_pat on x\n"
      "..  adding binding for var \"x\" -> t0\n"
      ".. tc_lookup for hm_pat on None\n");
}

}  // namespace

}  // namespace hm_pat_test
