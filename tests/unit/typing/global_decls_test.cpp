// The whole-program driver's result, the schemes of data types, and the
// check of an inferred type against a declared one.
#include <gtest/gtest.h>

#include "checking.h"
#include "program.h"
#include "typing/decl_kinds.h"
#include "typing/global_decls.h"
#include "typing/links.h"
#include "typing/schemes.h"

namespace global_decls_test {

namespace {

using namespace tcprogram;

// Returns a copy of the entry, or nothing when the key is absent, so an expectation can cover
// presence and value in one comparison and the result does not depend on env staying alive.
template <class E, class K>
auto look(const E& env, const K& key) {
  auto* v = env.find(key);
  return v ? std::optional(*v) : std::nullopt;
}

// With nothing to check, no fresh variable is drawn and nothing is bound. The environments are
// compared by size with the built-in ones, so this shows that no entries were added, not that the
// contents agree.
TEST(GlobalDecls, EmptyProgramLeavesTheStartingState) {
  GlobalTcResult r = t_global_decls(false, AModule{"prog", {}}, false);
  EXPECT_TRUE(r.groups.empty());
  EXPECT_EQ(r.program, (AModule{"prog", {}}));
  ASSERT_TRUE(r.state);
  EXPECT_EQ(r.state->counter, 0);
  EXPECT_EQ(r.state->subst.size(), 0u);
  EXPECT_EQ(r.state->savedSubst.size(), 0u);
  EXPECT_EQ(r.state->typeEnv.size(), builtinTypeEnv(false).size());
  EXPECT_EQ(r.state->globalEnv.size(), builtinTypeEnv2(false).size());
}

// Checking order is dependency order, the final substitution is saved, and
// a declaration without types keeps its place.
TEST(GlobalDecls, TypedProgramInDependencyOrder) {
  // The use stands before the definition on purpose. Checking must turn them round, since f needs
  // its scheme before f 1 can be typed, and inSource must then undo that.
  const DeclP use = mkDecl(ExprD{ap("f", {num(1)})});
  const DeclP def = mkDecl(MFunD{"f", {{{id("x")}, id("x")}}});
  const DeclP exported = mkDecl(ExportD{{"f"}});
  GlobalTcResult r = t_global_decls(false, AModule{"prog", {use, exported, def}}, false);
  ASSERT_EQ(r.program.decls.size(), 3u);
  ASSERT_TRUE(as<MFunD>(r.program.decls[0]));
  EXPECT_EQ(r.program.decls[1], exported);
  const ExprD* e = as<ExprD>(r.program.decls[2]);
  ASSERT_TRUE(e);
  EXPECT_EQ(recordedText(e->exp), "(int {size 2})");
  ASSERT_TRUE(r.state);
  EXPECT_EQ(substText(r.state->savedSubst), substText(r.state->subst));
  EXPECT_EQ(r.groups.size(), 3u);
  // The same typed declarations in source order, for code generation.
  EXPECT_EQ(r.inSource.name, "prog");
  EXPECT_EQ(r.inSource.decls, (Decls{r.program.decls[2], exported, r.program.decls[0]}));
}

// Independent declarations come out of the dependency order last first; the
// source order puts them back, an equal copy where the first stands.
TEST(GlobalDecls, SourceOrderKeepsEachDeclarationOnceAtItsFirstPlace) {
  // The literal 1 is given twice, at positions 0 and 4, so five declarations go in and four come
  // out. Whichever copy was kept in dependency order, it has to appear at position 0 in inSource.
  const DeclP one = mkDecl(ExprD{num(1)});
  const DeclP two = mkDecl(ExprD{ex(BoolE{true})});
  const DeclP three = mkDecl(ExprD{ap("f", {num(3)})});
  const DeclP def = mkDecl(MFunD{"f", {{{id("x")}, id("x")}}});
  GlobalTcResult r = t_global_decls(false, AModule{"", {one, two, def, three, mkDecl(ExprD{num(1)})}}, false);
  ASSERT_EQ(r.program.decls.size(), 4u);
  EXPECT_EQ(r.program.decls[2], three);
  EXPECT_EQ(r.program.decls[3], two);
  ASSERT_EQ(r.inSource.decls.size(), 4u);
  EXPECT_EQ(r.inSource.decls[0], one);
  EXPECT_EQ(r.inSource.decls[1], two);
  EXPECT_TRUE(as<MFunD>(r.inSource.decls[2]));
  EXPECT_EQ(r.inSource.decls[3], three);
}

// f takes its argument against the pattern 0, which makes it int, so applying it to a boolean
// cannot unify. The driver does not return the error to its caller but stops with it, which is why
// the text is read through fatalText.
TEST(GlobalDecls, TypeErrorStopsWithItsText) {
  const DeclP bad = mkDecl(ExprD{ap("f", {ex(BoolE{true})})});
  const DeclP def = mkDecl(MFunD{"f", {{{num(0)}, num(1)}}});
  EXPECT_EQ(fatalText([&] { t_global_decls(false, AModule{"", {bad, def}}, false); }),
            "tc (roundabout ?:? mismatching constructor names or arg-list lengths): can't unify: int with bool");
}

TEST(GlobalDecls, MutuallyRecursiveDefinitionsAreTypedTogether) {
  // f x = g x; g y = f y: both polymorphic once generalised together.
  const DeclP f = mkDecl(MFunD{"f", {{{id("x")}, ap("g", {id("x")})}}});
  const DeclP g = mkDecl(MFunD{"g", {{{id("y")}, ap("f", {id("y")})}}});
  // Uses f at a number and g at a boolean in one expression, which works only if both have been
  // generalised before this declaration is checked.
  const DeclP use = mkDecl(ExprD{ex(TupleE{{ap("f", {num(1)}), ap("g", {ex(BoolE{true})})}})});
  GlobalTcResult r = t_global_decls(false, AModule{"", {f, g, use}}, false);
  ASSERT_TRUE(r.state);
  for (const char* name : {"f", "g"}) {
    std::optional<TypeScheme> s = look(r.state->typeEnv, name);
    ASSERT_TRUE(s) << name;
    // Argument and result stay unrelated, because neither body does more than call the other
    // function. That leaves two variables in each scheme.
    EXPECT_EQ(s->vars.size(), 2u) << name;
    EXPECT_EQ(look(r.state->globalEnv, name), std::optional<GlobalKind>(GlFun{1})) << name;
  }
}

// A function is checked as recursive, with one fresh variable more, only
// when its bodies use its name freely: a name its own patterns bind is no
// use, a use inside a local definition is one.
TEST(GlobalDecls, RecursiveOnlyWhereTheBodiesUseTheOwnName) {
  auto checked = [](const Clause& c) { return t_global_decls(false, AModule{"", {mkDecl(MFunD{"f", {c}})}}, false); };
  // The counter tells how many fresh variables were drawn. Comparing two clauses that differ just
  // in a bound name therefore shows whether the name f made the checker treat the function as
  // recursive.
  auto counterOf = [&](const Clause& c) { return checked(c).state->counter; };
  auto caseOf = [](const std::string& bound) { return ex(CaseE{id("x"), {{id(bound), id(bound)}}}); };
  EXPECT_EQ(counterOf({{id("f")}, id("f")}), counterOf({{id("x")}, id("x")}));
  EXPECT_EQ(counterOf({{id("x")}, caseOf("f")}), counterOf({{id("x")}, caseOf("y")}));
  // The local y is never used, but its definition is still checked, so f has to be known inside
  // its own body. Reaching a state at all shows that; the one variable is the shared type of
  // argument and result.
  const ExpP localUse = ex(LetE{{mkDecl(FunD0{"y", id("f")})}, id("x")});
  GlobalTcResult r = checked({{id("x")}, localUse});
  ASSERT_TRUE(r.state);
  std::optional<TypeScheme> s = look(r.state->typeEnv, "f");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->vars.size(), 1u);
}

// A constructor gets two schemes. The plain name has the curried type, a -> List a -> List a for
// Cons, and the name with "#" has a tuple with the result type first and the arguments after it.
// For Nil this is the bare type and a tuple of one. GlCons holds the number of arguments, and the
// type name itself enters the global environment but not the type environment.
TEST(UnionDecl, ConstructorsAndTheirTupleForms) {
  const Ty d = data("List", {var("a")});
  auto type = [](const std::string& n) { return mkType(ConT{n, {mkType(VarT{"a"})}}); };
  const UnionD u{"List", {"a"}, {Constr{"Cons", {mkType(VarT{"a"}), type("List")}}, Constr{"Nil", {}}}};
  TcState state;
  EXPECT_EQ(outcome(TEnv(), GlobalEnv(), [&](TcM& m) { t_union_decl(m, mkDecl(u), u); }, &state), "ok");
  EXPECT_EQ(look(state.typeEnv, "Nil"), std::optional(over({"a"}, d)));
  EXPECT_EQ(look(state.typeEnv, "#Nil"), std::optional(over({"a"}, tuple({d}))));
  EXPECT_EQ(look(state.typeEnv, "Cons"), std::optional(over({"a"}, arrow(var("a"), arrow(d, d)))));
  EXPECT_EQ(look(state.typeEnv, "#Cons"), std::optional(over({"a"}, tuple({d, var("a"), d}))));
  EXPECT_EQ(look(state.globalEnv, "Cons"), std::optional<GlobalKind>(GlCons{2}));
  EXPECT_EQ(look(state.globalEnv, "Nil"), std::optional<GlobalKind>(GlCons{0}));
  EXPECT_EQ(look(state.globalEnv, "List"), std::optional<GlobalKind>(GlUnion{}));
  EXPECT_FALSE(look(state.typeEnv, "List"));
}

// C is declared with one argument and then again with none. The later entry must not replace the
// first, so the recorded count stays 1.
TEST(UnionDecl, ConstructorWithArgumentsWinsASharedName) {
  const UnionD u{"T", {}, {Constr{"C", {mkType(BoolT{})}}, Constr{"C", {}}}};
  TcState state;
  outcome(TEnv(), GlobalEnv(), [&](TcM& m) { t_union_decl(m, mkDecl(u), u); }, &state);
  EXPECT_EQ(look(state.globalEnv, "C"), std::optional<GlobalKind>(GlCons{1}));
}

// The inferred type must be at least as general as the declared one.
TEST(MatchDeclared, InferredAgainstDeclared) {
  // Variables of the declared type are fixed, while those of the inferred type may be bound, each
  // to one thing. So t0->t1 fits t5->t5, but int cannot become t5. In the last case t1 would have
  // to be both t6 and t5. Such a conflict between bindings is reported with the two whole types,
  // whereas a plain mismatch names just the parts that differ.
  const struct {
    Ty inferred, declared;
    std::string outcome;
  } cases[] = {
      {arrow(fresh(0), fresh(0)), arrow(fresh(5), fresh(5)), "ok"},
      {arrow(fresh(0), fresh(1)), arrow(fresh(5), fresh(5)), "ok"},
      {fresh(0), tInt, "ok"},
      {arrow(tInt, tInt), arrow(fresh(5), fresh(5)),
       "tc (roundabout ): can't unify: int with t5"},
      {arrow(fresh(0), fresh(0)), arrow(fresh(5), fresh(6)), "tc (roundabout ): can't unify: t0->t0 with t5->t6"},
      {arrow(fresh(0), arrow(fresh(1), fresh(1))), arrow(fresh(5), arrow(fresh(6), fresh(5))),
       "tc (roundabout ): can't unify: t0->t1->t1 with t5->t6->t5"},
  };
  for (const auto& c : cases) {
    // Clears the position kept from earlier checks, so the texts have nothing after "roundabout".
    tcLocated("");
    EXPECT_EQ(outcome(TEnv(), GlobalEnv(), [&](TcM& m) { matchDeclared(m, c.inferred, c.declared); }), c.outcome)
        << tyText(c.inferred) << " against " << tyText(c.declared);
  }
}

TEST(Links, InputWireShadowsOutputOfTheSameName) {
  // Wire x is an int among the inputs and a bool among the outputs, so the type found tells which
  // list wins. y shows that outputs are still searched when no input matches.
  GlobalEnv kinds = GlobalEnv().insert("b", GlBox{{{"x", tInt}}, {{"x", tBool}, {"y", tChar}}});
  std::optional<Ty> x, y, z, none;
  outcome(TEnv(), kinds, [&](TcM& m) {
    x = lookupBoxWire(m, "b", "x");
    y = lookupBoxWire(m, "b", "y");
    z = lookupBoxWire(m, "b", "z");
    // An unknown box gives an empty result just as an unknown wire does, so a caller cannot tell
    // the two apart from the result.
    none = lookupBoxWire(m, "c", "x");
  });
  EXPECT_EQ(x, std::optional(tInt));
  EXPECT_EQ(y, std::optional(tChar));
  EXPECT_FALSE(z);
  EXPECT_FALSE(none);
}

}  // namespace

}  // namespace global_decls_test
