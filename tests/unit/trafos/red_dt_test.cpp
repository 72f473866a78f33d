/*
 * Runs Trafos::redDTExp and Trafos::redDTDecl on small hand-built syntax trees and compares the
 * annotated print of the result, or the text of the fatal stop, with a literal string. Tables of
 * cases go through reduced or reducedDecl, which share shownOrStop, against the type environments
 * env0 and declEnv. Where a form must come back untouched, the tests compare node pointers instead
 * of prints. Fresh names such as ?k_1 come from counters shared by the whole process: expectCases
 * resets them before each case, while the declaration table lets them run on, so there the order
 * of entries is part of the expected text.
 */
#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "translation/translate.h"
#include "tree_builder.h"

namespace red_dt_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;
using AbsSyn::mkExp;
using Typing::TEnv;

namespace {

// The annotation is input to the reduction, not decoration: an application, vector or tuple
// without one stops with a panic, as the "untyped" cases below show.
ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }
// A line of 0 means no position at all, and the column is then ignored: typedAt(intTy()) carries
// just the type, typedAt(intTy(), 3, 4) the type and position 3:4.
AbsSyn::Annots typedAt(TypeP t, int64_t line = 0, int64_t column = 0) {
  return AbsSyn::setAType(line ? tree::at(line, column) : AbsSyn::Annots(), t);
}

// The reduced form of list(intTy()). The two print differently, (?list1int int) against [int], and
// the expected strings rely on that to tell a reduced annotation from one left alone.
TypeP listInt() { return data("?list1int", {intTy()}); }

// The constant limit, the global function g, and typed names.
TEnv env0() {
  // The first field of an entry holds names whose meaning depends on the key: the constants or
  // globals themselves, the type variable a that makes p polymorphic, or the constructors of
  // ?list1int. The constant limit has no entry of its own and is known just by its place in
  // CONSTANTS. xs has the reduced list type and ys the unreduced one, which matters to the list
  // cell cases. The names y, c, t and w must stay unbound here, since cases below use them as
  // names the environment does not know.
  return TEnv()
      .insert("CONSTANTS", {{mkIdName("limit")}, arrow(data("?uunit"), intTy())})
      .insert("GLOBALS", {{mkIdName("g")}, intTy()})
      .insert("x", {{}, intTy()})
      .insert("n", {{}, natTy()})
      .insert("xs", {{}, listInt()})
      .insert("ys", {{}, list(intTy())})
      .insert("v", {{}, vec(3, intTy())})
      .insert("p", {{mkIdName("a")}, var("a")})
      .insert("g", {{}, arrow(intTy(), intTy())})
      .insert("h_fun", {{}, arrow(intTy(), intTy())})
      .insert("k", {{}, arrow(intTy(), intTy())})
      .insert("?list1int", {{mkIdName("?N1int"), mkIdName("?C1int")}, listInt()})
      .insert("?N1int", {{}, listInt()})
      .insert("?C1int", {{}, arrow(intTy(), arrow(listInt(), listInt()))});
}

// The result shown with its annotations, or the text of the stop.
template <class F>
std::string shownOrStop(F&& f) {
  std::string out;
  // The print is made inside the guarded call too, so a stop while showing the result is caught
  // like one in the reduction itself.
  std::string error = fatalText([&] { out = ShowAnnot::ashow(f()); });
  // The text "no error" is the mark of a normal return; otherwise out was never assigned and the
  // stop's own text is the result. One expected string can thus describe either ending.
  return error == "no error" ? out : error;
}

std::string reduced(const TEnv& env, const ExpP& e) {
  return shownOrStop([&] { return Trafos::redDTExp(env, e); });
}

// One row of a table. The field what labels a failure, and out is either the annotated print or
// the full text of a panic.
struct Case {
  std::string what;
  ExpP in;
  std::string out;
};

void expectCases(const TEnv& env, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Without the reset a fresh name would depend on how many constants earlier cases had called.
    // With it the first call in each case is ?k_1, and a second one in the same case is ?k_2, as
    // in "two constants, two names".
    orvo::resetFreshNameCountersForTests();
    EXPECT_EQ(reduced(env, c.in), c.out) << c.what;
  }
}

// A new node on each call, with the same type that env0 gives x. Reducing it changes nothing,
// which makes it the neutral child in the tests of rebuilt forms.
ExpP x() { return typed(tree::id("x"), intTy()); }
// Left without a type on purpose: the call that replaces it then shows <<Nothing>> on both the
// application and the glet around it.
ExpP limit() { return tree::id("limit"); }

TEST(RedDTExp, Dispatch) {
  TEnv env = env0();
  // What an untyped reference to the constant turns into: a fresh name bound to ?T0, then limit
  // applied to that name. A limit typed int yields the same shape with <<Just int>> in both
  // places, so those cases spell the string out.
  std::string limitCall = "glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Nothing>><<Nothing>>";
  // One row for each kind of expression, most with a constant inside to show that the reduction
  // reaches the children. In the vector row the three elements are bound in order to ?z_1, ?z_2
  // and ?z_3 but passed to ?V3_1int in reverse, ?z_3 first. The coercion of x from int to float
  // becomes a call of intTofloat, and an explicit type around an expression disappears. The last
  // four rows hold forms that the reduction refuses with a panic.
  expectCases(
      env,
      {
          {"ApE", typed(tree::ap("k", {limit()}), intTy()), "(k " + limitCall + ")<<Just int>>"},
          {"TupleE", typed(tree::tuple({x(), typed(tree::id("n"), natTy())}), tuple({intTy(), natTy()})),
           "?T2intnat x<<Just int>> n<<Just nat>><<Just (?tuple2intnat int nat)>>"},
          {"VectorE", mkExp(AbsSyn::VectorE{{x(), x(), x()}}, typedAt(vec(3, intTy()))),
           "glet ?z_1 = x<<Just int>>;?z_2 = x<<Just int>>;?z_3 = x<<Just int>> in ?V3_1int ?z_3<<Just int>> "
           "?z_2<<Just int>> ?z_1<<Just int>><<Just ?vector3_1int>><<Just ?vector3_1int>>"},
          {"BrackE", tree::brack(limit()), "(" + limitCall + ")<<Nothing>><<Rax5: Nothing>>"},
          {"CoerceE", mkExp(AbsSyn::CoerceE{x(), tree::mkType(AbsSyn::FloatT{0})}),
           "(intTofloat x<<Just int>>)<<Just float>>"},
          {"TypeE", tree::typed(limit(), tree::intT(), tree::at(1, 2)), limitCall},
          {"IdE of a constant", typed(limit(), intTy()),
           "glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>>"},
          {"IdE", x(), "x<<Just int>>"},
          {"IfE", mkExp(AbsSyn::IfE{tree::id("c"), x(), typed(limit(), intTy())}, typedAt(intTy())),
           "if c<<Nothing>> then x<<Just int>> else glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just "
           "int>><<Just int>>"},
          {"CaseE", tree::caseE(x(), {{tree::num(1), limit()}}, typedAt(intTy())),
           "case x<<Just int>> of\n1<<Just int>> -> " + limitCall + "\n<<Just int>>"},
          {"LetE", tree::let({tree::fun0("y", typed(limit(), intTy()))}, typed(tree::id("y"), intTy())),
           "let y = glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>> in y<<Just int>><<Nothing>>"},
          {"GLetE", tree::glet({tree::fun0("y", typed(limit(), intTy()))}, typed(tree::id("y"), intTy())),
           "glet y = glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>> in y<<Just int>><<Nothing>>"},
          {"ApETC", tree::apTC("k", 1, 2, {limit()}, typedAt(intTy())), "(@TC@ k 1 2 " + limitCall + ")<<Just int>>"},
          {"ConstrE", tree::constr("Just", {limit()}), "Just " + limitCall + "<<Nothing>>"},
          {"EVectorE", mkExp(AbsSyn::EVectorE{0, {x()}}),
           "PANIC: redDT: unexpected expression: <<x >> ' (37) noone expects the Spanish Inquisition!"},
          {"ETupleE", mkExp(AbsSyn::ETupleE{{x()}}),
           "PANIC: redDT: unexpected expression: (x ) ' (38) noone expects the Spanish Inquisition!"},
          {"EListE", tree::elist({x()}),
           "PANIC: redDT: unexpected expression: [x<<Just int>>]<<Nothing>>' (39) noone expects the Spanish "
           "Inquisition!"},
          {"EConstrE", mkExp(AbsSyn::EConstrE{"Just", {x()}}),
           "PANIC: redDT: unexpected expression: Just x  ' (41) noone expects the Spanish Inquisition!"},
      });
}

// glet ?k_n = ?T0 in limit ?k_n: the constant limit called.
ExpP limitCall(int n) {
  // The number has to match the fresh name counter at the time of the reduction, so the caller
  // resets the counter and then passes 1. The tree carries no annotations because it is compared
  // with the result for an untyped limit.
  std::string k = "?k_" + std::to_string(n);
  return tree::glet({tree::fun0(k, tree::constr("?T0", {}))}, tree::ap("limit", {tree::id(k)}));
}

// The forms rebuilt field by field reduce exactly their expression fields,
// and give back the very node when nothing changes.
TEST(RedDTExp, RebuiltForms) {
  TEnv env = env0();
  using Make = ExpP (*)(ExpP);
  struct Rebuilt {
    std::string what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It is called
    // with different children to build the input, the expected tree and the unchanged tree in the
    // same shape.
    Make make;
  };
  // Forms with two expressions have a row for each position, with x() in the other one. A field
  // that was skipped would keep its bare limit, and one swapped with its neighbour would put the
  // call in the wrong place; either fails the comparison.
  for (const Rebuilt& r : std::vector<Rebuilt>{
           {"BrackE", [](ExpP c) { return tree::brack(c); }},
           {"RaiseE", [](ExpP c) { return tree::raise("E", c); }},
           {"ProfileE", [](ExpP c) { return tree::profile(c); }},
           {"TraceE first", [](ExpP c) { return tree::trace(c, x()); }},
           {"TraceE second", [](ExpP c) { return tree::trace(x(), c); }},
           {"VerifyE", [](ExpP c) { return tree::verify(c); }},
           {"WithinE first", [](ExpP c) { return tree::within(c, x(), "E"); }},
           {"WithinE second", [](ExpP c) { return tree::within(x(), c, "E"); }},
           {"MacroE", [](ExpP c) { return tree::macroE(c); }},
           {"FnE pattern",
            [](ExpP c) {
              // The constant stands among the patterns here, not in the body: patterns of a
              // function expression are reduced as well.
              return tree::fn({{{x(), c}, x()}});
            }},
           {"FnE body",
            [](ExpP c) {
              return tree::fn({{{x()}, c}});
            }},
       }) {
    // Each round calls the constant once, so the expected name is ?k_1 every time.
    orvo::resetFreshNameCountersForTests();
    ExpP in = r.make(limit());
    ExpP out = Trafos::redDTExp(env, in);
    // Compares whole trees by value: the result must be the same form with limit replaced by its
    // call and nothing else altered.
    EXPECT_EQ(*out, *r.make(limitCall(1))) << r.what;
    ExpP same = r.make(x());
    // Compares pointers, not values. An equal copy would fail: a form whose child reduces to
    // itself has to return the node it was given.
    EXPECT_EQ(Trafos::redDTExp(env, same).get(), same.get()) << r.what;
  }
}

// Returned as the very node, their annotations not reduced, a constant
// inside not called.
TEST(RedDTExp, UnchangedForms) {
  TEnv env = env0();
  // A type that reduction would rename to ?list1int wherever it touched the annotation, so getting
  // the same node back shows that the annotation was left alone.
  AbsSyn::Annots listTyped = typedAt(list(intTy()));
  for (const ExpP& e : std::vector<ExpP>{
           tree::asE("a", limit()),
           mkExp(AbsSyn::BoolE{true}, listTyped),
           mkExp(AbsSyn::CharE{U'c'}),
           mkExp(AbsSyn::FloatE{1.5}),
           mkExp(AbsSyn::IntE{3}, listTyped),
           tree::nat(4),
           mkExp(AbsSyn::WordE{5}),
           mkExp(AbsSyn::StringE{"s"}),
           mkExp(AbsSyn::TimeE{{3, "ms"}}),
           mkExp(AbsSyn::SpaceE{AbsSyn::Amount{1, "B"}, AbsSyn::Amount{2, "B"}}),
           mkExp(AbsSyn::ConsumeE{}),
           mkExp(AbsSyn::NoMatchE{}),
           mkExp(AbsSyn::WildE{}, listTyped),
           mkExp(AbsSyn::MIdE{{"m", limit()}}),
           mkExp(AbsSyn::UndefE{}),
           mkExp(AbsSyn::InStreamE{"in"}),
           mkExp(AbsSyn::OutStreamE{std::string("out"), std::string("x")}),
       })
    EXPECT_EQ(Trafos::redDTExp(env, e).get(), e.get()) << AbsSyn::fromEnum(*e);
}

// The type is attached as given and need not agree with the environment. The cases use this to
// type names that env0 does not bind, and to give xs an unreduced list type.
ExpP typedId(const std::string& n, TypeP t) { return typed(tree::id(n), t); }
// A type in source syntax, as the target of a coercion needs it, in contrast to list(intTy()),
// which is a type for annotations.
AbsSyn::TypeP listOfInt() { return tree::listT(tree::intT()); }

// Applications, tuples, vectors, coercions, identifiers and conditionals.
TEST(RedDTExp, TypedForms) {
  TEnv env = env0();
  ExpP n = typedId("n", natTy());
  // A binding of the condition's name: reduced where the name is no
  // function, kept where it names one.
  auto branch = [](const std::string& cond) {
    // Only the bound right-hand side tells the two outcomes apart. With "c", which env0 does not
    // know, it prints as c<<Just (?list1int int)>>; with "k", which env0 binds to a function, it
    // stays k<<Just [int]>>. The annotations on y and on the glet itself remain [int] both times.
    return typed(tree::glet({tree::fun0("y", typedId(cond, list(intTy())))}, typedId("y", list(intTy()))),
                 list(intTy()));
  };
  // Typed as a function from ?uunit. A coercion looks at the result, int: to int it vanishes, to
  // float it becomes intTofloat. In both cases limit stays a bare name and is not turned into a
  // call.
  TypeP limitTy = arrow(data("?uunit"), intTy());
  // A tuple constructor is named by its size followed by the names of its element types: int,
  // tuple2intnat, vector3_1int and list1int give ?T4inttuple2intnatvector3_1intlist1int. A type
  // variable such as a may enter the name, giving ?T2inta, but a fresh one stops the reduction
  // even inside a list. A coercion needs a typed identifier as operand. It is dropped between int
  // sizes, where w keeps its size 16, while [int] to [nat] calls ?list1intTolist1nat. A condition
  // must be an identifier too, so even the literal True is refused.
  expectCases(
      env, {
               {"untyped application", tree::ap("k", {x()}), "PANIC \"?:?\": no type-annotation in ApE '(k $$ x ) "},
               {"untyped vector", tree::vec({x()}), "PANIC \"?:?\": no type-annotation in '<<x >> "},
               {"untyped then branch", tree::ifE(tree::id("c"), tree::id("y", tree::at(3, 4)), x()),
                "PANIC \"3:4\": no type-annotation in 'y "},
               {"untyped else branch", tree::ifE(tree::id("c"), x(), tree::id("y")),
                "PANIC \"?:?\": no type-annotation in 'y "},
               {"tuple of base, tuple, vector and data types",
                typed(tree::tuple({x(), typedId("t", tuple({intTy(), natTy()})), typedId("v", vec(3, intTy())),
                                   typedId("xs", listInt())}),
                      tuple({intTy(), tuple({intTy(), natTy()}), vec(3, intTy()), listInt()})),
                "?T4inttuple2intnatvector3_1intlist1int x<<Just int>> t<<Just (?tuple2intnat int nat)>> v<<Just "
                "(?vector3_1int {size 3} int)>> xs<<Just (?list1int int)>><<Just "
                "(?tuple4inttuple2intnatvector3_1intlist1int int (?tuple2intnat int nat) (?vector3_1int {size 3} int) "
                "(?list1int int))>>"},
               {"untyped tuple", tree::tuple({x()}, tree::at(2, 3)), "PANIC: redDT: unknown type for '(x ) ' \"2:3\""},
               {"tuple with an untyped element", typed(tree::tuple({x(), tree::id("y")}), tuple({intTy(), intTy()})),
                "PANIC: redDT: unknown type for '(x , y ) ' \"?:?\""},
               {"tuple with a fresh type variable",
                typed(tree::tuple({x(), typedId("y", list(fresh(7)))}), tuple({intTy(), list(fresh(7))})),
                "PANIC: redDT: unknown type for '(x , y ) ' \"?:?\""},
               {"tuple with a named type variable",
                typed(tree::tuple({x(), typedId("y", var("a"))}), tuple({intTy(), var("a")})),
                "?T2inta x<<Just int>> y<<Just a>><<Just (?tuple2inta int a)>>"},
               {"coercion of a literal", mkExp(AbsSyn::CoerceE{tree::num(3), tree::intT()}),
                "PANIC: redDT: CoerceE: expression '3  as int ' (13)  not in letnf"},
               {"coercion of an application", mkExp(AbsSyn::CoerceE{tree::ap("k", {x()}), tree::intT()}),
                "PANIC: redDT: CoerceE: expression '(k $$ x )  as int ' (1)  not in letnf"},
               {"coercion of an untyped identifier", mkExp(AbsSyn::CoerceE{tree::id("y"), tree::intT()}),
                "PANIC: redDT: CoerceE: unknown type for id 'y' in expression y  as int "},
               {"coercion to its own type", mkExp(AbsSyn::CoerceE{x(), tree::intT()}), "x<<Just int>>"},
               {"coercion between sizes",
                mkExp(AbsSyn::CoerceE{typed(tree::id("w"), sized(TagKind::Tint, 16)), tree::intT(32)}),
                "w<<Just (int {size 16})>>"},
               {"coercion of a list to [int]", mkExp(AbsSyn::CoerceE{typedId("ys", list(intTy())), listOfInt()}),
                "ys<<Just [int]>>"},
               {"coercion of a list to [nat]",
                mkExp(AbsSyn::CoerceE{typedId("ys", list(intTy())), tree::listT(tree::natT())}),
                "(?list1intTolist1nat ys<<Just [int]>>)<<Just (?list1nat nat)>>"},
               {"coercion of a constant as its result", mkExp(AbsSyn::CoerceE{typed(limit(), limitTy), tree::intT()}),
                "limit<<Just ?uunit->int>>"},
               {"coercion of a constant to float",
                mkExp(AbsSyn::CoerceE{typed(limit(), limitTy), tree::mkType(AbsSyn::FloatT{0})}),
                "(intTofloat limit<<Just ?uunit->int>>)<<Just float>>"},
               {"two constants, two names", tree::constr("P", {limit(), limit()}),
                "P glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Nothing>><<Nothing>> glet ?k_2 = ?T0 in (limit "
                "?k_2<<Nothing>>)<<Nothing>><<Nothing>><<Nothing>>"},
               {"literal condition", tree::ifE(tree::boolE(true), x(), x()),
                "PANIC: conditional header not in letnf: if True<<Nothing>> then x<<Just int>> else x<<Just "
                "int>><<Nothing>>"},
               {"application condition", tree::ifE(tree::ap("k", {x()}), x(), x()),
                "PANIC: conditional header not in letnf: if (k x<<Just int>>)<<Nothing>> then x<<Just int>> else "
                "x<<Just int>><<Nothing>>"},
               {"unbound condition bound as bool", tree::ifE(tree::id("c"), branch("c"), x()),
                "if c<<Nothing>> then glet y = c<<Just (?list1int int)>> in y<<Just [int]>><<Just [int]>> else x<<Just "
                "int>><<Nothing>>"},
               {"bound condition keeps its binding", tree::ifE(tree::id("k"), branch("k"), x()),
                "if k<<Nothing>> then glet y = k<<Just [int]>> in y<<Just [int]>><<Just [int]>> else x<<Just "
                "int>><<Nothing>>"},
               {"an untyped variable", tree::id("y"), "y<<Nothing>>"},
           });
}

// Case, let and constructor forms.
TEST(RedDTExp, CaseLetAndConstructors) {
  TEnv env = env0();
  // Carries the unreduced list type. Its reduction in the head of a case is what lets the patterns
  // [] and : become ?N1int and ?C1int.
  ExpP ys = typedId("ys", list(intTy()));
  // A list cell ?C gets its full name when it has exactly two arguments and both are identifiers;
  // with a literal or with three names it stays ?C. Both names must then be bound and not
  // polymorphic, and the second must have a reduced list type. The name follows the list: n is a
  // nat, yet with xs the result is ?C1int. Bindings extend the environment one after another, so s
  // can use r and the body can use s. When r is bound again as int, the later binding counts and
  // the cell ?C x r stops.
  expectCases(
      env,
      {
          {"case of a literal", tree::caseE(tree::num(1), {}),
           "PANIC: redDT: unexpected expression 'case 1<<Nothing>> of\n<<Nothing>>' (6) noone expects the Spanish "
           "Inquisition!"},
          {"case of an untyped head",
           tree::caseE(tree::id("y", tree::at(4, 1)), {{tree::num(1), x()}}, typedAt(intTy())),
           "PANIC: redDT: unknown type of IdE y  in head of CaseE 'case 0 y  of\n  (1 ) ->\n    x \nesac '; anns: "
           "<<ALex 4 1>> "},
          {"case without type or position", tree::caseE(x(), {{tree::num(1), x()}}),
           "PANIC \"?:?\": no type-annotation in 'case 0 x  of\n  (1 ) ->\n    x \nesac "},
          {"case without branches", tree::caseE(ys, {}, typedAt(intTy())),
           "case ys<<Just (?list1int int)>> of\n<<Just [int]>>"},
          {"case patterns typed from the head",
           tree::caseE(
               ys,
               {{tree::ap("[]", {}), x()}, {tree::ap(":", {tree::id("h"), tree::id("t")}), typed(limit(), intTy())}},
               typedAt(intTy())),
           "case ys<<Just (?list1int int)>> of\n?N1int -> x<<Just int>>\n|\n?C1int h<<Nothing>> t<<Nothing>><<Just "
           "[int]>> -> glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>>\n<<Just [int]>>"},
          {"let without bindings", tree::let({}, typed(limit(), intTy())),
           "let  in glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just int>><<Just int>><<Nothing>>"},
          {"a binding sees the one before it",
           tree::let({tree::fun0("r", typedId("xs", listInt())),
                      tree::fun0("s", typed(tree::constr("?C", {tree::id("x"), tree::id("r")}), listInt()))},
                     typed(tree::constr("?C", {tree::id("x"), tree::id("s")}), listInt())),
           "let r = xs<<Just (?list1int int)>>;s = ?C1int x<<Just int>> r<<Just (?list1int int)>><<Just (?list1int "
           "int)>> in ?C1int x<<Nothing>> s<<Nothing>><<Just (?list1int int)>><<Nothing>>"},
          {"the later of two bindings wins",
           tree::glet({tree::fun0("r", typedId("xs", listInt())), tree::fun0("r", x())},
                      typed(tree::constr("?C", {tree::id("x"), tree::id("r")}), listInt())),
           "PANIC: builtin constructor 'Cons' applied to 1st arg of type 'int' (should be List or Vector)"},
          {"a let binds only FunD0", tree::let({tree::constant("c", x())}, x()),
           "PANIC: extd_te: unexpected declaration 'constant c = x<<Just int>>' (3)"},
          {"list cell named from its element", tree::constr("?C", {tree::id("n"), tree::id("xs")}),
           "?C1int n<<Nothing>> xs<<Nothing>><<Nothing>>"},
          {"list cell on a vector", tree::constr("?C", {tree::id("x"), tree::id("v")}),
           "PANIC: builtin constructor 'Cons' applied to 1st arg of type 'vector 3 of int' (should be List or Vector)"},
          {"list cell on a base type", tree::constr("?C", {tree::id("x"), tree::id("x")}),
           "PANIC: builtin constructor 'Cons' applied to 1st arg of type 'int' (should be List or Vector)"},
          {"list cell on an unreduced list", tree::constr("?C", {tree::id("x"), tree::id("ys")}),
           "PANIC: builtin constructor 'Cons' applied to 1st arg of type '[int]' (should be List or Vector)"},
          {"list cell of an unbound element", tree::constr("?C", {tree::id("y"), tree::id("xs")}),
           "PANIC: redDT: ConstrE: Unknown type for 'y' in ?C y   xs  "},
          {"list cell of an unbound rest", tree::constr("?C", {tree::id("x"), tree::id("y")}),
           "PANIC: redDT: ConstrE: Unknown type for 'y' in ?C x   y  "},
          {"list cell of a polymorphic element", tree::constr("?C", {tree::id("p"), tree::id("xs")}),
           "PANIC: redDT: ConstrE: polymorphic type for 'p' in ?C p   xs  "},
          {"list cell with a literal", tree::constr("?C", {tree::id("x"), tree::num(1)}),
           "?C x<<Nothing>> 1<<Nothing>><<Nothing>>"},
          {"list cell of three names", tree::constr("?C", {tree::id("x"), tree::id("x"), tree::id("xs")}),
           "?C x<<Nothing>> x<<Nothing>> xs<<Nothing>><<Nothing>>"},
          {"untyped tail call", tree::apTC("k", 1, 2, {x()}, tree::at(5, 6)),
           "PANIC \"5:6\": redDT: no type-annotation in ApETC '(@TC@ k 1 2 x<<Just int>>)<<Nothing>>"},
      });
}

}  // namespace

namespace {

using AbsSyn::DeclP;

// Does not reset the fresh name counters, unlike expectCases, so names keep counting from one call
// to the next.
std::string reducedDecl(const TEnv& env, const DeclP& d) {
  return shownOrStop([&] { return Trafos::redDTDecl(env, d); });
}

struct DeclCase {
  std::string what;
  DeclP in;
  std::string out;
};

TEnv declEnv() {
  // The type of two is curried, int then nat, and prints as int,nat ->int; it accepts one or two
  // patterns and stops at three. notfun is bound, but not to a function, which separates that stop
  // from the one for a name with no entry at all.
  return env0()
      .insert("two", {{}, arrow(intTy(), arrow(natTy(), intTy()))})
      .insert("one", {{}, arrow(list(intTy()), intTy())})
      .insert("notfun", {{}, intTy()});
}

// Right-hand sides of rules, top-level expressions and plain bindings stop when they carry no
// type, so the constant needs one here.
ExpP intLimit() { return typed(limit(), intTy()); }

// The table makes its calls in order on one running counter: the first entry expects ?k_1 and
// ?k_2, the next ?k_3, and so on up to ?k_9. Adding, removing or moving an entry that calls limit
// shifts the numbers in the entries after it, and the test needs an unused counter when it starts.
TEST(RedDTDecl, Declarations) {
  TEnv env = declEnv();
  // Patterns without types. The reduction fills them in from the declared type of the function, so
  // under two they print as a<<Just int>> and b<<Just nat>>.
  ExpP a = tree::id("a"), b = tree::id("b");
  // The same nodes go into both the rfair and the fair box. They come out with ?k_1 in the first
  // and ?k_3 in the second, which requires that reducing one box leaves its input unchanged.
  AbsSyn::Matches rules = {{x(), intLimit()}};
  // The rules of the first list are reduced before those of the second, which is why x gets ?k_1
  // and y gets ?k_2.
  AbsSyn::Body rfair = AbsSyn::RFairB{rules, {{tree::id("y"), intLimit()}}, std::nullopt, {}, {tree::fun0("z", x())}};
  // A single clause without patterns becomes a plain binding and needs no type for m in the
  // environment, while clauses with patterns do. With several clauses the form stays, even if the
  // first has no patterns. A binding to a function name turns into an application without
  // arguments, printed (g ), if the name ends in _fun or is listed in GLOBALS. Other bound values
  // just get their annotation reduced, as xs does from [int] to (?list1int int). In a signature,
  // lists and tuples are replaced by their reduced names at any depth shown here.
  for (const DeclCase& c : std::vector<DeclCase>{
           {"RFairB box", tree::box("b", rfair),
            "box b\n  in  ()\n  out () \nrfair\nx<<Just int>> -> glet ?k_1 = ?T0 in (limit ?k_1<<Nothing>>)<<Just "
            "int>><<Just int>>\ny<<Nothing>> -> glet ?k_2 = ?T0 in (limit ?k_2<<Nothing>>)<<Just int>><<Just "
            "int>>\n\nboxes\n{-FunD0-} z = x<<Just int>>\nend<<Nothing>>"},
           {"FairB box", tree::box("b", tree::fair(rules)),
            "box b\n  in  ()\n  out () \nfair\nx<<Just int>> -> glet ?k_3 = ?T0 in (limit ?k_3<<Nothing>>)<<Just "
            "int>><<Just int>>\n<<Nothing>>"},
           {"rule without a type", tree::box("b", tree::unfair({{x(), tree::id("y", tree::at(7, 8))}})),
            "PANIC \"7:8\": redDT: no type-annotation in rule right-hand side 'y "},
           {"constant", tree::constant("c", intLimit()),
            "constant c = glet ?k_4 = ?T0 in (limit ?k_4<<Nothing>>)<<Just int>><<Just int>>"},
           {"expression", tree::exprD(intLimit()),
            "expression glet ?k_5 = ?T0 in (limit ?k_5<<Nothing>>)<<Just int>><<Just int>>"},
           {"untyped expression", tree::exprD(tree::id("x")),
            "PANIC \"?:?\": no type-annotation in TOP LEVEL EXPRESSION 'x '; this is a shame if you ask me"},
           {"one clause without patterns", tree::mfun("m", {{{}, intLimit()}}),
            "m = glet ?k_6 = ?T0 in (limit ?k_6<<Nothing>>)<<Just int>><<Just int>>"},
           {"first clause without patterns", tree::mfun("two", {{{}, intLimit()}, {{a}, intLimit()}}),
            "two  = glet ?k_7 = ?T0 in (limit ?k_7<<Nothing>>)<<Just int>><<Just int>>\ntwo a<<Just int>> = glet ?k_8 "
            "= ?T0 in (limit ?k_8<<Nothing>>)<<Just int>><<Just int>>\n"},
           {"no clauses", tree::mfun("m", {}), ""},
           {"clauses of an unknown function", tree::mfun("m", {{{a}, x()}}),
            "PANIC: redDT: MFunD 'm': no function type in TEnv"},
           {"clauses with surplus patterns", tree::mfun("two", {{{a, b, a}, x()}}),
            "PANIC: redDT: MFunD 'two': 3 patterns for type int,nat ->int"},
           {"patterns at their argument types", tree::fun("two", {a, b}, intLimit()),
            "two a<<Just int>> b<<Just nat>> = glet ?k_9 = ?T0 in (limit ?k_9<<Nothing>>)<<Just int>><<Just int>>"},
           {"fewer patterns than arguments", tree::fun("two", {a}, x()), "two a<<Just int>> = x<<Just int>>"},
           {"surplus patterns", tree::fun("two", {a, b, a}, x()),
            "PANIC: redDT: FunD 'two': 3 patterns for type int,nat ->int"},
           {"unknown function", tree::fun("f", {a}, x()), "PANIC: redDT: FunD 'f': no function type in TEnv"},
           {"function of no function type", tree::fun("notfun", {a}, x()),
            "PANIC: redDT: FunD 'notfun': type int is not a function type"},
           {"function type kept reduced",
            tree::funType("two", tree::funT(tree::intT(), tree::funT(tree::listT(tree::intT()),
                                                                     tree::tupleT({tree::intT(), tree::natT()})))),
            "two :: (int 32->(?list1int int 32->?tuple2intnat int 32 nat 32))"},
           {"value signature kept", tree::funType("limit", tree::listT(tree::intT())), "limit :: ?list1int int 32"},
           {"untyped binding", tree::fun0("y", tree::id("z", tree::at(2, 2))),
            "PANIC \"2:2\": redDT: no type annotation in body of FunD0 'y: z "},
           {"binding of a _fun function", tree::fun0("y", typedId("h_fun", arrow(intTy(), intTy()))),
            "y = (h_fun )<<Just int->int>>"},
           {"binding of a global function", tree::fun0("y", typedId("g", arrow(intTy(), intTy()))),
            "y = (g )<<Just int->int>>"},
           {"binding of an unbound name", tree::fun0("y", typedId("y", list(intTy()))),
            "y = y<<Just (?list1int int)>>"},
           {"binding of a value", tree::fun0("y", typedId("xs", list(intTy()))), "y = xs<<Just (?list1int int)>>"},
       })
    EXPECT_EQ(reducedDecl(env, c.in), c.out) << c.what;
}

// Declarations that hold nothing to reduce, and a binding of a function
// that is neither global nor named "_fun", come back as they are.
TEST(RedDTDecl, UnchangedDeclarations) {
  TEnv env = declEnv();
  // The last entry is the counterpart to the bindings of g and h_fun above: k has a function type
  // too, but is neither listed in GLOBALS nor named with the suffix, so the binding keeps its
  // node.
  for (const DeclP& d : std::vector<DeclP>{
           tree::wire("b"), tree::typeD("t", tree::intT()), AbsSyn::mkDecl(AbsSyn::ConstrD{"C", {limit()}}),
           AbsSyn::noDecl(), AbsSyn::mkDecl(AbsSyn::UnionD{"U", {}, {{"U", {tree::listT(tree::intT())}}}}),
           tree::fun0("y", typedId("k", arrow(intTy(), intTy())))})
    EXPECT_EQ(Trafos::redDTDecl(env, d).get(), d.get()) << ShowAnnot::ashow(d);
  // The suffix is enough by itself: h_fun still becomes an application when the environment has no
  // GLOBALS entry, and the missing entry does not stop the reduction.
  EXPECT_EQ(reducedDecl(env.erase("GLOBALS"), tree::fun0("y", typedId("h_fun", arrow(intTy(), intTy())))),
            "y = (h_fun )<<Just int->int>>");
}

}  // namespace

namespace {

// A lifted function's declared type ends in a bundle; one whose result is
// a base type keeps it and says so whatever the debug switch.
TEST(RedDTDecl, LiftedFunctionTypes) {
  // The statement runs in a child process, so the list of lifted functions set there does not leak
  // into other tests. A failed expectation in the child would not be reported, hence both
  // comparisons are folded into the exit code. The pattern is anchored at both ends, so the
  // message about count must be the whole error output, which also shows that pair is handled
  // silently. The tuple result of pair becomes ?bundle2intnat, where a function that is not lifted
  // gets ?tuple2intnat.
  EXPECT_EXIT(
      {
        orvo::setLiftedFcts({"pair", "count"});
        std::string pair = reducedDecl(
            declEnv(), tree::funType("pair", tree::funT(tree::intT(), tree::tupleT({tree::intT(), tree::natT()}))));
        std::string count = reducedDecl(declEnv(), tree::funType("count", tree::funT(tree::intT(), tree::intT())));
        std::exit(pair == "pair :: (int 32->?bundle2intnat int 32 nat 32)" && count == "count :: (int 32->int 32)" ? 0
                                                                                                                   : 1);
      },
      testing::ExitedWithCode(0),
      "^-- CHECK: function 'count' is neither a tuple nor a constructed type, but 'int' do we care at all\\?\n$");
}

TEST(RedDT, Traces) {
  TEnv env = declEnv();
  // The results are thrown away; what counts is the text written on the way. The expected string
  // follows the order of the calls, so a call and its block of lines have to be moved together.
  tcterms::expectTrace(
      [&] {
        // One pattern against two argument types: a is fixed to int, and the nat left over shows
        // up in the printed range, nat, ->int.
        Trafos::redDTDecl(env, tree::fun("two", {tree::id("a")}, x()));
        Trafos::redDTDecl(env, tree::mfun("m", {{{}, x()}}));
        Trafos::redDTDecl(env, tree::fun0("y", typedId("g", arrow(intTy(), intTy()))));
        // The binding r is reported first, then the body. There x and xs are looked up by name,
        // and their types int and (?list1int int) select ?C1int.
        Trafos::redDTExp(env, tree::glet({tree::fun0("r", x())}, tree::constr("?C", {tree::id("x"), tree::id("xs")})));
        // The literal pattern has no annotation, so its type int is taken from the literal itself
        // and a warning says so.
        Trafos::redDTExp(env, tree::caseE(x(), {{tree::num(1), x()}}, typedAt(intTy())));
        Trafos::redDTExp(env, mkExp(AbsSyn::CoerceE{x(), tree::mkType(AbsSyn::FloatT{0})}));
      },
      // The range's own line comes before the declaration's.
      "##** translateExp: IdE: fixing missing type annotation in expressin 'a ' as int\n"
      "##** translateExp: IdE: retyping identifier a to int\n"
      "**** FunD of 'two' Beware of tuples underneath this type: int,nat ->int\n"
      "&&&& redDT FunD :{-## FUND (non-lifted) two :: int,nat ->int  int  nat-}\n"
      "{- argTypes fty= int  nat-}\n"
      "two :: (int, nat -> int) (a :: int) =\n"
      "x nat, ->int\n"
      "'''' Heghlu'meH QaQ jajvam:m\n"
      "&&** redDT FunD0 'y' :: int ->int body of fct with special name '_fun' (GLOBAL HIGHER-ORDER fct!) has been "
      "transformed from IdE to ApE; HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK HACK "
      "HACK HACK HACK HACK HACK HACK HACK  \n"
      "&&** GLOBALS: [\"g\"]\n"
      "##@$ redDT on GLetE for r\nWHICH IS\n r = x<<Just int>>\n"
      "##** translateExp: IdE: retyping identifier x to int\n"
      "&&&& redDT FunD0 'r' :: int\n"
      "##@$ entering let body ?C x<<Nothing>> xs<<Nothing>><<Nothing>>\n"
      ".. ConstrE: 'Cons' applied to type int and (?list1int int) --> ?C1int\n"
      "##.. redDT sees branch (1 ) ->\n  x \n"
      "##** WARNING \"?:?\": no type-annotation attached to expression '1 '; using explicit type 'int' instead\n"
      "##.. PATT '1 ' (kind 13) ---> '1 '(kind 13) \n"
      ".. coercing id 'x' from type 'int' (2) to type 'float' (2); fct: intTofloat\n");
}

// Not in let-normal form: a list of tuples built by nested Cons, and a
// binding whose body is a Cons, which is reduced and then translated.
TEST(RedDTExp, NestedConsEnds) {
  TypeP pair = tuple({intTy(), natTy()});
  // Reduced names nest: the element type's name without its question mark becomes part of the
  // list's name, so a list of ?tuple2intnat is ?list1tuple2intnat.
  TypeP rPair = data("?tuple2intnat", {intTy(), natTy()}), rList = data("?list1tuple2intnat", {rPair});
  // Each reduced type is entered with its constructors, and each constructor with its curried type
  // over reduced types. These entries supply the names that the expected text below contains.
  TEnv env = declEnv()
                 .insert("?tuple2intnat", {{mkIdName("?T2intnat")}, rPair})
                 .insert("?T2intnat", {{}, arrow(intTy(), arrow(natTy(), rPair))})
                 .insert("?list1tuple2intnat", {{mkIdName("?N1tuple2intnat"), mkIdName("?C1tuple2intnat")}, rList})
                 .insert("?N1tuple2intnat", {{}, rList})
                 .insert("?C1tuple2intnat", {{}, arrow(rPair, arrow(rList, rList))});
  ExpP n = typedId("n", natTy());
  // Builds one cell (x, n) : rest, with the pair and the whole cell annotated by unreduced types.
  // The tuple sits directly in argument position instead of being bound to a name first.
  auto cell = [&](ExpP rest) { return typed(tree::ap(":", {typed(tree::tuple({x(), n}), pair), rest}), list(pair)); };
  // The empty list is an application of [] to no arguments, so it takes the same path as a cell
  // and needs a type as well.
  ExpP nil = typed(tree::ap("[]", {}), list(pair));
  // Two cells around nil give ?C1tuple2intnat twice and ?N1tuple2intnat once. Each pair inside
  // becomes ?T2intnat x n, still nested in place with no binding added.
  EXPECT_EQ(reduced(env, cell(cell(nil))),
            "?C1tuple2intnat ?T2intnat x<<Just int>> n<<Just nat>><<Just (?tuple2intnat int nat)>> ?C1tuple2intnat "
            "?T2intnat x<<Just int>> n<<Just nat>><<Just (?tuple2intnat int nat)>> ?N1tuple2intnat<<Just "
            "(?list1tuple2intnat (?tuple2intnat int nat))>><<Just (?list1tuple2intnat (?tuple2intnat int nat))>>");
  // The tail xs already has the reduced type, while the cell as a whole is annotated [int]. The
  // result must show (?list1int int) on both.
  std::string binding =
      reducedDecl(env, tree::fun0("ys", typed(tree::ap(":", {x(), typedId("xs", listInt())}), list(intTy()))));
  EXPECT_EQ(binding, "ys = ?C1int x<<Just int>> xs<<Just (?list1int int)>><<Just (?list1int int)>>");
}

}  // namespace

}  // namespace red_dt_test
