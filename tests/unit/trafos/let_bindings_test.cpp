/*
 * Checks how a list of declarations extends a type environment: the entries that typed
 * declarations leave behind, the messages on which unsuitable ones stop, and the lines written
 * while tracing. The declarations come from bind or straight from the tree builder, and results
 * are compared by value.
 */
#include "translation/let_bindings.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "tree_builder.h"

namespace let_bindings_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

// The body is the literal 1 whatever t is, since the tests look at the annotation and not at the
// expression.
AbsSyn::DeclP bind(const std::string& n, const TypeP& t) { return tree::fun0(n, AbsSyn::setAType(tree::num(1), t)); }

TEST(AddLetBind, Table) {
  TEnv env = TEnv().insert("f", TypeScheme{{mkSymName(1)}, arrow(fresh(1), fresh(1))}).insert("g", {{}, intTy()});
  EXPECT_TRUE(Trafos::addLetBind(env, {}).sameAs(env));
  TEnv out = Trafos::addLetBind(env, {bind("x", intTy()), bind("f", boolTy()), bind("x", natTy()),
                                      bind("v", fresh(7))});
  // f and g were there, x and v are new: 4 entries. The later x replaces the earlier one.
  EXPECT_EQ(out.size(), 4u);
  EXPECT_EQ(*out.find("x"), (TypeScheme{{}, natTy()}));
  EXPECT_EQ(*out.find("f"), (TypeScheme{{}, boolTy()}));
  EXPECT_EQ(*out.find("g"), (TypeScheme{{}, intTy()}));
  // No variable is quantified here: fresh(7) stays open in the entry instead of being generalised.
  EXPECT_EQ(*out.find("v"), (TypeScheme{{}, fresh(7)}));
  EXPECT_EQ(Trafos::extd_te(env, bind("y", list(var("a")))), std::pair(std::string("y"), TypeScheme{{}, list(var("a"))}));
}

TEST(AddLetBind, Stops) {
  AbsSyn::DeclP box = tree::box("b", tree::unfair({}));
  AbsSyn::DeclP withParams = tree::fun("h", {tree::id("p")}, tree::num(1));
  EXPECT_EQ(fatalText([] { Trafos::addLetBind({}, {bind("x", intTy()), tree::fun0("y", tree::ap("g", {}))}); }),
            "PANIC: extd_te: no type annotation for expression 'g $<' in FunD0 for variable 'y'");
  EXPECT_EQ(fatalText([] { Trafos::extd_te({}, tree::mfun("f", {})); }), "PANIC: unexpected declaration MFunD of 'f");
  EXPECT_EQ(fatalText([&] { Trafos::extd_te({}, box); }),
            "PANIC: extd_te: unexpected declaration '" + ShowAnnot::ashow(box) + "' (2)");
  EXPECT_EQ(fatalText([&] { Trafos::extd_te({}, withParams); }),
            "PANIC: extd_te: unexpected declaration '" + ShowAnnot::ashow(withParams) + "' (8)");
}

TEST(AddLetBind, Trace) {
  // An arrow prints its argument with a comma, hence "int, ->bool".
  tcterms::expectTrace([] { Trafos::addLetBind({}, {bind("x", intTy()), bind("k", arrow(intTy(), boolTy()))}); },
                       "%% addLetBind: x |-> int\n%% addLetBind: k |-> int, ->bool\n");
}

}  // namespace

}  // namespace let_bindings_test
