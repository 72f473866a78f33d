/*
 * Checks the pass that replaces macro applications and constants throughout a module and turns
 * computed vector sizes into numbers. Most tests append an expression to some declarations, expand
 * the whole module and compare the last declaration's expression; others compare declarations at
 * their original index, since the pass keeps every declaration in its place. Much of the suite is
 * about scope: patterns, let bindings, box locals and loop variables each hide outer names in
 * their own region only. The rest covers sharing of unchanged nodes and the exact error texts.
 */
#include "macros/expand_macros.h"

#include <gtest/gtest.h>

#include "builders.h"

namespace expand_macros_test {

using namespace orvotest::tree;

namespace {

Decls expandAll(const Decls& ds) { return expandMacros(AModule{"m", ds}).decls; }

// The expansion of e as a top-level expression after the declarations ds.
ExpP expandIn(Decls ds, const ExpP& e) {
  // Being last, e is found again with back(), however many declarations ds holds.
  ds.push_back(exprD(e));
  return as<ExprD>(expandAll(ds).back())->exp;
}

std::string expandError(Decls ds, const ExpP& e) {
  return orvotest::fatalText([&] { expandIn(std::move(ds), e); });
}

// Tree equality ignores positions, so a test that cares where a node came from has to search its
// annotations.
bool hasPosition(const ExpP& e, int64_t line) {
  for (const Annot& a : e->annots.list())
    if (auto* lex = std::get_if<ALex>(&a); lex && lex->line == line) return true;
  return false;
}

TEST(ExpandMacros, ProgramWithoutMacrosIsUnchanged) {
  Decls ds = {fun("f", {id("x")}, ap("g", {id("x"), caseE(id("x"), {{num(1), let({fun("y", {}, num(2))}, id("y"))}})})),
              box("b", unfair({{id("x"), id("x")}}), ports({{"i"}}), ports({{"o"}})), exprD(macroE(num(3)))};
  Decls out = expandAll(ds);
  // The last declaration is compared on its own, because the macroE wrapper round its 3 is dropped
  // even when the module has no macros.
  EXPECT_EQ(Decls(out.begin(), out.end() - 1), Decls(ds.begin(), ds.end() - 1));
  EXPECT_EQ(as<ExprD>(out.back())->exp, num(3));
}

TEST(ExpandMacros, UnchangedPartsAreShared) {
  TypeP t = funT(listT(con("T", {intT()})), tupleT({vecT(2, natT())}));
  // Nests many kinds of expression in one tree, so a needless rebuild at any of them shows up as a
  // new node at the top.
  ExpP e = fn({{{id("x")},
                ifE(id("x"), caseE(id("y"), {{num(1), trace(brack(id("z")), raise("E", id("z")))}}),
                    let({fun("g", {}, typed(id("g"), t))}, within(profile(id("w")), verify(id("v")))))}});
  // Puts the same e and t under many kinds of declaration, each of which the pass has to walk and
  // hand back as it was.
  Decls ds = {fun("f", {tuple({id("x"), vec({id("y")})})}, ap("g", {coerce(e, t)})),
              box("b", fair({{id("x"), e}}, {{"E", id("x"), e}}, {fun("h", {}, e)}), {{{"i"}, t}}, {{{"o"}, t}}),
              boxTemplate("tb", unfair({}), {{{"i"}, t}}),
              exprD(e),
              initial("b", {{"o", e}}),
              mkDecl(ExnD{"E", t}),
              funType("f", t),
              mkDecl(OperationD{"op", "ext", t}),
              mkDecl(ForeignImpD{CallConv::CCallConv, std::nullopt, "c_f", "f", t}),
              mkDecl(ForeignExpD{CallConv::CCallConv, "c_g", "g", t}),
              mkDecl(UnionD{"U", {}, {Constr{"K", {t}}}}),
              forWire("i", num(1), num(2), rawWire(ref("b"), {}, {}), Exps{num(1)})};
  Decls out = expandAll(ds);
  ASSERT_EQ(out.size(), ds.size());
  // Equality would also accept a copy; same demands the original node.
  for (size_t i = 0; i < ds.size(); ++i) EXPECT_TRUE(out[i].same(ds[i])) << i;
  // Only the path down to a replaced name is rebuilt.
  ExpP kept = tuple({id("x"), e});
  // The outer tuple has to be new because c in it becomes 3, but its first component holds nothing
  // to replace.
  ExpP got = expandIn({constant("c", num(3))}, tuple({kept, id("c")}));
  EXPECT_EQ(got, tuple({kept, num(3)}));
  EXPECT_TRUE(as<TupleE>(got)->components[0].same(kept));
}

TEST(ExpandMacros, ConstantsReplaceIdentifiersNotPatterns) {
  DeclP c = constant("c", num(3, at(7, 1)));
  // Declaration and use get different lines, 7 and 9, so the result's position tells which node
  // was taken.
  ExpP three = expandIn({c}, id("c", at(9, 9)));
  EXPECT_EQ(three, num(3));
  EXPECT_TRUE(hasPosition(three, 7));  // the declaration's node, not the use's
  // Used before its declaration, and inside a box body's locals.
  Decls out = expandAll({fun("f", {id("x")}, ap("+", {id("x"), id("c")})), c});
  EXPECT_EQ(out[0], fun("f", {id("x")}, ap("+", {id("x"), num(3)})));
  // A pattern that binds c keeps c on its right-hand side.
  EXPECT_EQ(expandAll({c, fun("f", {id("c")}, id("c"))})[1], fun("f", {id("c")}, id("c")));
  // The value being matched is outside the patterns, so its c becomes 3. The first alternative
  // binds c and keeps it; the wildcard binds nothing, so c there is the constant again.
  EXPECT_EQ(expandIn({c}, caseE(id("c"), {{id("c"), id("c")}, {mkExp(WildE{}), id("c")}})),
            caseE(num(3), {{id("c"), id("c")}, {mkExp(WildE{}), num(3)}}));
  // Box rules and handlers follow the same rule: a pattern that binds c, even inside a tuple,
  // protects only its own right-hand side.
  DeclP b = box("b", unfair({{tuple({id("c"), id("x")}), id("c")}, {id("x"), id("c")}}, {{"E", id("c"), id("c")}}));
  EXPECT_EQ(expandAll({c, b})[1],
            box("b", unfair({{tuple({id("c"), id("x")}), id("c")}, {id("x"), num(3)}}, {{"E", id("c"), id("c")}})));
}

TEST(ExpandMacros, LookupOrder) {
  Decls ds = {constant("k", num(1)), macro("k", {}, num(2)), macro("k", {}, num(3)), constant("n", num(4)),
              constant("n", num(5))};
  // Macros are searched before constants, even if the constant is declared earlier, and among
  // equals the first wins. So k gives 2, not 1 or 3, and n gives 4.
  EXPECT_EQ(expandIn(ds, tuple({id("k"), id("n")})), tuple({num(2), num(4)}));
}

// Shared by several tests; add must stay first, because one of them picks it as ds[0]. The macro
// dup ignores its second parameter, while alias and g stand for function names.
const Decls kMacros = {macro("add", {"x", "y"}, op("+", id("x"), id("y"))),
                       macro("dup", {"x", "z"}, tuple({id("x"), id("x")})),
                       macro("app", {"f", "x"}, ap("f", {id("x")})),
                       macro("alias", {}, id("add")),
                       macro("g", {}, id("h")),
                       macro("inc", {"x"}, op("+", id("x"), num(1))),
                       constant("k", num(7))};

TEST(ExpandMacros, MacroApplications) {
  // The argument k is expanded as well, so x + y becomes 1 + 7.
  EXPECT_EQ(expandIn(kMacros, ap("add", {num(1), id("k")})), op("+", num(1), num(7)));
  // Without arguments, a macro that has parameters is left as a plain name.
  EXPECT_EQ(expandIn(kMacros, id("add")), id("add"));
  // Two copies of a used argument; an unused one is never expanded.
  EXPECT_EQ(expandIn(kMacros, ap("dup", {id("k"), ap("add", {num(1)})})), tuple({num(7), num(7)}));
  // A parameter or parameterless macro that stands for a name can be applied.
  EXPECT_EQ(expandIn(kMacros, ap("app", {id("f"), id("k")})), ap("f", {num(7)}));
  EXPECT_EQ(expandIn(kMacros, ap("g", {num(1), id("k")})), ap("h", {num(1), num(7)}));
  // The name that alias stands for is looked up again, so add is then applied to both arguments.
  EXPECT_EQ(expandIn(kMacros, ap("alias", {num(1), num(2)})), op("+", num(1), num(2)));
  // Parameter f stands for inc, so the body f x becomes inc 2 and then 2 + 1.
  EXPECT_EQ(expandIn(kMacros, ap("app", {id("inc"), num(2)})), op("+", num(2), num(1)));
  // A macro applied to its own application is no cycle.
  EXPECT_EQ(expandIn(kMacros, ap("inc", {ap("inc", {id("k")})})), op("+", op("+", num(7), num(1)), num(1)));
}

TEST(ExpandMacros, ArgumentsKeepTheirMeaning) {
  // The argument y is the y of the application, not the macro's parameter.
  EXPECT_EQ(expandIn(kMacros, ap("add", {id("y"), num(1)})), op("+", id("y"), num(1)));
  // Parameters have to be replaced together. Replacing x by y and afterwards y by x would turn x +
  // y into x + x.
  EXPECT_EQ(expandIn(kMacros, ap("add", {id("y"), id("x")})), op("+", id("y"), id("x")));
  Decls ds = kMacros;
  ds.push_back(constant("y", num(5)));
  // With a constant y in force the argument y becomes 5, as it would outside the application.
  EXPECT_EQ(expandIn(ds, ap("add", {id("y"), num(1)})), op("+", num(5), num(1)));
  // Inside a clause that binds y, the argument y stays the clause's y.
  EXPECT_EQ(expandAll({ds[0], ds.back(), fun("f", {id("y")}, ap("add", {num(1), id("y")}))})[2],
            fun("f", {id("y")}, op("+", num(1), id("y"))));
  // A macro's parameters are not seen by the macros its body uses.
  Decls nested = {macro("free", {}, id("x")), macro("m", {"x"}, tuple({id("x"), id("free")}))};
  EXPECT_EQ(expandIn(nested, ap("m", {num(1)})), tuple({num(1), id("x")}));
}

TEST(ExpandMacros, LetBindingsHideMacrosAndConstants) {
  Decls ds = {constant("c", num(3)), macro("inc", {"x"}, op("+", id("x"), num(1)))};
  EXPECT_EQ(expandIn(ds, let({fun("c", {}, num(1))}, id("c"))), let({fun("c", {}, num(1))}, id("c")));
  // The let binds inc, so its application stays, but c is not bound and becomes 3 both in the
  // binding and in the argument.
  EXPECT_EQ(expandIn(ds, let({fun("inc", {id("x")}, id("c"))}, ap("inc", {id("c")}))),
            let({fun("inc", {id("x")}, num(3))}, ap("inc", {num(3)})));
  // The hiding ends with the let: the second component is again the constant.
  EXPECT_EQ(expandIn(ds, tuple({let({fun("c", {}, num(1))}, id("c")), id("c")})),
            tuple({let({fun("c", {}, num(1))}, id("c")), num(3)}));
}

TEST(ExpandMacros, MacrosInPatterns) {
  // The body replaces the application; its parameters stay identifiers.
  Decls ds = {macro("pair", {"x"}, tuple({id("x"), id("k")})), constant("k", num(7))};
  // The k from the macro's body stays a name although a constant k exists, and the argument 1 is
  // dropped.
  EXPECT_EQ(expandAll({ds[0], ds[1], fun("f", {ap("pair", {num(1)})}, num(0))})[2],
            fun("f", {tuple({id("x"), id("k")})}, num(0)));
}

TEST(ExpandMacros, Types) {
  Decls ds = {constant("N", num(4)), macro("twice", {"x"}, op("*", id("x"), num(2)))};
  // Sizes are evaluated, not only expanded: with N = 4 the outer size N * 2 becomes 8 and the
  // inner one 4.
  TypeP sized = mkType(MacroVectorT{op("*", id("N"), num(2)), mkType(MacroVectorT{id("N"), intT()})});
  EXPECT_EQ(expandIn(ds, typed(id("v"), sized)), typed(id("v"), vecT(8, vecT(4, intT()))));
  // The macro is expanded before the size is evaluated: twice 3 becomes 3 * 2, which is 6.
  TypeP viaMacro = mkType(MacroVectorT{ap("twice", {num(3)}), intT()});
  Decls out =
      expandAll({ds[0], ds[1], funType("f", funT(viaMacro, listT(sized))), mkDecl(OperationD{"op", "ext", viaMacro}),
                 mkDecl(ExnD{"E", tupleT({viaMacro})}), mkDecl(UnionD{"U", {}, {Constr{"C", {viaMacro}}}})});
  EXPECT_EQ(out[2], funType("f", funT(vecT(6, intT()), listT(vecT(8, vecT(4, intT()))))));
  EXPECT_EQ(out[3], mkDecl(OperationD{"op", "ext", vecT(6, intT())}));
  EXPECT_EQ(out[4], mkDecl(ExnD{"E", tupleT({vecT(6, intT())})}));
  EXPECT_EQ(out[5], mkDecl(UnionD{"U", {}, {Constr{"C", {vecT(6, intT())}}}}));
  EXPECT_EQ(orvotest::fatalText([&] {
              expandIn({}, typed(id("v"), mkType(MacroVectorT{id("M"), intT()})));
            }),
            "No such constant: M");
}

TEST(ExpandMacros, BoxLocalsAreAScope) {
  DeclP inner = constant("c", num(2));
  Body body = unfair({{id("x"), id("c")}}, {}, {inner, fun("f", {}, id("c"))});
  Decls out = expandAll({constant("c", num(1)), box("b", body)});
  // Locals see the inner constant, so f gives 2, but the rules of the box are outside that scope
  // and take 1 from the top level.
  EXPECT_EQ(out[1], box("b", unfair({{id("x"), num(1)}}, {}, {constant("c", num(2)), fun("f", {}, num(2))})));
}

TEST(ExpandMacros, DeclarationsKeepTheirPlaces) {
  // A macro's own body is not expanded where it is declared, so k must still be there afterwards.
  DeclP m = macro("m", {"x"}, ap("undefined", {id("k")}));
  DeclP raw = rawWire(ref("b"), {mstream(ref("s", id("k")))}, {});
  Decls out = expandAll({m, constant("k", num(1)), constant("j", macroE(id("k"))), raw,
                         forWire("i", id("k"), id("k"), raw, Exps{id("k")})});
  // Constant bodies, loop bounds and loop exceptions are expanded, while the index k in the raw
  // wire stays, both at top level and inside the loop.
  EXPECT_EQ(out, (Decls{m, constant("k", num(1)), constant("j", num(1)), raw,
                        forWire("i", num(1), num(1), raw, Exps{num(1)})}));
}

TEST(ExpandMacros, LoopVariableHidesConstants) {
  DeclP inner = forWire("j", id("i"), id("k"), noDecl());
  Decls out = expandAll({constant("i", num(7)), constant("k", num(2)), forWire("i", num(1), id("i"), inner)});
  // The bounds of the outer loop lie outside its scope, so the upper one becomes 7. In the nested
  // loop i is the loop variable and stays, while k becomes 2.
  EXPECT_EQ(out[2], forWire("i", num(1), num(7), forWire("j", id("i"), num(2), noDecl())));
  // Local declarations inside the loop see their own constant of the hidden
  // name; the box's rules see neither; both see the other constants.
  const ExpP uses = tuple({id("i"), id("k")});
  DeclP b = box("b", unfair({{id("x"), uses}}, {}, {constant("i", num(3)), fun("g", {}, uses)}));
  DeclP want = box("b", unfair({{id("x"), tuple({id("i"), num(2)})}}, {},
                               {constant("i", num(3)), fun("g", {}, tuple({num(3), num(2)}))}));
  EXPECT_EQ(expandAll({constant("i", num(7)), constant("k", num(2)), forWire("i", num(1), num(2), b)})[2],
            forWire("i", num(1), num(2), want));
}

TEST(ExpandMacros, Errors) {
  // Adds macros that cannot end: self applies itself, loop stands for itself, and a and b use each
  // other.
  Decls ds = kMacros;
  ds.insert(ds.end(), {macro("self", {"x"}, ap("self", {id("x")})), macro("loop", {}, id("loop")),
                       macro("a", {}, op("+", id("b"), num(1))), macro("b", {}, id("a"))});
  struct Case {
    ExpP e;
    std::string message;
  } cases[] = {
      {ap("add", {num(1)}), "not a valid macro expansion for : add([1<<Nothing>>])"},
      {ap("add", {id("k"), num(2), num(3)}),
       "not a valid macro expansion for : add([k<<Nothing>>,2<<Nothing>>,3<<Nothing>>])"},
      {ap("app", {id("alias"), num(1)}), "not a valid macro expansion for : add([x<<Nothing>>])"},
      {ap("k", {id("x")}),
       "k cannot be applied to [x<<Nothing>>]: it stands for 7<<Nothing>>, not for a function name"},
      {ap("app", {brack(id("fn")), num(1)}),
       "f cannot be applied to [x<<Nothing>>]: it stands for (fn<<Nothing>>)<<Nothing>><<Rax5: Nothing>>, not for a "
       "function name"},
      {ap("self", {num(1)}), "self is defined in terms of itself"},
      {ap("loop", {num(1)}), "loop is defined in terms of itself"},
      {id("a"), "a is defined in terms of itself"},
  };
  // Messages show arguments as written, k and not 7. In app applied to alias, the failing call is
  // the one in app's body, so the text shows its x. A bracketed name does not count as a function
  // name.
  for (const Case& c : cases) EXPECT_EQ(expandError(ds, c.e), c.message);
  // A constant's own declaration is expanded too, used or not.
  EXPECT_EQ(expandError({constant("K", op("*", id("K"), num(2)))}, num(0)), "K is defined in terms of itself");
  // Expansion starts with the first declaration, so the cycle is reported under A and not under B.
  EXPECT_EQ(expandError({constant("A", id("B")), constant("B", op("+", id("A"), num(1)))}, num(0)),
            "A is defined in terms of itself");
  // This box body is not expected by the pass at all, so it ends in an internal error and not in a
  // message about the program.
  EXPECT_EQ(orvotest::fatalText([] { expandAll({box("r", RFairB{})}); }),
            "PANIC: macroBody: unexpected box body RFairB");
}

// Both uses of two lack an argument. The text must show 1, from the function f, and not 2, from
// the later expression.
TEST(ExpandMacros, FirstFaultInDeclarationOrder) {
  Decls ds = {macro("two", {"x", "y"}, id("x")), fun("f", {}, ap("two", {num(1)})), exprD(ap("two", {num(2)}))};
  EXPECT_EQ(orvotest::fatalText([&] { expandAll(ds); }), "not a valid macro expansion for : two([1<<Nothing>>])");
}

}  // namespace

}  // namespace expand_macros_test
