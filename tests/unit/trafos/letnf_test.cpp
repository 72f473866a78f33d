/*
 * Pins down the let-normal form through its printed text. Trees from the tree builder go through
 * the letnf and lolF functions, and the bindings and the remaining expression are flattened into
 * one string for comparison. Generated names carry a running number, so the tests whose expected
 * text shows such names reset the counters first. Further tests cover the stops, whole
 * declarations, the trace and modules.
 */
#include "normal_form/letnf.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "syntax/state.h"
#include "tree_builder.h"

namespace letnf_test {

using orvotest::fatalText;
using typeterms::data;
namespace tree = orvotest::tree;
using namespace tree;

namespace {

// The source text without the marks of absent types.
std::string plain(std::string s) {
  // The mark is 11 characters long. Marks of known types, such as <<Just int>>, stay in the text.
  for (size_t at; (at = s.find("<<Nothing>>")) != std::string::npos;) s.erase(at, 11);
  return s;
}

// "n1 = e1; n2 = e2; | e'" in source text.
std::string text(const Trafos::Letnf<ExpP>& r) {
  std::string out;
  // Bindings are written in list order. Without any, the text begins at the bar, as in "| 1".
  for (const auto& [n, x] : r.first) out += n + " = " + ShowAnnot::ashow(x) + "; ";
  return plain(out + "| " + ShowAnnot::ashow(r.second));
}

ExpP typed(ExpP e, TypeDefs::TypeP t) { return AbsSyn::setAType(e, t); }

TEST(Letnf, Table) {
  using TypeDefs::intTy;
  ExpP gx = ap("g", {id("x")});
  // The type matters more than the position here: it shows up as <<Just int>> in the results of
  // the pseudo applications.
  AbsSyn::Annots zAnnots = AbsSyn::setAType(at(4, 2), intTy());
  struct Case {
    std::string what;
    // A function and not a finished result, so that the fresh names are drawn after the reset in
    // the loop and not while the table is built.
    std::function<Trafos::Letnf<ExpP>()> run;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"literal", [] { return Trafos::letnfExp(num(1)); }, "| 1"},
           {"trace", [] { return Trafos::letnfExp(trace(id("a"), ap("g", {id("b")}))); }, "| unknown expression"},
           {"arguments, the last one's bindings first",
            [] {
              // Arguments are named from the last to the first: y becomes ?z_1 and x becomes ?z_2.
              // The call still lists them in source order, as ?z_2 ?z_1.
              return Trafos::letnfExp(ap("f", {id("x"), id("y")}));
            },
            "?z_1 = y; ?z_2 = x; | (f ?z_2 ?z_1)"},
           {"a constructor applied", [] { return Trafos::letnfExp(ap("Just", {id("x")})); }, "?z_1 = x; | Just ?z_1"},
           {"within: first before second", [&] { return Trafos::letnfExp(within(gx, ap("h", {id("y")}))); },
            "?z_1 = x; ?z_2 = y; | (g ?z_1) within (h ?z_2)"},
           {"pseudo application",
            [&] {
              // Just the first argument remains. The call gx is dropped without leaving a binding,
              // and z keeps its type int.
              return Trafos::letnfExp(ap("?id_3", {mkExp(IdE{"z"}, zAnnots), gx}));
            },
            "| z<<Just int>>"},
           {"identifiers",
            [] {
              // Components are named even when they are plain names already, again from the last
              // one. k_fct turns into a call without arguments, while Nil and x stay as they are.
              return Trafos::letnfExp(tuple({id("k_fct"), id("Nil"), id("x")}));
            },
            "?z_1 = x; ?z_2 = Nil; ?z_3 = (k_fct ); | (?z_3,?z_2,?z_1)"},
           {"suspended value", [] { return Trafos::letnfExp(coerce(id("?k"), intT())); },
            "?h_1 = ?Unit; ?h_2 = (?k ?h_1<<Just ?uunit>>); | ?h_2<<Just int>>"},
           {"other coercion", [] { return Trafos::letnfExp(coerce(id("?"), intT())); }, "| ? as int 32<<Just int>>"},
           {"profile", [&] { return Trafos::letnfExp(profile(gx)); }, "?z_1 = x; | (g ?z_1)"},
           {"if", [&] { return Trafos::letnfExp(ifE(gx, ap("h", {id("y")}), num(0))); },
            "?z_1 = x; ?f_g_2 = (g ?z_1); | if ?f_g_2 then glet ?z_3 = y in (h ?z_3) else 0"},
           {"if on a name", [&] { return Trafos::letnfExp(ifE(id("c"), gx, num(0))); },
            "| if c then glet ?z_1 = x in (g ?z_1) else 0"},
           {"case on a name",
            [&] {
              // The scrutinee s gets a name of its own, whereas the condition c of the if above is
              // left in place. The bindings of the branch stay inside the branch, where the names
              // of its pattern are in scope.
              return Trafos::letnfExp(caseE(id("s"), {{id("p"), gx}}));
            },
            "?z_1 = s; | case ?z_1 of\np -> glet ?z_2 = x in (g ?z_2)\n"},
           {"generated let", [&] { return Trafos::letnfExp(glet({fun0("a", gx)}, ap("h", {id("a")}))); },
            "| glet a = glet ?z_1 = x in (g ?z_1);?z_2 = a in (h ?z_2)"},
           {"let",
            [&] {
              // The type declaration of y does not come back in the result. The bindings of the
              // body must stay inside the let, because ?z_1 = y refers to the y defined there.
              return Trafos::letnfExp(let({funType("y", intT()), fun0("y", num(5))}, ap("+", {id("x"), id("y")})));
            },
            "| let y = 5 in glet ?z_1 = y;?z_2 = x in (?z_2 + ?z_1)"},
           {"vector constant",
            [&] {
              // The last component is finished before the first is begun: y is 1, the call of h is
              // 2, x is 3 and the call of g is 4. A named call carries the function in its name,
              // as in ?f_h_2.
              return Trafos::letnfExp(mkExp(EVectorE{0, {gx, ap("h", {id("y")})}}));
            },
            "?z_1 = y; ?f_h_2 = (h ?z_1); ?z_3 = x; ?f_g_4 = (g ?z_3); | <<?f_g_4,?f_h_2>>"},
           {"tuple and constructor forms",
            [&] {
              // The inner constructor cannot stay a tuple component: its argument is named first
              // as ?z_1, then the constructor itself as ?q_2.
              return Trafos::letnfExp(mkExp(ETupleE{{mkExp(EConstrE{"C", {id("x")}})}}));
            },
            "?z_1 = x; ?q_2 = C ?z_1; | (?q_2)"},
           {"raise", [&] { return Trafos::letnfExp(typed(raise("E", num(1)), intTy())); },
            "?z_1 = 1; ?q_2 = E ?z_1<<Just ?excns>>; ?f_raiseException_3 = (raiseException ?q_2<<Just ?excns>>)<<Just "
            "?excns>>; | ?f_raiseException_3<<Just ?excns>> as int 32<<Just int>>"},
           {"lolF of g", [&] { return Trafos::lolF(gx); }, "?z_1 = x; ?f_g_2 = (g ?z_1); | ?f_g_2"},
           {"lolF of an if", [] { return Trafos::lolF(ifE(id("c"), num(1), num(2))); },
            "?z_1 = if c then 1 else 2; | ?z_1"},
           {"lolF of div.i",
            [] {
              // The result is named too, since lolF leaves nothing but a name behind the bar. For
              // div.i that is a ?z_ name, where the call of g gave ?f_g_2.
              return Trafos::lolF(ap("div.i", {id("a"), id("b")}));
            },
            "?z_1 = b; ?z_2 = a; ?z_3 = (div.i ?z_2 ?z_1); | ?z_3"},
           {"lolF of +",
            [] {
              return Trafos::lolF(ap("+", {id("a"), id("b")}));
            },
            "?z_1 = b; ?z_2 = a; ?z_3 = (?z_2 + ?z_1); | ?z_3"},
           {"lolF of a constructor", [] { return Trafos::lolF(constr("C", {})); }, "?q_1 = C; | ?q_1"},
           {"lolF of no value", [] { return Trafos::lolF(mkExp(NoMatchE{})); }, "?q_1 = *; | ?q_1"},
           {"lolF of a pseudo application", [&] { return Trafos::lolF(ap("?id_1", {id("y")}, zAnnots)); },
            "?bdg_y_1 = y<<Just int>>; | ?bdg_y_1<<Just int>>"},
           {"argument", [] { return Trafos::letnfArg(id("x")); }, "| x"},
           {"constructor argument", [] { return Trafos::letnfArg(id("Nil")); }, "| Nil"},
           {"function body", [&] { return Trafos::letnfFunBody(ap("?id_1", {id("y")})); }, "?bdg_y_1 = y; | ?bdg_y_1"},
       }) {
    // One count runs through all prefixes, as ?z_1 followed by ?f_g_2 shows. Without the reset the
    // numbers would depend on the rows before.
    orvo::resetFreshNameCountersForTests();
    EXPECT_EQ(text(c.run()), c.text) << c.what;
  }
}

TEST(Letnf, Stops) {
  // Given to the rows whose message quotes the position, as "7:3".
  AbsSyn::Annots here = at(7, 3);
  struct Case {
    std::function<void()> run;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {[] {
              Trafos::letnfExp(fn({{{id("x")}, id("x")}}));
            },
            "PANIC: letnf does not support FnE constructs"},
           {[] { Trafos::letnfExp(raise("E", num(1))); },
            "PANIC: RaiseE: no type annotation in exception: raise \"E\" 1"},
           {[] { Trafos::lolF(ap("?id_1", {num(1)})); }, "lolF: 1st arg must be a IdE in: (?id_1 1)"},
           {[] { Trafos::lolF(ap("?id_1", {})); }, "lolF: 1st arg must be a IdE in: (?id_1 )"},
           {[&] { Trafos::letnfExp(ap("?id_1", {num(1)}, here)); },
            "PANIC \"7:3\": letnf: pseudo application without an identifier first argument: (?id_1 1)"},
           {[&] {
              // Nil is refused as the operand of a coercion, while the names ?k and ? are accepted
              // in the table above.
              Trafos::letnfExp(mkExp(CoerceE{id("Nil"), intT()}, here));
            },
            "PANIC \"7:3\": letnf: coercion of a nullary constructor: Nil as int 32"},
           {[&] { Trafos::letnfExp(let({fun("f", {id("x")}, id("x"))}, num(1), here)); },
            "PANIC \"7:3\": letnf: let declaration still not a FunD0: let f x = x in 1"},
           {[] {
              Trafos::letnf(AbsSyn::Handler{"E", id("x"), id("y")});
            },
            "PANIC: letnf has hit a handler"},
           {[] { Trafos::letnf(intT()); }, "PANIC: letnf has hit an AbsSyn.Type"},
       })
    EXPECT_EQ(plain(fatalText(c.run)), c.message);
}

std::string declText(const DeclP& d) {
  auto [bs, out] = Trafos::letnfDecl(d);
  // Bindings taken out of a body go into a generated let inside the declaration, so none may come
  // back beside it.
  EXPECT_TRUE(bs.empty());
  return plain(ShowAnnot::ashow(out));
}

TEST(Letnf, Declarations) {
  ExpP gx = ap("g", {id("x")});
  // The mfun clause shows its unnamed pattern as ?NOVAL1int, with the same ending as this type
  // name. The fun keeps the pattern as * together with its type.
  AbsSyn::Annots wire = AbsSyn::setAType(at(1, 1), data("?wire1int", {TypeDefs::intTy()}));
  struct Case {
    DeclP in;
    std::string out;
  };
  // A body that is a plain name gets no let, as in f x = x. The call of f in its own mfun becomes
  // @TC@ f 0 0, with the named arguments after the two numbers.
  for (const Case& c : std::vector<Case>{
           {fun("f", {id("x")}, id("x")), "f x = x"},
           {fun("f", {mkExp(NoMatchE{}, wire)}, gx), "f *<<Just (?wire1int int)>> = glet ?z_1 = x in (g ?z_1)"},
           {mfun("f", {{{mkExp(NoMatchE{}, wire), id("n")}, ap("f", {id("n"), id("n")})}}),
            "f ?NOVAL1int n = glet ?z_1 = n;?z_2 = n in (@TC@ f 0 0 ?z_2 ?z_1)\n"},
           {fun0("v", gx), "v = glet ?z_1 = x in (g ?z_1)"},
           {exprD(gx), "expression glet ?z_1 = x in (g ?z_1)"},
           {box("b", unfair({{id("x"), gx}, {id("y"), id("y")}})),
            "box b\n  in  ()\n  out () \nmatch\nx -> glet ?z_1 = x in (g ?z_1)\n|\ny -> y\n"},
           {box("b", Body(RFairB{{{id("x"), gx}}, {{id("y"), gx}}, {}, {}, {}})),
            "box b\n  in  ()\n  out () \nrfair\nx -> glet ?z_1 = x in (g ?z_1)\ny -> glet ?z_2 = x in (g ?z_2)\n"},
           {funType("f", intT()), "f :: int 32"},
       }) {
    // Names are counted through the whole declaration: the two rules of the rfair box use ?z_1 and
    // ?z_2, although each has its own let.
    orvo::resetFreshNameCountersForTests();
    EXPECT_EQ(declText(c.in), c.out);
  }
}

TEST(Letnf, Traces) {
  tcterms::expectTrace(
      [] {
        // A single reset serves all the calls below. f uses up ?z_1, so the clause of h gets ?z_2,
        // and moving a call would change the expected text.
        orvo::resetFreshNameCountersForTests();
        ExpP typedX = typed(id("x"), TypeDefs::intTy());
        Trafos::letnfDecl(fun("f", {}, ap("g", {typedX})));
        // The call of h is in tail position. It is reported first as a tail call, then again in
        // its @TC@ form, and the finished clause comes last.
        Trafos::letnfDecl(mfun("h", {{{id("n")}, ap("h", {typedX})}}));
        // The pseudo application of a plain name needs no binding, so the list of lifted variables
        // is empty.
        Trafos::letnfMatch({id("p"), ap("?id_1", {id("y")}, at(3, 1))});
        Trafos::letnfArg(mkExp(IdE{"Nil"}, at(2, 7)));
        // The outer type is required: without one the pass stops, as the raise without a type in
        // Stops does.
        Trafos::letnfExp(typed(raise("E", typedX), TypeDefs::intTy()));
        // For a missing type lolF writes a warning and goes on. The positions 3:1 and 5:5 tell the
        // two warnings apart.
        Trafos::lolF(ap("?id_1", {id("y")}, at(3, 1)));
        Trafos::lolF(mkExp(NoMatchE{}, at(5, 5)));
      },
      "=========================== NOT a pseudo app in '(g x<<Just int>>)<<Nothing>>' rather of kind 1\n"
      "!! letnf: FunD for var 'f': 'Nothing' = 'f  = glet ?z_1 = x<<Just int>> in (g ?z_1<<Just int>>)<<Nothing>>"
      "<<Nothing>>\n"
      "__ letnf: tailcall of fct h in exp\n(h x<<Just int>>)<<Nothing>>\n"
      "=========================== NOT a pseudo app in '(@TC@ h 0 0 x<<Just int>>)<<Nothing>>' rather of kind 43\n"
      "!! letnf: MFunD for var 'h': 'n<<Nothing>> -> (h x<<Just int>>)<<Nothing>>' = 'h n<<Nothing>> = glet ?z_2 = "
      "x<<Just int>> in (@TC@ h 0 0 ?z_2<<Just int>>)<<Nothing>><<Nothing>>\n\n"
      "!! letnf: CaseE-branch: p<<Nothing>> -> (?id_1 y<<Nothing>>)<<Nothing>>\n"
      "           lifted these vars: []\n"
      "^^ WARNING: at \"2:7\": found a constructor used as IdE in Nil<<Nothing>>\n"
      ".... transforming a Raise into a function call of 'raiseException'\n"
      "**** WARNING: lolF of '\"3:1\"': no type annotation for expression (?id_1 y<<Nothing>>)<<Nothing>>\n"
      "**** WARNING: lolF of '\"5:5\": no type annotation for expression *<<Nothing>>\n");
}

TEST(Letnf, ProgramAndConstants) {
  testing::internal::CaptureStderr();
  // Two constants give two equal warnings, so the line is written per declaration and not once per
  // module.
  auto [bs, m] = Trafos::letnf(AbsSyn::AModule{"m", {constant("k", num(1)), constant("j", num(2))}});
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "WARNING: 'constant' deprecated, use 'macro' instead\nWARNING: 'constant' deprecated, use 'macro' instead\n");
  EXPECT_TRUE(bs.empty());
  EXPECT_EQ(m.name, "m");
  EXPECT_EQ(m.decls.size(), 2u);
  // A module without declarations comes back equal to what went in, name included.
  EXPECT_EQ(Trafos::letnf(AbsSyn::AModule{"e", {}}).second, (AbsSyn::AModule{"e", {}}));
}

}  // namespace

}  // namespace letnf_test
