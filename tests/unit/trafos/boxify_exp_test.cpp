// Boxing of expressions: the rule each variant takes, lets with their
// bindings, conditionals, cases and the last group of rules, with their
// stops; the same results with the debug switch on.
#include <gtest/gtest.h>

#include "boxify_fixture.h"

namespace boxify_exp_test {

using namespace boxtest;
namespace t = orvotest::tree;
using AbsSyn::mkExp;

namespace {

// One row of the tables: an expression, the type its surroundings demand, and the whole outcome as
// one text.
struct Case {
  const char* what;
  // Without a value nothing is demanded of the expression, and it is at most reduced, not lifted.
  std::optional<TypeP> forced;
  ExpP e;
  // Either the boxed expression, a slash and the list of requests, or the message alone when the
  // boxing stops. Comparing both parts at once shows a request too many as well as a wrong
  // expression.
  std::string out;
};

// The names the rows may look up. Q and ?NOVALx are left out on purpose, as their rows expect the
// stop for a name without a type; +, max and #- are not here either, and their rows work without
// an entry.
const TEnv env = envOf({{"g", arrow(I, I)}, {"h", arrow(I, I)}, {"K", I}, {"p", arrow(tuple({I, I}), I)}, {"k", I},
                        {"?K", I}, {"G", arrow(I, I)}});
ExpP five() { return typed(t::num(5), I); }

void check(const std::vector<Case>& cases) {
  // Expected texts number their generated names from 1 in each row, so a row does not depend on
  // the ones run before it.
  for (const Case& c : cases) EXPECT_EQ(outcome(env, c.forced, c.e), c.out) << c.what;
}


// One row or more for each kind of expression, to show which rule takes it. Raise, profile,
// verify, within, macro and the like come back unchanged and without requests even under a forced
// type, while some kinds, such as an extended list or an as-pattern, stop.
std::vector<Case> dispatchCases() {
  // Hides the function of the same name, so the rows can write five without a call and share one
  // node.
  const ExpP five = typed(t::num(5), I);
  // Lifting the literal 5 to a wire takes two steps: the value is bound to ?z_1, then ?W1int is
  // applied to that name, and both the application and the glet get the wire type. A constructor
  // such as K has its wire bound too. There the wire's name ?w_1 is numbered before the inner
  // ?k_2, although its binding comes second. A typed ?NOVAL constructor is renamed after its type,
  // so int and the wire of int both give ?NOVAL1int; a wire type without arguments offers no
  // element to name it by and leaves the old name.
  return {
      {"a literal without a forced type", std::nullopt, five, "5<<Just int>> / []"},
      {"a literal lifted to a wire", wireInt, five, "glet ?z_1 = 5<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
      {"a bracket boxes its inside", wireInt, t::brack(five), "(glet ?z_1 = 5<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>>)<<Nothing>><<Rax5: Nothing>> / []"},
      {"time amounts unchanged", wireInt, mkExp(AbsSyn::TimeE{{5, "ms"}}), "5ms<<Nothing>> / []"},
      {"raise unchanged", bundleInt, t::raise("E", five), "raise \"E\" 5<<Just int>><<Nothing>> / []"},
      {"profile unchanged", bundleInt, t::profile(five), "profile 5<<Just int>><<Nothing>> / []"},
      {"trace unchanged", bundleInt, t::trace(five, five), "unknown expression / []"},
      {"verify unchanged", bundleInt, t::verify(five), "verify 5<<Just int>><<Nothing>> / []"},
      {"within unchanged", bundleInt, t::within(five, five), "5<<Just int>> within 5<<Just int>><<Nothing>> / []"},
      {"macro unchanged", bundleInt, t::macroE(five), "5<<Just int>><<Nothing>> / []"},
      {"fn unchanged", bundleInt, t::fn({}), "FnE~0<<Nothing>> / []"},
      {"a word lifted", wireInt, typed(mkExp(AbsSyn::WordE{3}), I), "glet ?z_1 = 0x3<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
      {"a no-match lifted", wireInt, typed(mkExp(AbsSyn::NoMatchE{}), I), "glet ?z_1 = ?NOVAL1int in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
      {"an ascription dropped", wireInt, t::typed(var("x", I), t::intT()), "glet ?z_1 = x<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
      {"a no-value constructor renamed", std::nullopt, typed(t::constr("?NOVAL_old", {}), I), "?NOVAL1int / []"},
      {"the same from its wire type", std::nullopt, typed(t::constr("?NOVAL_old", {}), wireInt), "?NOVAL1int / []"},
      {"a no-value constructor of a wire type without arguments", std::nullopt,
       typed(t::constr("?NOVAL_old", {}), data("?wire1int")), "?NOVAL_old / []"},
      {"a constructor lifted", wireInt, typed(t::constr("K", {}), I), "glet ?k_2 = K;?w_1 = ?W1int ?k_2<<Just int>><<Just ?wire1int>> in ?w_1<<Just ?wire1int>><<Just ?wire1int>> / []"},
      {"a constructor not in the environment", wireInt, typed(t::constr("Q", {}), I), "PANIC \"?:?\": no type for Q in tenv in expression (Q) "},
      {"an untyped ?NOVAL takes the general path", wireInt, t::constr("?NOVALx", {}), "PANIC \"?:?\": no type for ?NOVALx in tenv in expression (?NOVALx) "},
      {"an extended list refused", wireInt, t::elist({}), "PANIC at \"?:?\": boxify hit this expr '[]<<Nothing>>'"},
      {"an as-pattern is unknown", wireInt, t::asE("x", five), "PANIC at \"?:?\": boxify: unknown expression \"x\"@5<<Just int>><<Nothing>>"},
      {"a case over a literal is unknown", wireInt, t::caseE(five, {}), "PANIC at \"?:?\": boxify: unknown expression case 5<<Just int>> of\n<<Nothing>>"},
      {"a vector the translation keeps: no second round", wireInt, typed(t::vec({five}), I), "PANIC at \"?:?\": boxify: not translated: <<5 >> "},
      {"a vector without a type", wireInt, t::vec({five}), "PANIC \"?:?\": no type-annotation in '<<5 >> "},
      {"a tuple under a forced type of no kind", I, t::tuple({var("x", I)}), "PANIC at \"?:?\": boxify: unknown expression (x<<Just int>>)<<Nothing>>"},
  };
}

// Expressions with parts inside: what matters is which part gets the forced type and which
// requests leave the expression.
std::vector<Case> letCases() {
  const ExpP u = var("u", I);
  // The body of letA is the name a, so only a can be asked for; b is there to show that a binding
  // without a request stays as it is.
  const AbsSyn::Decls bs = {t::fun0("a", typed(t::ap("g", {u}), I)), t::fun0("b", u)};
  const ExpP letA = typed(t::let(bs, var("a", I)), I);
  // The condition is a variable, as the boxing demands. Different functions in the two branches
  // make the order of their requests visible.
  const ExpP ifC = typed(t::ifE(var("c", B), typed(t::ap("g", {u}), I), typed(t::ap("h", {u}), I)), I);
  // One alternative makes a call and the other returns a name, so under a wire the first uses a
  // lifted copy while the second is wrapped.
  const ExpP caseU = typed(t::caseE(u, {{t::num(0), typed(t::ap("g", {u}), I)}, {t::id("y"), var("y", I)}}), I);
  // For letA under a bundle the body stays the name a, and the demand is met in the binding: g u
  // becomes g_LIFTED u. The request for a is used up inside the let, and only the one for g goes
  // out. If the body is a call of g instead, the body itself changes and the bindings stay, since
  // none of them is called g. In a conditional or a case the forced type goes to the branches, not
  // to the condition or head, and the case keeps the annotation int even though its branches are
  // now wires.
  return {
      {"a let of a name under a forced type: the request serves the binding, the body stays", bundleInt, letA, "let a = (g_LIFTED u<<Just int>>)<<Just int>>;b = u<<Just int>> in a<<Just int>><<Just int>> / [(\"g\",(?bundle1int int))]"},
      {"the same let without a forced type: its body boxed as any other", std::nullopt, letA, "let a = (g u<<Just int>>)<<Just int>>;b = u<<Just int>> in a<<Just int>><<Just int>> / []"},
      {"a generated let of a name", bundleInt, typed(t::glet(bs, var("a", I)), I), "glet a = (g_LIFTED u<<Just int>>)<<Just int>>;b = u<<Just int>> in a<<Just int>><<Just int>> / [(\"g\",(?bundle1int int))]"},
      {"a let whose body is a call", bundleInt, typed(t::let(bs, typed(t::ap("g", {var("a", I)}), I)), I), "let a = (g u<<Just int>>)<<Just int>>;b = u<<Just int>> in (g_LIFTED a<<Just int>>)<<Just int>><<Just int>> / [(\"g\",(?bundle1int int))]"},
      {"a conditional: then-requests before else-requests", bundleInt, ifC, "if c<<Just bool>> then (g_LIFTED u<<Just int>>)<<Just int>> else (h_LIFTED u<<Just int>>)<<Just int>><<Just int>> / [(\"g\",(?bundle1int int)),(\"h\",(?bundle1int int))]"},
      {"a case: patterns translated at the head's type, the case typed like its head", wireInt, caseU, "case u<<Just int>> of\n0<<Just int>> -> (g_LIFTED u<<Just int>>)<<Just int>>\n|\ny<<Just int>> -> glet ?z_1 = y<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>>\n<<Just int>> / [(\"g\",(?wire1int int))]"},
      {"a case without alternatives", wireInt, typed(t::caseE(u, {}), I), "case u<<Just int>> of\n<<Just int>> / []"},
      {"a conditional not in let-normal form", wireInt, t::ifE(five(), u, u), "PANIC: not in letnfif 5<<Just int>> then u<<Just int>> else u<<Just int>><<Nothing>>"},
      {"a case without a type", wireInt, t::caseE(u, {{t::id("y"), var("y", I)}}, t::at(2, 3)), "PANIC \"2:3\": no type-annotation in 'case 1 u  of\n  (y ) ->\n    y \nesac "},
      {"a case head without a type", wireInt, typed(t::caseE(t::id("v", t::at(1, 1)), {{t::id("y"), var("y", I)}}), I), "PANIC: boxify: unknown type of IdE v  in head of CaseE 'case 1 v  of\n  (y ) ->\n    y \nesac '; anns: <<ALex 1 1>> "},
      {"a let body without a type", wireInt, typed(t::let(bs, t::ap("g", {u})), I), "PANIC at \"?:?\": boxify: translate: expected a typed expression, found (g $$ u ) "},
  };
}

// Calls, where the outcome depends on the function's name, on the forced type and on whether there
// are arguments.
std::vector<Case> applicationCases() {
  const ExpP x = var("x", I), y = var("y", I);
  // p takes a pair, so its one argument is this tuple. The row for it shows that a lifted call
  // keeps the tuple as written, without reducing it to ?T2 form.
  const ExpP pair = typed(t::tuple({x, x}), tuple({I, I}));
  // Under a wire or bundle a user function is replaced by its _LIFTED copy and a request is
  // recorded. Operators, and max and #- with them, are computed as usual and the result is
  // wrapped, without a request. For a bundle that takes two layers: ?z_2 holds x + y, ?w_1 is
  // ?W1int applied to ?z_2, and ?B1int is applied to ?w_1. A forced type that is neither, such as
  // int, leaves the call alone but still records a request, even for "+". Tail calls follow the
  // same rules and keep their two numbers.
  return {
           {"no type: stops before the name test", wireInt, t::ap("G", {}), "PANIC at \"?:?\": unknown type of function G in application expr 'G $<'"},
           {"a capitalised name", wireInt, typed(t::ap("G", {x}), I), "PANIC at \"?:?\": found ApE, instead of ContrE, in constructor application'(G  x ) '"},
           {"a capitalised tail call", wireInt, typed(t::apTC("G", 0, 0, {x}), I), "PANIC at \"?:?\": found ApETC, instead of ContrE, in constructor application'(G  x  )'"},
           {"no forced type: translated, no request", std::nullopt, typed(t::ap("g", {x}), I), "(g x<<Just int>>)<<Just int>> / []"},
           {"a user function under a bundle: its lifted copy", bundleInt, typed(t::ap("g", {x}), I), "(g_LIFTED x<<Just int>>)<<Just int>> / [(\"g\",(?bundle1int int))]"},
           {"a user function under a wire", wireInt, typed(t::ap("g", {x}), I), "(g_LIFTED x<<Just int>>)<<Just int>> / [(\"g\",(?wire1int int))]"},
           {"a forced type of another kind: translated, asked for", I, typed(t::ap("g", {x}), I), "(g x<<Just int>>)<<Just int>> / [(\"g\",int)]"},
           {"the lifted call keeps its incoming arguments", bundleInt, typed(t::ap("p", {pair}), I), "(p_LIFTED (x<<Just int>>,x<<Just int>>)<<Just (int,int)>>)<<Just int>> / [(\"p\",(?bundle1int int))]"},
           {"an operator under a bundle is wrapped", bundleInt, typed(t::ap("+", {x, y}), I), "glet ?z_2 = (+.i x<<Just int>> y<<Just int>>)<<Just int>>;?w_1 = ?W1int ?z_2<<Just int>><<Just ?wire1int>> in ?B1int ?w_1<<Just ?wire1int>><<Just ?bundle1int>><<Just ?bundle1int>> / []"},
           {"an operator under another forced type", I, typed(t::ap("+", {x, y}), I), "(+.i x<<Just int>> y<<Just int>>)<<Just int>> / [(\"+\",int)]"},
           {"max under a wire is wrapped, not lifted", wireInt, typed(t::ap("max", {x, y}), I), "glet ?z_1 = (max.i x<<Just int>> y<<Just int>>)<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
           {"max under a bundle", bundleInt, typed(t::ap("max", {x, y}), I), "glet ?z_2 = (max.i x<<Just int>> y<<Just int>>)<<Just int>>;?w_1 = ?W1int ?z_2<<Just int>><<Just ?wire1int>> in ?B1int ?w_1<<Just ?wire1int>><<Just ?bundle1int>><<Just ?bundle1int>> / []"},
           {"the clean-up's negation under a wire", wireInt, typed(t::ap("#-", {x, y}), I), "glet ?z_1 = (#-.i x<<Just int>> y<<Just int>>)<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
           {"the clean-up's negation under a bundle", bundleInt, typed(t::ap("#-", {x, y}), I), "glet ?z_2 = (#-.i x<<Just int>> y<<Just int>>)<<Just int>>;?w_1 = ?W1int ?z_2<<Just int>><<Just ?wire1int>> in ?B1int ?w_1<<Just ?wire1int>><<Just ?bundle1int>><<Just ?bundle1int>> / []"},
           {"no arguments: the name itself, boxed again", wireInt, typed(t::ap("k", {}), I), "glet ?z_1 = k<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
           {"no arguments and a constructor name", std::nullopt, typed(t::ap("?K", {}), I), "?K / []"},
           {"a tail call under a bundle", bundleInt, typed(t::apTC("g", 1, 2, {x}), I), "(@TC@ g_LIFTED 1 2 x<<Just int>>)<<Just int>> / [(\"g\",(?bundle1int int))]"},
           {"a tail call without a forced type", std::nullopt, typed(t::apTC("g", 1, 2, {x}), I), "(@TC@ g 1 2 x<<Just int>>)<<Just int>> / []"},
           {"a tail call of an operator under a wire", wireInt, typed(t::apTC("max", 1, 2, {x, y}), I), "glet ?z_1 = (@TC@ max 1 2 x<<Just int>> y<<Just int>>)<<Just int>> in ?W1int ?z_1<<Just int>><<Just ?wire1int>><<Just ?wire1int>> / []"},
  };
}

// Tuples are either reduced to a constructor, lifted whole, or turned into a bundle, depending on
// the forced type alone; the later rows are the stops.
std::vector<Case> tupleCases() {
  // y is a bool among ints, so a request that takes the type of the wrong element shows in the
  // text.
  const ExpP x = var("x", I), y = var("y", B), z = var("z", I);
  // The name carries the number of components and then their types in order, and the arguments
  // repeat those types. Tuple and bundle differ only in the first word.
  const TypeP t3 = data("?tuple3intboolint", {I, B, I}), b3 = data("?bundle3intboolint", {I, B, I});
  // Two components only, used also with a tuple of three elements.
  const TypeP b2 = data("?bundle2intbool", {I, B});
  // Under a bundle the elements are not wrapped in place. Each is requested at the wire of its
  // component, x at the wire of int and y at that of bool, so that its binding supplies the wire.
  // That is why an element must be a name: a literal has no binding to ask for and stops. With two
  // components for three elements, z stays in the expression but gets no request. The tuple's own
  // type is checked as well, even when it has no elements. As forced types, "?bundle" and
  // "?bundlex" do not count as bundles.
  return {
      {"no forced type: reduced", std::nullopt, typed(t::tuple({x, y}), tuple({I, B})), "?T2intbool x<<Just int>> y<<Just bool>><<Just (?tuple2intbool int bool)>> / []"},
      {"a tuple context: reduced", data("?tuple2intbool", {I, B}), typed(t::tuple({x, y}), tuple({I, B})), "?T2intbool x<<Just int>> y<<Just bool>><<Just (?tuple2intbool int bool)>> / []"},
      {"a Ttuple context: reduced", tuple({I, B}), typed(t::tuple({x, y}), tuple({I, B})), "?T2intbool x<<Just int>> y<<Just bool>><<Just (?tuple2intbool int bool)>> / []"},
      {"a wire context: lifted whole", data("?wire1int", {I}), typed(t::tuple({x, y}), tuple({I, B})), "glet ?z_1 = ?T2intbool x<<Just int>> y<<Just bool>><<Just (?tuple2intbool int bool)>> in ?W1int ?z_1<<Just (?tuple2intbool int bool)>><<Just ?wire1int>><<Just ?wire1int>> / []"},
      {"?bundle alone is no bundle", data("?bundle"), typed(t::tuple({x}), tuple({I})), "PANIC at \"?:?\": boxify: unknown expression (x<<Just int>>)<<Just (int)>>"},
      {"nor ?bundle and a letter", data("?bundlex"), typed(t::tuple({x}), tuple({I})), "PANIC at \"?:?\": boxify: unknown expression (x<<Just int>>)<<Just (int)>>"},
      {"a bundle: its constructor, one request per element", b3, typed(t::tuple({x, y, z}), t3), "?B3intboolint x<<Just int>> y<<Just bool>> z<<Just int>><<Just (?bundle3intboolint int bool int)>> / [(\"x\",(?wire1int int)),(\"y\",(?wire1bool bool)),(\"z\",(?wire1int int))]"},
      {"an unreduced tuple type, the same", b3, typed(t::tuple({x, y, z}), tuple({I, B, I})), "?B3intboolint x<<Just int>> y<<Just bool>> z<<Just int>><<Just (?bundle3intboolint int bool int)>> / [(\"x\",(?wire1int int)),(\"y\",(?wire1bool bool)),(\"z\",(?wire1int int))]"},
      {"fewer bundle components than elements", b2, typed(t::tuple({x, y, z}), t3), "?B2intbool x<<Just int>> y<<Just bool>> z<<Just int>><<Just (?bundle2intbool int bool)>> / [(\"x\",(?wire1int int)),(\"y\",(?wire1bool bool))]"},
      {"an untyped element variable takes the element type", b2,
       typed(t::tuple({t::id("x"), y}), data("?tuple2intbool", {I, B})), "?B2intbool x<<Nothing>> y<<Just bool>><<Just (?bundle2intbool int bool)>> / [(\"x\",(?wire1int int)),(\"y\",(?wire1bool bool))]"},
      {"a source type variable is accepted", b2, typed(t::tuple({var("x", typeterms::var("a")), y}), data("?tuple2intbool", {I, B})), "?B2intbool x<<Just a>> y<<Just bool>><<Just (?bundle2intbool int bool)>> / [(\"x\",(?wire1int int)),(\"y\",(?wire1bool bool))]"},
      {"a numbered type variable stops", b2, typed(t::tuple({var("x", fresh(3)), y}), data("?tuple2intbool", {I, B})), "PANIC: boxify: found ty-var in tuple '(x , y ) '; polymorphic types NOT YET SUPPORTED"},
      {"a literal element", b2, typed(t::tuple({five(), y}, t::at(4, 5)), data("?tuple2intbool", {I, B})), "PANIC: boxify: tuple not in letnf (5 , y )  \"4:5\""},
      {"a no-match element", b2, typed(t::tuple({mkExp(AbsSyn::NoMatchE{}), y}), data("?tuple2intbool", {I, B})), "PANIC: boxify: tuple not in letnf (found *) (*<<Nothing>>, y )  \"?:?\""},
      {"no type", b2, t::tuple({x, y}), "PANIC: boxify: unknown type for tuple '(x , y ) '"},
      {"a type variable", b2, typed(t::tuple({x, y}), fresh(1)), "PANIC \"?:?\": boxify: TupleE: illegal type t1 attached to expression (x , y ) "},
      {"a function type", b2, typed(t::tuple({x, y}), arrow(I, I)), "PANIC: boxify: type of '(x , y ) ' is a function type (expecting tuple or constructed ty); this must be a BAD THING"},
      {"a base type", b2, typed(t::tuple({x, y}), I), "PANIC \"?:?\": boxify: TupleE: illegal type int attached to expression (x , y ) "},
      {"a tuple type redTy leaves alone", b2, typed(t::tuple({x, y}), tuple({fresh(1), B})), "PANIC at \"?:?\": boxify: TupleE: expected a reduced tuple type, found (t1,bool)"},
      {"an empty tuple: its type still checked", b2, typed(t::tuple({}), I), "PANIC \"?:?\": boxify: TupleE: illegal type int attached to expression () "},
  };
}

}  // namespace

// The tables are functions and not local to these tests, because the debug test below runs all
// four again.
TEST(BoxifyExp, Dispatch) { check(dispatchCases()); }
TEST(BoxifyExp, LetsConditionalsAndCases) { check(letCases()); }
TEST(BoxifyExp, Applications) { check(applicationCases()); }
TEST(BoxifyExp, Tuples) { check(tupleCases()); }

// The same results with the debug switch on; off, only the warnings that
// are always written reach standard error.
TEST(BoxifyExp, DebugOnGivesTheSameResults) {
  std::vector<Case> all;
  // The tables are temporaries, but the list holding them lives until the loop ends, so inserting
  // from them by reference is valid.
  for (const auto& cases : {dispatchCases(), letCases(), applicationCases(), tupleCases()})
    all.insert(all.end(), cases.begin(), cases.end());
  for (const Case& c : all) {
    std::string written;
    // fatalText is used here only to get past the rows that stop; its message is dropped. In those
    // rows the assignment does not take place, so written stays empty and passes the check below.
    orvotest::fatalText([&] { written = boxExp(env, c.forced, c.e).written; });
    // The lifting's own always-written line of a no-value aside.
    EXPECT_TRUE(written.empty() || written.starts_with("-- sort-of-PANIC at ") ||
                written.starts_with("##_$ bundle_up_expression "))
        << c.what << ": " << written;
  }
  // The debug switch stays on once set, so the whole run takes place in a child process. It goes
  // through the four tables again, and only if each outcome is the same does it trace the literal
  // twice, without and with a forced type. The pattern looks for these two lines in the child's
  // standard error; its parentheses and question mark are escaped because they would otherwise act
  // as operators.
  EXPECT_EXIT(
      {
        orvo::setDebugSwitch();
        for (const Case& c : all)
          if (outcome(env, c.forced, c.e) != c.out) {
            // The name of the row goes to standard error, which the parent prints when the exit
            // code is not the expected 0.
            std::cerr << "differs: " << c.what;
            std::exit(1);
          }
        LiftRequests out;
        Trafos::traceBoxifying(env, std::nullopt, five(), out);
        Trafos::traceBoxifying(env, wireInt, five(), out);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "boxifying 5 \n.*boxifying 5  ~-> forced type \\(\\?wire1int int\\)");
}

}  // namespace boxify_exp_test
