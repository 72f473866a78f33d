/*
 * Hand-built expressions are run through translateExp with an environment and a context type, to
 * pin how builtin calls, constructors, lists, tuples, vectors and identifiers are rewritten and
 * which type annotation each node ends up with. The tables go through translated(), which yields
 * either the annotated text or the message of a fatal stop. unions() supplies the constructors P,
 * Nothing and Just that the constructor cases look up. Fresh names are numbered by counters that
 * outlive a single call, so the table that shows such names resets them before each row. Other
 * tests check node identity and the order of trace lines.
 */
#include "translation/translate.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/builtin_fct_names.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "trafo_state/tenv_of_decl.h"
#include "context_cases.h"
#include "tree_builder.h"

namespace translate_exp_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;
using AbsSyn::mkExp;
using Typing::TEnv;

namespace {

using Case = orvotest::ContextCase;

ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }

// Builds the environment from two declarations, P with one int argument and Maybe a with Nothing
// and Just a. The entries mkTEnv makes for each declaration are copied one by one into a single
// environment. CONSTANTS is added last and carries its names, here limit, in the variable list of
// the scheme.
TEnv unions() {
  TEnv env;
  for (const AbsSyn::DeclP& d :
       {AbsSyn::mkDecl(AbsSyn::UnionD{"P", {}, {{"P", {tree::intT()}}}}),
        AbsSyn::mkDecl(AbsSyn::UnionD{"Maybe", {"a"}, {{"Nothing", {}}, {"Just", {tree::varT("a")}}}})})
    TraMonad::mkTEnv(d).forEach([&](const std::string& k, const Typing::TypeScheme& s) { env = env.insert(k, s); });
  return env.insert("CONSTANTS", {{mkIdName("limit")}, intTy()});
}

// The result with every node's annotations shown.
std::string translated(const TEnv& env, const TypeP& context, const ExpP& e) {
  std::string out;
  std::string error = fatalText([&] { out = ShowAnnot::ashow(Trafos::translateExp(env, context, e)); });
  return error == "no error" ? out : error;
}

// One row or more for each kind of expression, showing what decides the outcome: the node's own
// annotation, the context type or the name applied.
TEST(TranslateExp, Dispatch) {
  TEnv env = unions();
  TypeP i32 = sized(TagKind::Tint, 32);
  ExpP x = typed(tree::id("x"), intTy()), f = typed(tree::id("f"), floatTy());
  ExpP xs = typed(tree::id("xs"), list(intTy()));
  // These are the reduced forms of [int] and of a vector of three ints, in which the element type
  // is part of the type name. Several rows pass the unreduced list type instead, to show where the
  // two are treated differently.
  TypeP listInt = data("?list1int", {intTy()}), vec3 = data("?vector3_1int", {sz(3), intTy()});
  // Shared by the append and ++ rows, since both spellings must give the same call on lists.
  std::string appended = "(append2list1intlist1int xs<<Just (?list1int int)>> xs<<Just (?list1int int)>>)<<Nothing>>";
  // An empty list takes its constructor from the context: ?N1int under a list of int, ?V3_1int
  // under the vector type, ?N0 under ?list0. The application form also accepts the unreduced list
  // type, while the constructor form goes on to a constructor lookup there and stops. An
  // identifier keeps its own type, reduced, and takes the context only if it has none. In the
  // vector constant the elements are first bound by a glet to fresh names, and the 3 in ?V3_1int
  // comes from the context type, not from the number of elements.
  for (const Case& c : std::vector<Case>{
           {"slash", floatTy(), tree::ap("/", {f, f}), "(/.f f<<Just float>> f<<Just float>>)<<Nothing>>"},
           {"operator", intTy(), tree::ap("+", {x, x}), "(+.i x<<Just int>> x<<Just int>>)<<Nothing>>"},
           {"append", listInt, tree::ap("append", {xs, xs}), appended},
           {"++ as append", listInt, tree::ap("++", {xs, xs}), appended},
           {"index", intTy(), typed(tree::ap("@", {xs, x}), intTy()),
            "(nth2list1intint xs<<Just (?list1int int)>> x<<Just int>>)<<Just int>>"},
           {"Nil under ?list", listInt, tree::ap("[]", {}, tree::at(1, 2)), "?N1int"},
           {"Nil under list", list(intTy()), tree::ap("[]", {}), "?N1int"},
           {"Nil under ?list of no type", data("?list0"), tree::ap("[]", {}), "?N0"},
           {"Nil under ?vector", vec3, tree::ap("[]", {}), "?V3_1int"},
           {"Nil under int", intTy(), tree::ap("[]", {}),
            "PANIC: translateExp: illegal type int of ApE expression '[] $<'"},
           {"Nil under ?tuple", data("?tuple2intint", {intTy(), intTy()}), tree::ap("[]", {}),
            "PANIC: translateExp: illegal type (?tuple2intint int int) of ApE expression '[] $<'"},
           {"Nil with an argument", listInt, tree::ap("[]", {x}), "([] x<<Just int>>)<<Nothing>>"},
           {"constructor Nil under ?list", listInt, tree::constr("[]", {}), "?N1int"},
           {"constructor Nil under ?vector", vec3, tree::constr("[]", {}), "?V3_1int"},
           {"constructor Nil under list goes on", list(intTy()), tree::constr("[]", {}),
            "PANIC: getConstructorTypes: no constructors found for type '?list1int' (unreduced type was '[int]'); "
            "supposed to be type of constructor '[]'"},
           {"other function", intTy(), tree::ap("g", {x}), "(g x<<Just int>>)<<Nothing>>"},
           {"constructor applied", data("P"), tree::ap("P", {tree::num(3)}), "P 3<<Just int>><<Just P>>"},
           {"constructor expression", data("P"), tree::constr("P", {tree::num(3)}),
            "P 3<<Just int>><<Just P>>"},
           {"constructor name alone", data("Maybe", {intTy()}), tree::id("Nothing"), "Nothing"},
           {"identifier retyped", intTy(), xs, "xs<<Just (?list1int int)>>"},
           {"identifier typed from context", i32, tree::id("y"), "y<<Just (int {size 32})>>"},
           {"tuple under ?tuple", data("?tuple2intnat", {intTy(), natTy()}), tree::tuple({x, tree::id("n")}),
            "?T2intnat x<<Just int>> n<<Just nat>><<Just (?tuple2intnat int nat)>>"},
           {"tuple under Ttuple", tuple({intTy(), intTy()}), tree::tuple({x, x}),
            "(x<<Just int>>,x<<Just int>>)<<Nothing>>"},
           {"tuple under list", data("list", {intTy()}), tree::tuple({x, x}),
            "PANIC \"?:?\": unexpected type [int] for expression (x , x ) "},
           {"tuple of surplus elements", data("?tuple2intint", {intTy(), intTy()}), tree::tuple({x, x, x}),
            "PANIC \"?:?\": unexpected type (?tuple2intint int int) for expression (x , x , x ) "},
           {"vector constant", vec3, tree::vec({x}),
            "glet ?z_1 = x<<Just int>> in ?V3_1int ?z_1<<Just int>><<Just ?vector3_1int>><<Just ?vector3_1int>>"},
           {"vector under ?list", listInt, tree::vec({x}),
            "PANIC \"?:?\": unexpected type (?list1int int) for expression <<x >> "},
           {"wildcard", intTy(), mkExp(AbsSyn::WildE{}), "?_wild_1<<Just (?wire1int int)>>"},
           {"literal", intTy(), tree::num(1), "1<<Nothing>>"},
           {"tail call of a constructor", data("P"), typed(tree::apTC("P", 0, 0, {x}), data("P")),
            "PANIC: translateExp: ApETC: constructor 'P' applied in an ApE '(P  x  )'; should have been "
            "translated to ConstrE by now"},
           {"tail call of length", intTy(), tree::apTC("length", 1, 2, {xs}), "(@TC@ length 1 2 xs<<Just [int]>>)<<Nothing>>"},
       }) {
    SCOPED_TRACE(c.what);
    // Without the reset the numbers in ?z_1 and ?_wild_1 would depend on the rows and tests that
    // ran before.
    orvo::resetFreshNameCountersForTests();
    testing::internal::CaptureStderr();
    EXPECT_EQ(translated(env, c.context, c.in), c.out);
    // Holds for the stopping rows as well: their message arrives through fatalText, and nothing
    // may be written to stderr on the way.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

// Compares pointers, not contents: if nothing changes, the node passed in must come back, and an
// equal copy would fail. The untyped names inside the if and the calls therefore stay without
// annotation, whereas an untyped identifier translated on its own takes the context type and
// becomes a new node.
TEST(TranslateExp, UnchangedNodesAreTheSame) {
  for (const ExpP& e : {tree::num(1), tree::ifE(tree::id("c"), tree::num(1), tree::num(2)), tree::ap("g", {tree::id("x")}),
                        tree::apTC("length", 0, 0, {tree::id("x")})})
    EXPECT_EQ(Trafos::translateExp({}, intTy(), e).get(), e.get());
  // An application without arguments is reported on stderr but does not stop the translation; the
  // node still comes back unchanged.
  testing::internal::CaptureStderr();
  ExpP empty = tree::ap("g", {}, tree::at(2, 3));
  EXPECT_EQ(Trafos::translateExp({}, intTy(), empty).get(), empty.get());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- sort-of-PANIC at \"2:3\": translateExp: found ApE with empty argument list; this should be an IdE "
            "instead! 'g $<'\n");
}

TEST(TranslateExp, Constructors) {
  TEnv env = unions();
  TypeP maybeInt = data("Maybe", {intTy()});
  // Left untyped so that the rows show where its type comes from: the declaration of Just gives it
  // the variable a, even when the whole expression is typed Maybe int.
  ExpP x = tree::id("x");
  // An annotation that still holds a type variable, Maybe t1, is replaced by the context Maybe
  // int. One without variables is kept, even when the context is the unrelated type P. An argument
  // list longer than the constructor's stops with both counts, here 2 against 1.
  for (const Case& c : std::vector<Case>{
           {"re-typed from the context", maybeInt, typed(tree::constr("Just", {x}), data("Maybe", {fresh(1)})),
            "Just x<<Just a>><<Just (Maybe int)>>"},
           {"own type kept, arguments repaired", data("P"),
            typed(tree::constr("Just", {x}), maybeInt), "Just x<<Just a>><<Just (Maybe int)>>"},
           {"no arguments", maybeInt, tree::constr("Nothing", {}), "Nothing"},
           {"more arguments than the constructor takes", maybeInt,
            typed(tree::constr("Just", {x, x}), maybeInt),
            "PANIC \"?:?\": translateExp: ConstrE 'Just' has 2 arguments but its constructor takes 1"},
           {"unknown type", data("Q"), tree::constr("Nothing", {}),
            "PANIC: getConstructorTypes: no constructors found for type 'Q' (unreduced type was 'Q'); supposed to be "
            "type of constructor 'Nothing'"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(translated(env, c.context, c.in), c.out);
  }
}

TEST(TranslateExp, Cons) {
  TEnv env = unions();
  TypeP listInt = data("?list1int", {intTy()});
  ExpP h = tree::id("h"), t = tree::id("t");
  ExpP cell = typed(tree::ap(":", {typed(h, intTy()), typed(t, list(intTy()))}), listInt);
  // Four rows must agree on this text, whether the type comes from the context or from an
  // annotation, reduced or not. The head gets the element type int; the tail and the cell get the
  // reduced list type.
  std::string consText = "?C1int h<<Just int>> t<<Just (?list1int int)>><<Just (?list1int int)>>";
  // Without an annotation on the cell, two untyped names are typed from a list context, but a
  // literal head or a tuple context stops as unknown type. An annotation on the cell decides over
  // the context, and it must be a list or a vector: under a vector type the constructor is ?V1int
  // and the untyped tail stays untyped. A name that merely starts with list, such as listy, is
  // refused.
  for (const Case& c : std::vector<Case>{
           {"untyped names in a list context", listInt, tree::ap(":", {h, t}), consText},
           {"typed with the reduced list type", intTy(), cell, consText},
           {"typed with the unreduced list type", list(intTy()), typed(cell, list(intTy())), consText},
           {"element under the element type, rest under the list type", listInt,
            typed(tree::ap(":", {h, t}), listInt), consText},
           {"typed with a vector type", intTy(), typed(tree::ap(":", {typed(h, intTy()), t}), vec(3, intTy())),
            "?V1int h<<Just int>> t<<Nothing>><<Just (?vector3_1int {size 3} int)>>"},
           {"context of two argument types", data("?tuple2intint", {intTy(), intTy()}), tree::ap(":", {h, t}),
            "PANIC \"?:?\": unknown type for expression '(h<<Nothing>> : t<<Nothing>>)<<Nothing>>'"},
           {"head a literal", listInt, tree::ap(":", {tree::num(1), t}),
            "PANIC \"?:?\": unknown type for expression '(1<<Nothing>> : t<<Nothing>>)<<Nothing>>'"},
           {"tuple type", listInt, typed(tree::ap(":", {h, t}), tuple({intTy(), intTy()})),
            "PANIC: builtin constructor 'Cons' applied in a context of type '(int,int)' (should be List or Vector)"},
           {"type variable", listInt, typed(tree::ap(":", {h, t}), var("a")),
            "PANIC: builtin constructor 'Cons' applied in a context of type 'a' (should be List or Vector)"},
           {"a data type named like a list", listInt, typed(tree::ap(":", {h, t}), data("listy")),
            "PANIC: builtin constructor 'Cons' applied in a context of type 'listy' (should be List or Vector)"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(translated(env, c.context, c.in), c.out);
  }
  // The trace fixes the order of work: the type of the cell is reported first, then head and tail
  // are retyped, then the finished constructor is shown.
  tcterms::expectTrace(
      [&] {
        Trafos::translateExp(env, listInt, typed(tree::ap(":", {typed(h, intTy()), typed(t, listInt)}), listInt));
        // fatalText absorbs the stop so that the trace can still be compared. Only the opening
        // line appears, because the missing type is found before the arguments are translated.
        orvotest::fatalText([&] { Trafos::translateExp(env, listInt, tree::ap(":", {tree::num(1), t})); });
      },
      "%%%% translateExp: ApE of ':' of type Just (?list1int int)\n"
      "##** translateExp: IdE: retyping identifier h to int\n"
      "##** translateExp: IdE: retyping identifier t to (?list1int int)\n"
      ".. translateExp: 'Cons' applied in context (?list1int int) ==> " + consText + "\n"
      "%%%% translateExp: ApE of ':' of type Nothing\n");
}

// A tail call of a vector builtin gets the generated name as well, unlike the tail call of length
// in the dispatch table, which keeps its plain name. The two numbers, 4 and 5, pass through
// unchanged.
TEST(TranslateExp, VectorBuiltinTailCall) {
  TypeP v = vec(3, intTy()), fn = arrow(intTy(), intTy());
  ExpP call = typed(tree::apTC("vecmap", 4, 5, {typed(tree::id("g"), fn), typed(tree::id("v"), v)}), v);
  ExpP got = Trafos::translateExp(unions(), v, call);
  const auto& tc = std::get<AbsSyn::ApETC>(got->v);
  TypeP rv = data("?vector3_1int", {sz(3), intTy()});
  // The expected name is built from the reduced vector type. Only the argument v is annotated with
  // that reduced type; the call itself keeps the unreduced vector 3 of int.
  EXPECT_EQ(*tc.name, TrafosAux::builtinFctName("vecmap", {fn, rv}, rv, TrafosAux::NameMode::Stop));
  EXPECT_EQ(ShowAnnot::ashow(got), "(@TC@ " + *tc.name + " 4 5 g<<Just int->int>> v<<Just (?vector3_1int {size 3} int)>>)<<Just vector 3 of int>>");
  EXPECT_EQ(fatalText([&] { Trafos::translateExp({}, v, tree::apTC("update", 0, 0, {tree::id("v")}, tree::at(3, 3))); }),
            "PANIC \"3:3\": translateExp: builtin 'update' applied to an argument without type-annotation: v ");
}

TEST(TranslateExp, Traces) {
  TEnv env = unions();
  // An untyped identifier leaves two lines, one for filling in the context type and one for the
  // retyping. The typed identifiers in the Cons trace leave only the second.
  tcterms::expectTrace([&] { Trafos::translateExp(env, intTy(), tree::id("y")); },
                       "##** translateExp: IdE: fixing missing type annotation in expressin 'y ' as int\n"
                       "##** translateExp: IdE: retyping identifier y to int\n");
  // Follows a constructor whose annotation has an open variable: the annotation is first fixed
  // from Maybe t1 to Maybe int, then the arguments are entered. There x has no type of its own, so
  // a warning precedes its retyping to a, the argument type declared for Just.
  tcterms::expectTrace(
      [&] {
        Trafos::translateExp(env, data("Maybe", {intTy()}),
                             typed(tree::constr("Just", {tree::id("x")}), data("Maybe", {fresh(1)})));
      },
      "##** translateExp: fixing type annotation for constructor 'Just x  ' from (Maybe t1) to (Maybe int)\n"
      "##** fix_type_ann: unchanged exp 'Just x<<Nothing>><<Just (Maybe int)>>' kind: 40\n"
      ".. ConstrE \"?:?\": constructor 'Just' applied in context (Maybe int); retyping to (Maybe int); expression "
      "Just x<<Nothing>><<Just (Maybe int)>>\n"
      "&&&& translateExp: ConstrE: going into args of ConstrE 'Just x  \n"
      "##** WARNING \"?:?\": no type-annotation attached to IdE 'x '; using explicit type 'a' instead\n"
      "##** translateExp: IdE: retyping identifier x to a\n");
}

}  // namespace

}  // namespace translate_exp_test
