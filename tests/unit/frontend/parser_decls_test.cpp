// Programs and top-level declarations.
#include <gtest/gtest.h>

#include "parser_test_support.h"
#include "parser_trees.h"

namespace parsertest::parser_decls_test {

TEST(ParserDecls, ModuleHeaderAndProgramKeyword) {
  AModule named = parse("module m where x = 1 ;");
  EXPECT_EQ(named.name, "m");
  EXPECT_EQ(named.decls, Decls{mkDecl(FunD{"x", {}, num(1)})});

  // Each parse gets its own capture, so the warning can be tied to the "program" keyword: the
  // plain text must write nothing, yet both give equal modules. Without a header the module name
  // is empty.
  testing::internal::CaptureStderr();
  AModule plain = parse("x = 1 ;");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  AModule program = parse("program x = 1 ;");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "-- WARNING: Parser: keyword \"program\" is deprecated\n\n");
  EXPECT_EQ(plain.name, "");
  EXPECT_EQ(program, plain);
}

TEST(ParserDecls, ImportsExportsAndTypes) {
  // An import without a list gives an empty name list, and the brackets around the exception's
  // type leave no node in the tree.
  EXPECT_EQ(decls("import lib ; import lib ( a , b ) ; export ( f ) ; exception Oops :: ( int 32 ) ;"),
            (Decls{mkDecl(ImportD{"lib", {}}), mkDecl(ImportD{"lib", {"a", "b"}}), mkDecl(ExportD{{"f"}}),
                   mkDecl(ExnD{"Oops", int32()})}));
  // Each type after a constructor name is a separate argument, so "Some a [ a ]" has two: the
  // variable and a list of it.
  EXPECT_EQ(
      decls("union Opt a = None | Some a [ a ] ; union T = A ; type W = word 8 ;"),
      (Decls{mkDecl(UnionD{"Opt", {"a"}, {Constr{"None", {}}, Constr{"Some", {var("a"), mkType(ListT{var("a")})}}}}),
             mkDecl(UnionD{"T", {}, {Constr{"A", {}}}}), mkDecl(TypeD{"W", mkType(WordT{8})})}));
  EXPECT_EQ(decls("constant c = 5 ; operation op as \"ext\" :: bool ; expression f 1 ;"),
            (Decls{mkDecl(ConstantD{"c", num(5)}), mkDecl(OperationD{"op", "ext", boolT()}),
                   mkDecl(ExprD{ap("f", {num(1)})})}));
}

TEST(ParserDecls, IoDeclarationsCarryTheirKeywordPosition) {
  Decls ds = decls(
      "stream s from \"dev\" ;\nport p to \"x\" timeout 5ms raise E ;\n"
      "fifo f to \"y\" within 5ms raise E ; memory m from \"z\" ; interrupt i from \"q\" ;");
  // Stops the test here if a declaration is missing, since the lines below index up to 4.
  ASSERT_EQ(ds.size(), 5u);
  // The first field is false for "to" and true for "from", as the stream shows. A time-out is held
  // as the amount paired with the name of the exception to raise.
  IODevice timed{false, "p", "x", std::pair(Amount{5, "ms"}, std::string("E"))};
  EXPECT_EQ(ds[0], mkDecl(StreamD{IODevice{true, "s", "dev", std::nullopt}, {}}));
  EXPECT_EQ(ds[1], mkDecl(PortD{timed, {}}));
  // The within form of the time-out gives the same value as the timeout form.
  EXPECT_EQ(std::get<3>(*as<FifoD>(ds[2])->dev), std::get<3>(timed));
  EXPECT_NE(as<MMapD>(ds[3]), nullptr);
  EXPECT_NE(as<InterruptD>(ds[4]), nullptr);
  // The expected trees above carry no positions and still compare equal, so positions have to be
  // checked separately.
  EXPECT_EQ(lexPos(as<StreamD>(ds[0])->annots), LineCol(1, 1));
  EXPECT_EQ(lexPos(as<PortD>(ds[1])->annots), LineCol(2, 1));
}

TEST(ParserDecls, FunctionClausesAndSignatures) {
  // The parser keeps the two f equations as separate declarations. An infix equation becomes a
  // function named after its operator, with the operands as its two patterns. The brackets in "( a
  // ) * b" leave no node but are needed, because an identifier directly before "*" would start a
  // prefix equation.
  EXPECT_EQ(decls("f :: int 32 -> int 32 ; f 0 = 1 ; f n = n ; x + y = 1 ; ( a ) * b = 2 ; a ** b = 3 ; a . b = 4 ;"
                  " a div b = 5 ;"),
            (Decls{mkDecl(FunTypeD{"f", mkType(FunT{int32(), int32()})}), mkDecl(FunD{"f", {num(0)}, num(1)}),
                   mkDecl(FunD{"f", {id("n")}, id("n")}), mkDecl(FunD{"+", {id("x"), id("y")}, num(1)}),
                   mkDecl(FunD{"*", {id("a"), id("b")}, num(2)}), mkDecl(FunD{"**", {id("a"), id("b")}, num(3)}),
                   mkDecl(FunD{".", {id("a"), id("b")}, num(4)}), mkDecl(FunD{"div", {id("a"), id("b")}, num(5)})}));
  // After a plain identifier "*" is the first argument pattern of a prefix equation.
  EXPECT_EQ(decls("f * g = 1 ;"), Decls{mkDecl(FunD{"f", {mkExp(NoMatchE{}), id("g")}, num(1)})});
}

TEST(ParserDecls, ForeignDeclarations) {
  // Leaving out the safety word gives no value rather than a default, and an import without a
  // quoted name gets an empty string, not the function's own name.
  EXPECT_EQ(decls("foreign import ccall unsafe \"c_f\" f :: int 32 ; foreign import jvm g :: bool ;"
                  " foreign export stdcall \"h\" h :: char ;"),
            (Decls{mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::UnsafeCall, "c_f", "f", int32()}),
                   mkDecl(ForeignImpD{CallConv::JVMConv, std::nullopt, "", "g", boolT()}),
                   mkDecl(ForeignExpD{CallConv::StdCallConv, "h", "h", charT()})}));
}

}  // namespace parsertest::parser_decls_test
