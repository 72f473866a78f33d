/*
 * Checks how the language level of types, expressions and whole modules is computed. clt rates a
 * type and expLevel an expression, both looking names up in a LevelEnv, and expLevel also in a
 * table of arities. moduleLevel takes the declarations in dependency order, yields the greatest
 * level among them and, given a stream, writes a line for each measured function, constant and
 * box. An expression form that has no level stops the run with a fatal text. Most tests are tables
 * of cases with the expected level beside each input.
 */
#include "checks/levels.h"

#include <gtest/gtest.h>

#include <sstream>

#include "checks/module_level.h"
#include "checks_trees.h"
#include "printer/show_annot.h"

namespace levels_test {

using namespace orvotest::tree;
using orvotest::fatalText;
using L = AbsSyn::OrvoLevel;

namespace {

TEST(Levels, SourceTypes) {
  TypeP a = intT(), b = intT();
  // Only U is known to this environment. Unknown is not, and gets FSMOrvo even though its argument
  // alone is HWOrvo.
  LevelEnv env = LevelEnv().with("U", L::PROrvo);
  // Size matters for integers: size 1 is HWOrvo, size 32 FSMOrvo. A function type that returns a
  // function is HOOrvo, while one that merely takes a plain function stays FSMOrvo. If the
  // function it takes is itself HOOrvo, so is the whole type.
  struct Case {
    TypeP t;
    L level;
  } cases[] = {
      {intT(1), L::HWOrvo},
      {natT(1), L::HWOrvo},
      {mkType(WordT{1}), L::HWOrvo},
      {intT(32), L::FSMOrvo},
      {mkType(BoolT{}), L::HWOrvo},
      {mkType(CharT{}), L::FSMOrvo},
      {mkType(FloatT{32}), L::FSMOrvo},
      {mkType(StringT{}), L::FSMOrvo},
      {varT("a"), L::HWOrvo},
      {listT(mkType(BoolT{})), L::PROrvo},
      {funT(a, b), L::FSMOrvo},
      {funT(a, funT(a, b)), L::HOOrvo},
      {funT(funT(a, b), b), L::FSMOrvo},
      {funT(funT(a, funT(a, b)), b), L::HOOrvo},
      {con("Unknown", {mkType(BoolT{})}), L::FSMOrvo},
      {con("U"), L::PROrvo},
      {tupleT({}), L::HWOrvo},
      {vecT(8, intT(1)), L::HWOrvo},
  };
  for (const Case& c : cases) EXPECT_EQ(clt(env, c.t), c.level) << ShowAnnot::show(c.t);
  // rfind with start 0 yields 0 only if the text begins with the prefix, so the rest of the
  // message is left open.
  EXPECT_EQ(fatalText([] { clt(LevelEnv(), mkType(MacroVectorT{num(2), intT()})); }).rfind("PANIC: clt: ", 0), 0u);
}

TEST(Levels, Expressions) {
  // f2 counts as fully applied with exactly two arguments. With none, one or three it is HOOrvo,
  // whatever level the environment gives it.
  Arities arities = {{"f2", 2}};
  LevelEnv env = LevelEnv().with("g", L::FSMOrvo).with("f2", L::FSMOrvo);
  ExpP a = id("a"), b = id("b");
  ExpP t = boolE(true);
  // An expression usually takes the greatest level of its parts, but some forms differ. A
  // conditional is FSMOrvo even when its three parts are HWOrvo, and the time limit of a within
  // does not count, though a time alone is FSMOrvo. An unknown name is HWOrvo by itself and HOOrvo
  // once applied to an argument. In a case the patterns count too: the 5 alone makes the last row
  // FSMOrvo.
  struct Case {
    ExpP e;
    L level;
  } cases[] = {
      {num(0), L::HWOrvo},
      {nat(1), L::HWOrvo},
      {num(2), L::FSMOrvo},
      {mkExp(CharE{'c'}), L::FSMOrvo},
      {mkExp(FloatE{1.5f}), L::FSMOrvo},
      {str("s"), L::FSMOrvo},
      {mkExp(TimeE{{5, "ms"}}), L::FSMOrvo},
      {mkExp(SpaceE{Amount{1, "B"}, Amount{2, "B"}}), L::FSMOrvo},
      {tuple({}), L::HWOrvo},
      {ifE(t, t, t), L::FSMOrvo},
      {raise("E", t), L::FSMOrvo},
      {ap("++", {t, t}), L::HWOrvo},
      // Not two operands: the general rule, "++" being unknown here.
      {ap("++", {t}), L::HOOrvo},
      {ap("f2", {a}), L::HOOrvo},
      {ap("f2", {a, b, t}), L::HOOrvo},
      {ap("f2", {a, b}), L::FSMOrvo},
      {id("f2"), L::HOOrvo},
      {a, L::HWOrvo},
      {ap("a", {t}), L::HOOrvo},
      {ap("g", {num(7)}), L::FSMOrvo},
      {within(t, mkExp(TimeE{{5, "ms"}})), L::HWOrvo},
      {asE("p", num(9)), L::FSMOrvo},
      {typed(t, listT(intT())), L::PROrvo},
      // Local definitions: a function is FullOrvo, a value has its
      // expression's level, also where the body names it.
      {let({fun("h", {id("x")}, id("x"))}, t), L::FullOrvo},
      {let({mfun("h", {{{id("x")}, id("x")}})}, t), L::FullOrvo},
      {let({fun0("c", mkExp(CharE{'c'}))}, id("c")), L::FSMOrvo},
      {let({fun0("u", t)}, ap("u", {})), L::HWOrvo},
      {caseE(a, {{num(5), t}}), L::FSMOrvo},
  };
  for (const Case& c : cases) EXPECT_EQ(expLevel(arities, env, c.e), c.level) << ShowAnnot::ashow(c.e);
  // Two components have no level; the message must name the first of them, tc.
  ExpP tc = apTC("f", 0, 0, {}), bad = tuple({t, tc, mkExp(InStreamE{"s"})});
  EXPECT_EQ(fatalText([&] { expLevel(arities, env, bad); }), "Cannot determine level of: " + ShowAnnot::ashow(tc));
}

struct Measured {
  L level;
  std::string report;
};
// Passes a stream, so the result holds the level together with the lines written on the way to it.
Measured measure(const Decls& ds) {
  std::ostringstream report;
  L level = moduleLevel({"m", ds}, &report);
  return {level, report.str()};
}

TEST(ModuleLevel, Declarations) {
  ExpP t = boolE(true);
  // Bool ports are HWOrvo, so in the cases below they never raise a box's level, and a higher one
  // must come from its rules.
  std::vector<PortGroup> bools = {{{"i"}, mkType(BoolT{})}};
  DeclP hw = box("b", unfair({{id("v"), id("v")}, {wild(), t}, {noMatch(), noMatch()}}), bools, bools);
  // The 5 in the pattern is all that lifts this box to FSMOrvo, so left sides are measured as
  // well.
  DeclP pair = box("p", unfair({{tuple({num(5), id("x")}), id("x")}}), bools, bools);
  // Calling itself makes a function PROrvo; a constant defined by itself, as c below, is FullOrvo.
  DeclP self = mfun("f", {{{id("n")}, ap("f", {id("n")})}});
  // The union is PROrvo because Cons contains List again.
  DeclP list = unionD("List", {}, {{"Nil", {}}, {"Cons", {intT(1), con("List")}}});
  // A function is at least FSMOrvo, even one that just returns its parameter. Box n, which has a
  // local constant, and box s, whose body is RFairB, add neither a level nor a line: the module
  // stays HWOrvo despite the 7 in n.
  struct Case {
    Decls ds;
    L level;
    // Unions, expressions, streams and wires can raise the module's level but get no line here, so
    // an empty report does not mean HWOrvo.
    std::string report;
  } cases[] = {
      {{}, L::HWOrvo, ""},
      {{hw}, L::HWOrvo, "Level of box b is HWOrvo\n"},
      {{pair}, L::FSMOrvo, "Level of box p is FSMOrvo\n"},
      {{mfun("id", {{{id("x")}, id("x")}})}, L::FSMOrvo, "Level of function id is FSMOrvo\n"},
      {{self}, L::PROrvo, "Level of function f is PROrvo\n"},
      {{constant("c", ap("c", {}))}, L::FullOrvo, "Level of constant c is FullOrvo\n"},
      {{list}, L::PROrvo, ""},
      // A constructor takes its union's level; "+" is a builtin.
      {{list, exprD(ap("Cons", {num(1), ap("Nil", {})}))}, L::PROrvo, ""},
      {{exprD(ap("+", {num(1), num(0)}))}, L::FSMOrvo, ""},
      {{box("n", unfair({{id("v"), num(7)}}, {}, {constant("k", num(1))}), bools, bools),
        mkDecl(BoxD{"s", {}, {}, {}, RFairB{}, Annots()})},
       L::HWOrvo,
       ""},
      // One line of each kind, in dependency order.
      {{hw, constant("k", num(3)), self, streamD("s"), wire("b")},
       L::PROrvo,
       "Level of constant k is FSMOrvo\nLevel of function f is PROrvo\nLevel of box b is HWOrvo\n"},
      {{box("u", unfair({{id("v"), ap("g", {id("v")})}}), bools, bools), mfun("g", {{{id("x")}, id("x")}})},
       L::FSMOrvo,
       "Level of function g is FSMOrvo\nLevel of box u is FSMOrvo\n"},
      // A parameterless definition is measured like a constant.
      {{fun0("xs", ap(":", {num(1), ap("[]", {})})), box("u", unfair({{id("v"), id("xs")}}), bools, bools)},
       L::HOOrvo,
       "Level of constant xs is HOOrvo\nLevel of box u is HOOrvo\n"},
      // Definitions that need each other end, at PROrvo.
      {{mfun("g", {{{id("n")}, ap("h", {id("n")})}}), mfun("h", {{{id("n")}, ap("g", {id("n")})}})},
       L::PROrvo,
       "Level of function g is PROrvo\nLevel of function h is PROrvo\n"},
      // A cycle entered at h: g's entry sees h as PROrvo, g measured again
      // sees h's FullOrvo; the greatest level is the same either way.
      {{mfun("h", {{{id("n")}, let({fun("k", {id("x")}, id("x"))}, ap("g", {id("n")}))}}),
        mfun("g", {{{id("n")}, ap("h", {id("n")})}})},
       L::FullOrvo,
       "Level of function g is FullOrvo\nLevel of function h is FullOrvo\n"},
      // A box without ports.
      {{box("e", unfair({{noMatch(), noMatch()}}))}, L::HWOrvo, "Level of box e is HWOrvo\n"},
  };
  for (const Case& c : cases) {
    Measured m = measure(c.ds);
    // The expected report is printed on failure to show which row broke.
    EXPECT_EQ(m.level, c.level) << c.report;
    EXPECT_EQ(m.report, c.report);
    // Without a report, the same level.
    EXPECT_EQ(moduleLevel({"m", c.ds}, nullptr), c.level) << c.report;
  }
}

TEST(ModuleLevel, StopAfterTheLinesOfEarlierDeclarations) {
  std::ostringstream report;
  ExpP tc = apTC("f", 0, 0, {});
  // k is measured before the expression that stops the run. Its line must already be in the stream
  // by then, so lines are written as levels are found and not gathered for the end.
  Decls ds = {constant("k", num(3)), exprD(tc)};
  EXPECT_EQ(fatalText([&] { moduleLevel({"m", ds}, &report); }), "Cannot determine level of: " + ShowAnnot::ashow(tc));
  EXPECT_EQ(report.str(), "Level of constant k is FSMOrvo\n");
}

TEST(ModuleLevel, TheFirstFormWithoutALevelInDependencyOrderIsNamed) {
  // b comes before a, which calls it, so b's form is the one named, with a
  // report or without.
  ExpP first = mkExp(InStreamE{"s"}), later = apTC("f", 0, 0, {});
  // a also holds a form without a level, after its call of b. Measuring in the order written would
  // stop at that one instead of at b's.
  Decls ds = {mfun("a", {{{id("n")}, tuple({ap("b", {id("n")}), later})}}), mfun("b", {{{id("n")}, first}})};
  std::ostringstream report;
  // The casts give both list elements the type std::ostream*; a bare nullptr beside &report would
  // leave the list without a common type.
  for (std::ostream* r : {static_cast<std::ostream*>(nullptr), static_cast<std::ostream*>(&report)})
    EXPECT_EQ(fatalText([&] { moduleLevel({"m", ds}, r); }), "Cannot determine level of: " + ShowAnnot::ashow(first));
}

}  // namespace

}  // namespace levels_test
