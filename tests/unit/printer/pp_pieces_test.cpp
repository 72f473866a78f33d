/*
 * Checks the smaller building blocks of the printer: source and internal types, links, foreign
 * attributes, device headers, type annotations, names with types, and declaration groups. Most
 * tests are tables of a value or document and its exact text, rendered without an environment.
 * Larger declaration and module texts are composed of such pieces, so a change here can alter
 * those too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "pp_fixture.h"
#include "printer/pretty.h"
#include "syntax/queries.h"
#include "tree_builder.h"
#include "type_terms.h"

namespace pp_pieces_test {

namespace {

namespace tt = typeterms;
using namespace orvotest::tree;
using orvotest::fatalText;
using Pretty::renderDoc;

using pptest::shown;
using pptest::typesOn;

TEST(PrettySourceTypes, EveryVariant) {
  // Bit sizes and the arguments of a named type are dropped, so intT(16) prints as "int" and Pair
  // shows no parameters. A vector keeps its length. Tuple members are separated by two blanks.
  const std::vector<std::pair<TypeP, std::string>> cases = {
      {boolT(), "bool"},
      {charT(), "char"},
      {mkType(WordT{8}), "word"},
      {natT(16), "nat"},
      {intT(16), "int"},
      {mkType(FloatT{32}), "float"},
      {funT(intT(16), listT(boolT())), "(int -> LIST bool)"},
      {funT(funT(intT(), boolT()), charT()), "((int -> bool) -> char)"},
      {varT("a"), "a"},
      {con("Pair", {intT(), boolT()}), "Pair"},
      {vecT(4, tupleT({charT(), mkType(WordT{8})})), "VECTOR 4 OF TUPLE char  word"},
      {tupleT({}), "TUPLE"},
      {tupleT({intT()}), "TUPLE int"},
      {tupleT({intT(), boolT(), charT()}), "TUPLE int  bool  char"},
      {mkType(StringT{10}), "string"},
      {mkType(StringT{}), "string"},
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(shown(type), text) << text;
  // A vector whose length is still an expression has no text and is fatal.
  EXPECT_EQ(fatalText([] {
              Pretty::pp(mkType(MacroVectorT{id("n"), boolT()}));
            }),
            "PANIC: pp': found MacroVectorT for expression n<<Nothing>> :: bool");
}

TEST(PrettyInternalTypes, ConstructorsWithoutArguments) {
  using TypeDefs::boolTy, TypeDefs::charTy, TypeDefs::TagKind;
  // Only the head of an internal type is shown, so a vector loses its length and element type, and
  // a tuple is just "()". Arrows are the exception. A curried chain is flattened, so int -> (bool
  // -> char) becomes "(int, bool -> char)", while an arrow in argument position keeps its own
  // brackets.
  const std::vector<std::pair<TypeDefs::TypeP, std::string>> cases = {
      {tt::var("a"), "a"},
      {tt::fresh(5), "t5"},
      {tt::sized(TagKind::Tint, 16), "int"},
      {tt::vec(4, tt::intTy()), "vector"},
      {tt::tuple({tt::intTy(), tt::intTy()}), "()"},
      {tt::data("?list1int", {tt::intTy()}), "?list1int"},
      {tt::list(tt::intTy()), "list"},
      {tt::sz(8), "{size 8}"},
      {tt::arrow(tt::intTy(), boolTy()), "(int -> bool)"},
      {tt::arrow(tt::intTy(), tt::arrow(boolTy(), charTy())), "(int, bool -> char)"},
      {tt::arrow(tt::arrow(tt::intTy(), boolTy()), tt::arrow(charTy(), tt::intTy())), "((int -> bool), char -> int)"},
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(shown(type), text) << text;
}

TEST(PrettyPieces, LinksAndForeignAttributes) {
  // The properties of a connection follow it in the order given, and an initial value carries its
  // annotation even without the types key. A stream drops its properties. An empty device name
  // still prints as a pair of quotes.
  const std::vector<std::pair<Pretty::Doc, std::string>> cases = {
      {Pretty::pp(conn("b", "x")), "b.x"},
      {Pretty::pp(conn("b", "x", {LPInitial{num(0)}})), "b.x initially 0<<Nothing>>"},
      {Pretty::pp(conn("b", "x", {LPTrace{}, LPWithin{{5, "ms"}}, LPTimeout{{7, "s"}}})),
       "b.x trace within 5ms timeout 7s"},
      {Pretty::pp(stream("s", {LPTrace{}})), "s"},
      {Pretty::pp(CallConv::CCallConv), "ccall"},
      {Pretty::pp(CallConv::StdCallConv), "stdcall"},
      {Pretty::pp(CallConv::CPlusPlusConv), "cplusplus"},
      {Pretty::pp(CallConv::JVMConv), "jvm"},
      {Pretty::pp(CallConv::DotNetConv), "dotnet"},
      {Pretty::pp(CallSafety::SafeCall), "safe"},
      {Pretty::pp(CallSafety::UnsafeCall), "unsafe"},
      {Pretty::ppIODecl("stream", IODevice{false, "s", "std_out", std::nullopt}), "stream s to \"std_out\""},
      {Pretty::ppIODecl("port", IODevice{true, "p", "", std::nullopt}), "port p from \"\""},
      {Pretty::ppIODecl("stream", IODevice{false, "s", "", std::nullopt}), "stream s to \"\""},
      {Pretty::ppComment(Pretty::text("x")), "{-x-}"},
      {Pretty::row({Pretty::dollarGreater(), Pretty::dollarLess(), Pretty::dollarBang(), Pretty::dollarDollar(),
                    Pretty::doubleColon()}),
       "$>$<$!$$::"},
      {Pretty::beside(Pretty::text("e"), Pretty::barSeparator()), "e \n |"},
  };
  for (const auto& [doc, text] : cases) EXPECT_EQ(renderDoc(doc), text);
  // A module has to go through the module printer; the general function refuses it even when it
  // has no declarations.
  EXPECT_EQ(fatalText([] { Pretty::pp(AModule{"m", {}}); }), "PANIC: pp' called on AModule; use pp'Module instead!!!");
}

TEST(PrettyPieces, TypeAnnotationsOnlyWithTheKey) {
  const ExpP typedNum = num(1, Annots({AType{tt::intTy()}}));
  const DeclP typedBox = mkDecl(BoxD{"b", {}, {}, {}, unfair({}), Annots({AType{tt::intTy()}})});
  // Puts the annotation behind a fixed word, so that an empty annotation still shows as the blank
  // after "box".
  const auto line = [](const Pretty::Doc& annot) { return renderDoc(Pretty::besideBlank(Pretty::text("box"), annot)); };
  // Without the key the annotation is empty even though the node has a type. With it, a node
  // without a type gives <<Nothing>> instead of an empty text.
  EXPECT_EQ(line(Pretty::ppTypeAnnot(Typing::TEnv(), typedNum)), "box ");
  EXPECT_EQ(line(Pretty::ppTypeAnnot(Typing::TEnv(), typedBox)), "box ");
  EXPECT_EQ(line(Pretty::ppTypeAnnot(typesOn, num(1))), "box <<Nothing>>");
  EXPECT_EQ(line(Pretty::ppTypeAnnot(typesOn, typedNum)), "box <<Just int>>");
  EXPECT_EQ(line(Pretty::ppTypeAnnot(typesOn, typedBox)), "box <<Just int>>");
  EXPECT_EQ(line(Pretty::ppTypeAnnot(typesOn, fun("f", {}, num(1)))), "box <<Nothing>>");
}

TEST(PrettyPieces, NameWithItsReducedType) {
  using TypeDefs::boolTy, TypeDefs::charTy, TypeDefs::TagKind;
  // Tuples and lists are reduced to a name made of the constructor, the number of arguments and
  // their types: a pair of int and nat becomes ?tuple2intnat, with the size 8 left out. Inside an
  // arrow the reduction applies to the argument too.
  const std::vector<std::pair<TypeDefs::TypeP, std::string>> cases = {
      {tt::arrow(tt::intTy(), boolTy()), "(f :: (int -> bool))"},
      {tt::tuple({tt::intTy(), tt::sized(TagKind::Tnat, 8)}), "(f :: ?tuple2intnat)"},
      {tt::arrow(tt::list(tt::intTy()), tt::intTy()), "(f :: (?list1int -> int))"},
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(renderDoc(Pretty::ppNameWithType(Typing::TEnv(), "f", type)), text);
}

// A declaration as two lines: its name, then "end".
Pretty::Doc twoLines(const Typing::TEnv&, const DeclP& d) {
  // Two lines are needed to show that the group printer indents every line of a declaration, not
  // just the first.
  return Pretty::column({Pretty::text(nameofD(d)), Pretty::text("end")});
}

TEST(PrettySCCs, GroupsIndentTheirDeclarationsBy3) {
  // The grouping is given by hand in the checks of the dump; ppSCCs prints the groups as they come
  // and does not look for dependencies.
  const DeclP f = fun("f", {id("x")}, id("x")), g = fun("g", {}, num(1)), h = constant("h", num(2));
  const auto dump = [](const Typing::DepGroups& groups) {
    return renderDoc(Pretty::ppSCCs(twoLines, Typing::TEnv(), groups));
  };
  // No groups give an empty text, without any heading.
  EXPECT_EQ(dump({}), "");
  EXPECT_EQ(dump({Typing::AcyclicSCC{g}}), "{-NONREC-}\n   g\n   end");
  // Each group has its heading at column 0, and neither groups nor declarations are separated by
  // an empty line.
  EXPECT_EQ(dump({Typing::CyclicSCC{{f, g}}, Typing::AcyclicSCC{h}}),
            "{-REC-}\n   f\n   end\n   g\n   end\n{-NONREC-}\n   h\n   end");
  // The type declaration is filtered out. The four others keep their order, and each becomes a
  // non-recursive group of its own, even an MFunD without rules.
  const Typing::DepGroups funs =
      Pretty::nonRecFunGroups({typeD("t", intT()), f, mkDecl(MFunD{"m", {}}), fun0("z", num(0)), g});
  EXPECT_EQ(funs, (Typing::DepGroups{Typing::AcyclicSCC{f}, Typing::AcyclicSCC{mkDecl(MFunD{"m", {}})},
                                     Typing::AcyclicSCC{fun0("z", num(0))}, Typing::AcyclicSCC{g}}));
}

}  // namespace

}  // namespace pp_pieces_test
