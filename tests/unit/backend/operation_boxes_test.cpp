/*
 * Checks how the declaration of a foreign operation is turned into an import of its C function
 * plus a box that calls it. splitFunType supplies the view of the type this rests on, a list of
 * curried arguments and a result. The helpers build the expected import and box by hand, so the
 * comparison covers whole declarations.
 */
#include "backend/operation_boxes.h"

#include <gtest/gtest.h>

#include "tree_builder.h"

namespace operation_boxes_test {

using namespace orvotest::tree;

namespace {

DeclP operation(const std::string& name, TypeP t) { return mkDecl(OperationD{name, "c_" + name, std::move(t)}); }
// The braces evaluate from left to right, so "c_" + name is built before name is moved from;
// swapping the two would lose the C name.
DeclP import(std::string name, TypeP t) {
  return mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::UnsafeCall, "c_" + name, std::move(name), std::move(t)});
}
// The expected box has a single unfair rule that matches the pattern and applies the imported
// function to vars, with its result on the one port outp.
DeclP opBox(std::string name, std::vector<PortGroup> ins, TypeP result, ExpP pattern, Exps vars) {
  Body b = UnfairB{{{std::move(pattern), ap(name, std::move(vars))}}, std::nullopt, {}, {}};
  return mkDecl(BoxD{name, std::move(ins), {{{"outp"}, std::move(result)}}, {}, std::move(b), Annots()});
}

// Only arrows are split: a tuple argument stays one argument, and a type without an arrow yields
// no arguments and itself as result.
TEST(SplitFunType, CurriedTupleAndPlain) {
  TypeP b = mkType(BoolT{});
  EXPECT_EQ(splitFunType(funT(intT(), funT(natT(), b))), std::make_pair(std::vector<TypeP>{intT(), natT()}, b));
  TypeP pair = tupleT({intT(), natT()});
  EXPECT_EQ(splitFunType(funT(pair, b)), std::make_pair(std::vector<TypeP>{pair}, b));
  EXPECT_EQ(splitFunType(intT()), std::make_pair(std::vector<TypeP>{}, intT()));
}

TEST(ForeignImportBoxes, OperationsBecomeImportAndBox) {
  TypeP b = mkType(BoolT{});
  // One input: the rule matches the bare variable, like any one-input box.
  TypeP one = funT(intT(), b);
  EXPECT_EQ(foreignImportBoxes(operation("blink", one)),
            (Decls{import("blink", one), opBox("blink", {{{"inp0"}, intT()}}, b, id("a0"), {id("a0")})}));
  // Three curried arguments become ports inp0 to inp2, and the rule matches them together as one
  // tuple but passes them on separately.
  TypeP three = funT(intT(), funT(natT(), funT(b, intT())));
  EXPECT_EQ(
      foreignImportBoxes(operation("mix", three)),
      (Decls{import("mix", three), opBox("mix", {{{"inp0"}, intT()}, {{"inp1"}, natT()}, {{"inp2"}, b}}, intT(),
                                         tuple({id("a0"), id("a1"), id("a2")}), {id("a0"), id("a1"), id("a2")})}));
  // The tuple is one argument, so it arrives whole on inp0 and is not taken apart.
  TypeP pair = funT(tupleT({intT(), intT()}), b);
  EXPECT_EQ(
      foreignImportBoxes(operation("both", pair)),
      (Decls{import("both", pair), opBox("both", {{{"inp0"}, tupleT({intT(), intT()})}}, b, id("a0"), {id("a0")})}));
}

// An operation whose type is no function has no inputs to trigger a box, so it is passed through
// like an ordinary import or function.
TEST(ForeignImportBoxes, EverythingElseUnchanged) {
  for (DeclP d : {operation("v", intT()), import("sin", funT(intT(), intT())), fun("f", {}, num(1))}) {
    Decls out = foreignImportBoxes(d);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out.front().same(d));
  }
}

}  // namespace

}  // namespace operation_boxes_test
