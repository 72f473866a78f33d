/*
 * Checks tcLocalDecls on lists of local definitions and signatures, and let expressions through
 * tc. The helper check prints the outcome followed by the scheme a name has in the final type
 * environment, so a failing row also shows what had been bound before the error. The right-hand
 * sides draw on a small environment with one closed, one polymorphic and one open entry.
 */
#include "typing/local_decls.h"

#include <gtest/gtest.h>

#include "checking.h"
#include "tree_builder.h"
#include "typing/tc.h"

namespace local_decls_test {

using namespace tcterms;
namespace tr = orvotest::tree;
using AbsSyn::DeclP;
using AbsSyn::Decls;

namespace {

// The checker's own bool, as opposed to AbsSyn::boolT(), which is the written type used in
// signatures.
const TypeP boolT = base(TagKind::Tbool);
// loose has the unquantified variable t9, so a definition equal to it must not be generalised: v
// comes out as t9, without a quantifier.
const TEnv env = TEnv()
                     .insert("yes", scheme(boolT))
                     .insert("ident", scheme(arrow(var("a"), var("a")), {"a"}))
                     .insert("loose", scheme(fresh(9)));

class LocalDecls : public TcTest {};

// The declarations checked, then the scheme the name has afterwards.
std::string check(const Decls& ds, const std::string& name) {
  TcState state;
  std::string r = outcome(
      env, {}, [&](TcM& m) { tcLocalDecls(m, ds); }, &state);
  r += " " + name + ":";
  if (const TypeScheme* s = state.typeEnv.find(name)) {
    // Each quantified variable is written with a dot before the type, so "t0.t0->t0" is closed
    // over t0 while "t9" is free. A name without an entry leaves nothing after the colon.
    for (const TName& v : s->vars) r += tnameText(v) + ".";
    r += tyText(s->type);
  }
  return r;
}

TEST_F(LocalDecls, DefinitionsAndSignatures) {
  AbsSyn::TypeP boolToBool = tr::funT(AbsSyn::boolT(), AbsSyn::boolT());
  // Signatures are applied after the definitions even when listed first: h already has type bool
  // when its signature's t0 fails against it. In the row with two written variables, a and b
  // become t1 and t2, and g's scheme is instantiated to t3->t3, which cannot match two distinct
  // variables; g keeps its inferred scheme.
  struct Case {
    const char* what;
    std::string name;
    Decls decls;
    std::string result;
  } cases[] = {
      {"definition generalised", "g", {tr::fun0("g", tr::id("ident"))}, "ok g:t0.t0->t0"},
      {"signature after its definition",
       "g",
       {tr::funType("g", boolToBool), tr::fun0("g", tr::id("ident"))},
       "ok g:bool->bool"},
      {"free variable of the environment stays", "v", {tr::fun0("v", tr::id("loose"))}, "ok v:t9"},
      {"signature of an outer name", "yes", {tr::funType("yes", AbsSyn::boolT())}, "ok yes:bool"},
      {"signature of an unknown name",
       "nope",
       {tr::funType("nope", AbsSyn::boolT())},
       "tc (roundabout ?:?): unknown identifier: nope nope:"},
      {"signature more general than the definition",
       "h",
       {tr::funType("h", tr::varT("a")), tr::fun0("h", tr::id("yes"))},
       "tc (roundabout ?:?): can't unify: bool with t0 h:bool"},
      {"distinct written variables stay distinct",
       "g",
       {tr::funType("g", tr::funT(tr::varT("a"), tr::varT("b"))), tr::fun0("g", tr::id("ident"))},
       "tc (roundabout ?:?): can't unify: t3->t3 with t1->t2 g:t0.t0->t0"},
      {"other declarations",
       "v",
       {tr::fun0("v", tr::id("yes")), tr::box("b", tr::unfair({}))},
       "invalid local declaration v:"},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.decls, c.name), c.result) << c.what;
}

TEST_F(LocalDecls, ResultsAndGlobalNames) {
  DeclP sig = tr::funType("g", tr::funT(AbsSyn::boolT(), AbsSyn::boolT()));
  DeclP def = tr::fun0("g", tr::id("ident"));
  Decls out;
  TcState state;
  // The outer g is a global function. Once the local g is bound that entry must be gone, as the
  // last expectation checks.
  GlobalEnv globals = GlobalEnv().insert("g", GlFun{1});
  ASSERT_EQ(outcome(
                env, globals,
                [&](TcM& m) {
                  out = tcLocalDecls(m, {sig, def});
                },
                &state),
            "ok");
  // The result lists the definition before the signature, although they were passed in the
  // opposite order. The body keeps its inferred type t0->t0 and is not narrowed to bool->bool.
  ASSERT_EQ(out.size(), 2u);
  const auto* f = AbsSyn::as<AbsSyn::MFunD>(out[0]);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->clauses.size(), 1u);
  EXPECT_TRUE(f->clauses[0].first.empty());
  EXPECT_EQ(recordedText(f->clauses[0].second), "t0->t0");
  EXPECT_TRUE(out[1].same(sig));
  EXPECT_EQ(state.globalEnv.find("g"), nullptr);
}

// A conditional records its then-branch's type as it was checked; a raise
// there is a variable that the else-branch binds only afterwards. The
// definition is generalised over its type as bound, not over that variable.
TEST_F(LocalDecls, DefinitionGeneralisedUnderItsBindings) {
  TEnv types = env.insert("E", scheme(boolT));
  GlobalEnv globals = GlobalEnv().insert("E", GlExn{});
  // Two arguments tell right from wrong here. With h generalised as t->t, h yes is bool, and a
  // second argument asks bool to be bool->t3. Generalised over the raise's own variable, h could
  // take any type at each use and the first row would pass.
  struct Case {
    const char* what;
    AbsSyn::ExpP use;
    std::string result;
  } cases[] = {
      {"too many arguments", tr::ap("h", {tr::id("yes"), tr::id("yes")}),
       "tc (roundabout ?:?): can't unify: bool with bool->t3"},
      {"one argument", tr::ap("h", {tr::id("yes")}), "ok"},
  };
  for (const Case& c : cases) {
    AbsSyn::ExpP h = tr::ifE(tr::id("yes"), tr::raise("E", tr::id("yes")), tr::id("ident"));
    AbsSyn::ExpP e = tr::let({tr::fun0("h", h)}, c.use);
    EXPECT_EQ(outcome(types, globals, [&](TcM& m) { tc(m, e); }), c.result) << c.what;
  }
}

TEST_F(LocalDecls, LetThroughTheExpressionChecker) {
  AbsSyn::ExpP e = tr::let({tr::fun0("g", tr::id("ident"))}, tr::ap("g", {tr::id("yes")}));
  std::string type;
  EXPECT_EQ(outcome(env, {}, [&](TcM& m) { type = recordedText(tc(m, e)); }), "ok");
  // g is instantiated at its use, so applying it to yes makes the whole let bool.
  EXPECT_EQ(type, "bool");
}

}  // namespace

}  // namespace local_decls_test
