/*
 * Checks the repair of missing type annotations: an expression is given a context type, which is
 * used where a node has no type of its own and is passed down to the components of tuples, vectors
 * and constructors. The main table compares a text that shows the type of each node reached, so it
 * tells a repaired component from an untouched one. Constructor arguments get their types from the
 * type environment, here one with a single union Pair. The other tests check the stops, with their
 * positions, and the order in which warnings are written.
 */
#include "translation/fix_type_ann.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "trafo_state/tenv_of_decl.h"
#include "context_cases.h"
#include "tree_builder.h"

namespace fix_type_ann_test {

using namespace typeterms;
using orvotest::fatalText;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;
using Typing::TEnv;

namespace {

using Case = orvotest::ContextCase;

ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }

// The tree with every node's type: "x:int".
std::string typedText(const ExpP& e);

// Calls typedText for each element and is called by it in turn, which is why that function is
// declared ahead.
std::string typesOf(const AbsSyn::Exps& xs) {
  std::string out;
  for (const ExpP& x : xs) out += (out.empty() ? "" : " ") + typedText(x);
  return out;
}

// A node without a type shows as ":-". Tuples, vectors and constructors are taken apart so their
// components show types too; any other node is displayed whole, with its type at the end.
std::string typedText(const ExpP& e) {
  std::optional<TypeP> t = AbsSyn::getAType(e);
  std::string own = ":" + (t ? tyText(*t) : std::string("-"));
  if (const auto* x = AbsSyn::as<AbsSyn::TupleE>(e)) return "(" + typesOf(x->components) + ")" + own;
  if (const auto* x = AbsSyn::as<AbsSyn::VectorE>(e)) return "<" + typesOf(x->elements) + ">" + own;
  if (const auto* x = AbsSyn::as<AbsSyn::ConstrE>(e)) return x->constr + "{" + typesOf(x->args) + "}" + own;
  // The node's own annotations are removed first, so its type appears once, after the colon.
  std::string shown = ShowAnnot::show(AbsSyn::annotas(e, AbsSyn::Annots()));
  // The 11 is the length of the marker <<Nothing>>, which stands at nodes without a type. A
  // subexpression that does have a type keeps its <<Just ...>> in the text, so an unexpected
  // annotation inside an if would make the case fail.
  for (size_t at; (at = shown.find("<<Nothing>>")) != std::string::npos;) shown.erase(at, 11);
  return shown + own;
}

// Pair has one constructor of the same name with the arguments int and nat, which differ so that a
// mixed-up order would show.
TEnv pairEnv() {
  return TraMonad::mkTEnv(AbsSyn::mkDecl(AbsSyn::UnionD{"Pair", {}, {{"Pair", {tree::intT(), tree::natT()}}}}));
}

TEST(FixTypeAnn, Table) {
  TEnv env = pairEnv();
  TypeP pair = data("Pair");
  ExpP x = tree::id("x"), y = tree::id("y");
  ExpP xInt = typed(x, intTy());
  // A type already present wins over the context, and a fresh variable counts as none even inside
  // a list. A named variable or a fresh size is left alone. A tuple's own (int,nat) is passed to
  // its components although the context says (bool,bool). A constructor with its own type is not
  // entered, so its arguments stay ":-", while one without gets int and nat from the environment.
  for (const Case& c : std::vector<Case>{
           {"untyped identifier", intTy(), x, "x:int"},
           {"typed identifier", boolTy(), xInt, "x:int"},
           {"fresh variable counts as missing", list(intTy()), typed(x, list(fresh(1))), "x:[int]"},
           {"named variable stays", list(intTy()), typed(x, list(var("a"))), "x:[a]"},
           {"fresh size of a base type stays", boolTy(), typed(x, mkTcon(TagKind::Tint, {fresh(2)})),
            "x:(int t2)"},
           {"application", intTy(), tree::ap("f", {x}), "(f x):int"},
           {"tail call", intTy(), tree::apTC("f", 0, 0, {x}), "(@TC@ f 0 0 x):int"},
           {"any other node, components untouched", intTy(), tree::ifE(x, y, y), "if x then y else y:int"},
           {"tuple keeps its own type", tuple({boolTy(), boolTy()}),
            typed(tree::tuple({x, y}), tuple({intTy(), natTy()})), "(x:int y:nat):(int,nat)"},
           {"tuple from ?tuple context", data("?tuple2intnat", {intTy(), natTy()}), tree::tuple({x, xInt}),
            "(x:int x:int):(?tuple2intnat int nat)"},
           {"tuple from its ?bundle annotation", intTy(),
            typed(tree::tuple({x, y}), data("?bundle2intnat", {intTy(), natTy()})), "(x:int y:nat):(?bundle2intnat int nat)"},
           {"tuple of one from a plain annotation", intTy(), typed(tree::tuple({x}), boolTy()), "(x:bool):bool"},
           {"nested tuple", tuple({intTy(), tuple({natTy(), boolTy()})}), tree::tuple({x, tree::tuple({y, x})}),
            "(x:int (y:nat x:bool):(nat,bool)):(int,(nat,bool))"},
           {"vector needing repair", vec(2, intTy()), tree::vec({x, y}), "<x:int y:int>:vector 2 of int"},
           {"vector with its own type", vec(2, intTy()), typed(tree::vec({x}), vec(3, boolTy())),
            "<x:bool>:vector 3 of bool"},
           {"constructor with its own type", intTy(), typed(tree::constr("Pair", {x, y}), pair), "Pair{x:- y:-}:Pair"},
           {"constructor repaired", pair, tree::constr("Pair", {x, typed(y, list(fresh(4)))}),
            "Pair{x:int y:nat}:Pair"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(typedText(Trafos::fix_type_ann(env, c.context, c.in)), c.out);
  }
  // When there is nothing to repair the very same node comes back, not an equal copy, so the
  // pointers are compared.
  EXPECT_EQ(Trafos::fix_type_ann(env, boolTy(), xInt).get(), xInt.get());
}

TEST(FixTypeAnn, Stops) {
  TEnv env = pairEnv();
  ExpP x = tree::id("x");
  // Sets a position, which the message has to show as 3:4. Nodes without one are reported as ?:?.
  auto at = [](ExpP e) { return AbsSyn::annotas(e, tree::at(3, 4)); };
  ExpP pairTuple = at(tree::tuple({x, x})), empty = tree::tuple({});
  ExpP oneArg = at(tree::constr("Pair", {x}));
  // Three components against a type of two: the count is checked against the tuple's own type, as
  // the context int is not used here.
  ExpP three = typed(tree::tuple({x, x, x}), tuple({intTy(), intTy()}));
  struct Case {
    TypeP context;
    ExpP in;
    std::string message;
  };
  // A ?bundle type is refused as the context of a tuple, though the table above accepts it as the
  // tuple's own annotation. A constructor can stop in two ways: Pair is known but wants two
  // arguments, while Other has no entry, so the stop comes from getConstructorTypes and bears no
  // position.
  for (const Case& c : std::vector<Case>{
           {intTy(), pairTuple, "PANIC \"3:4\": fix_type_ann: illegal type int for TupleE " + ShowAnnot::ashow(pairTuple)},
           {data("?bundle2intint", {intTy(), intTy()}), pairTuple,
            "PANIC \"3:4\": fix_type_ann: illegal type (?bundle2intint int int) for TupleE " + ShowAnnot::ashow(pairTuple)},
           {intTy(), empty, "PANIC \"?:?\": fix_type_ann: illegal type int for TupleE " + ShowAnnot::ashow(empty)},
           {intTy(), three,
            "PANIC \"?:?\": fix_type_ann: mis-matching numbers of components in TupleE " + ShowAnnot::ashow(three) +
                " for type (int,int)"},
           {tuple({intTy(), intTy()}), tree::tuple({x}),
            "PANIC \"?:?\": fix_type_ann: mis-matching numbers of components in TupleE (x<<Nothing>>)<<Nothing>> for type (int,int)"},
           {data("Pair"), oneArg,
            "PANIC \"3:4\": fix_type_ann: after getConstructorTypes: mis-matching numbers of arguments to "
            "constructor '\"Pair\"'\n ConstrE is: Pair x  \n TEnv says:  \"Pair\"int nat"},
           {data("Other"), oneArg,
            "PANIC: getConstructorTypes: no constructors found for type 'Other' (unreduced type was 'Other'); "
            "supposed to be type of constructor 'Pair'"},
           {intTy(), typed(tree::vec({x}), intTy()), "PANIC: baseTy applied to type int; should be vector or list"},
       }) {
    EXPECT_EQ(fatalText([&] { Trafos::fix_type_ann(env, c.context, c.in); }), c.message);
  }
}

// A parent's line comes before its components'; a constructor's line
// before its count stop. Nothing is written with the switch off.
TEST(FixTypeAnn, Traces) {
  TEnv env = pairEnv();
  ExpP x = tree::id("x");
  // x has no type and y has one, so the trace shows a repaired component followed by an unchanged
  // one.
  ExpP nested = AbsSyn::annotas(tree::tuple({x, typed(tree::id("y"), natTy())}), tree::at(1, 2));
  TypeP context = tuple({intTy(), natTy()});
  // First the same call with the switch off, to show that the warnings depend on it and that the
  // repair itself writes nothing.
  testing::internal::CaptureStderr();
  Trafos::fix_type_ann(env, context, nested);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  tcterms::expectTrace([&] { Trafos::fix_type_ann(env, context, nested); },
                       "##** WARNING \"1:2\": no type-annotation attached to TupleE '(x , y ) '; using explicit type "
                       "'(int,nat)' instead; and this should be a ConstrE NOT a TupleE!!!!!!!!!!!!!!!!!!!!\n"
                       "##** WARNING \"?:?\": no type-annotation attached to IdE 'x '; using explicit type 'int' "
                       "instead\n"
                       "##** fix_type_ann: unchanged exp 'y<<Just nat>>' kind: 11\n");
  // The first vector takes its type from the context, the second has its own and only passes it
  // down, which gives a different warning. In both the element's line follows the vector's.
  tcterms::expectTrace(
      [&] {
        Trafos::fix_type_ann(env, vec(2, intTy()), tree::vec({x}));
        Trafos::fix_type_ann(env, intTy(), typed(tree::vec({x}), vec(1, intTy())));
        // The wrong number of arguments stops this call. fatalText catches the stop, so the
        // warning written before it can still be compared.
        orvotest::fatalText([&] { Trafos::fix_type_ann(env, data("Pair"), tree::constr("Pair", {x})); });
      },
      "##** WARNING \"?:?\": no type-annotation attached to VectorE '<<x >> '; using explicit type 'vector 2 of "
      "int' instead\n"
      "##** WARNING \"?:?\": no type-annotation attached to IdE 'x '; using explicit type 'int' instead\n"
      "##** WARNING \"?:?\": attaching type annotations to components of VectorE '<<x >> '; using attached type "
      "'vector 1 of int'\n"
      "##** WARNING \"?:?\": no type-annotation attached to IdE 'x '; using explicit type 'int' instead\n"
      "##** WARNING \"?:?\": no type-annotation attached to ConstrE 'Pair x  '; using explicit type 'Pair'\n");
}

}  // namespace

}  // namespace fix_type_ann_test
