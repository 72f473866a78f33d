/*
 * Checks the text of declarations: the variants that print, their type suffixes, and the variants
 * or ill-typed inputs that end in a fatal message. The tables pair a declaration with its complete
 * expected text, so a changed blank or line break fails a case. Functions and constants take their
 * printed signature from the typing environment, not from the tree, which is why the same kind of
 * declaration prints in one test and is refused in another.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fatal_text.h"
#include "pp_fixture.h"
#include "syntax/annotations.h"
#include "tree_builder.h"
#include "type_terms.h"

namespace pp_decl_test {

namespace {

using namespace orvotest::tree;
using namespace pptest;
using orvotest::fatalText;
namespace tt = typeterms;

// The input flag selects the word before the device name: true prints "from", false prints "to".
IODevice device(bool input, const std::string& name, const std::string& dev) {
  return {input, name, dev, std::nullopt};
}

TEST(PrettyDecl, EveryPrintedVariant) {
  // The function types are curried here, and the printer has to split them: int -> (bool -> char)
  // yields two argument types and the result char.
  const Typing::TEnv env = envOf({{"c", tt::intTy()},
                                  {"f", tt::arrow(tt::intTy(), tt::arrow(tt::boolTy(), tt::charTy()))},
                                  {"g", tt::arrow(tt::list(tt::intTy()), tt::intTy())}});
  // The sizes matter for the expected texts: a type after "::", "=" or an exception name keeps its
  // size, as in "int 32", while the arguments of a data constructor lose it, so intT(8) prints as
  // "int".
  const TypeP i32 = intT(32), w8 = mkType(WordT{8});
  const TypeP f64 = mkType(FloatT{64});
  // Both parameters get their types by position from the environment, x as int and y as bool.
  const DeclP f = fun("f", {id("x"), id("y")}, id("b"));
  // Some layouts follow from widths: "data Maybe a = " takes 15 columns and "Nothing" 7, so the
  // bar of the next constructor stands at column 22. Parameters are paired with the argument
  // types, so the third parameter z of the lifted f, whose type has two arguments, does not
  // appear. The list type of g prints as [int] in the remarks but as ?list1int in the signature.
  // The remark says lifted or non-lifted depending on the property that setAFunProp puts on the
  // body.
  const std::vector<std::pair<DeclP, std::string>> cases = {
      {mkDecl(StreamD{device(false, "s", "std_out"), {}}), "stream s to \"std_out\" "},
      {mkDecl(PortD{device(true, "p", "dev"), {}}), "port p from \"dev\" "},
      {mkDecl(FifoD{device(false, "q", "f"), {}}), "fifo q to \"f\" "},
      {mkDecl(InterruptD{device(true, "i", "irq"), {}}), "interrupt i from \"irq\" "},
      {mkDecl(MMapD{device(true, "m", "mem"), {}}), "memory m from \"mem\" "},
      {mkDecl(ExnD{"E", i32}), "exception  E int 32"},
      {initial("x", {{"a", num(1)}, {"b", num(2)}}), "initial  x (a = 1<<Nothing>>,b = 2<<Nothing>>)"},
      {typeD("Byte", w8), "type  Byte = word 8"},
      {wire("w"), "wire  w\n()\n()"},
      {wire("w", {conn("b", "x")}, {conn("c", "y"), conn("d", "z")}), "wire  w\n(b.x)\n(c.y,\n d.z)"},
      {mkDecl(ExportD{{}}), "export []"},
      {mkDecl(ImportD{"M", {"f", "g"}}), "import \"M\" [\"f\",\"g\"]"},
      {mkDecl(ReplD{"b", "c", 4}), "replicate \"b\" \"c\" Just 4"},
      {mkDecl(ReplD{"b", "c", -4}), "replicate \"b\" \"c\" Just (-4)"},
      {mkDecl(ReplD{"b", "c", std::nullopt}), "replicate \"b\" \"c\" Nothing"},
      {mkDecl(TraceD{"a", "b"}), "trace a b"},
      {funType("f", funT(i32, boolT())), "f :: (int 32->bool)"},
      {mkDecl(OperationD{"op", "ext\"", i32}), "operation op as \"ext\\\"\" :: int 32"},
      {mkDecl(SingleWireD{conn("b", "x", {LPInitial{num(0)}}), stream("s")}), "wire b.x initially 0<<Nothing>> to s"},
      {mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::UnsafeCall, "sin", "mysin", funT(f64, f64)}),
       "foreign import ccall unsafe \"sin\" mysin :: (float 64->float 64)"},
      {mkDecl(ForeignImpD{CallConv::CCallConv, std::nullopt, "sin", "mysin", funT(f64, f64)}),
       "foreign import ccall \"sin\" mysin :: (float 64->float 64)"},
      {mkDecl(ForeignExpD{CallConv::StdCallConv, "f", "cf", i32}), "foreign export stdcall f cf :: int 32"},
      {mkDecl(UnionD{"Maybe", {"a"}, {{"Nothing", {}}, {"Just", {varT("a")}}}}),
       "data Maybe a = Nothing \n" + std::string(22, ' ') + "| Just a"},
      {mkDecl(UnionD{"T", {}, {{"A", {intT(8), listT(boolT())}}}}), "data T = A int  LIST bool"},
      {mkDecl(UnionD{"T", {}, {}}), "data T ="},
      {mkDecl(ConstrD{"C", {}}), "C "},
      {mkDecl(ConstrD{"C", {num(1), num(2)}}), "C 1  \n  2  "},
      {exprD(ifE(id("c"), num(1), num(2))), "if c \nthen 1 \nelse 2  "},
      {fun0("x", num(1)), "x = 1 "},
      {fun0("h", mkExp(NoMatchE{}, intAnnot())), "h = ?NOVAL1int"},
      {constant("c", ifE(id("a"), num(1), num(2))),
       "{-## CONSTANT-}\nc :: (?tuple0 ->int) (?_c_arg_00 :: (?tuple0)) = if a \nthen 1 \nelse 2  "},
      {f,
       "{-## FUND (non-lifted) f :: int,bool ->char  int  bool-}\n{- argTypes fty= int  bool-}\n"
       "f :: (int, bool -> char) (x :: int)  (y :: bool) =\nb "},
      {fun("f", {id("x"), id("y"), id("z")}, setAFunProp(id("b"), tt::intTy())),
       "{-## FUND (lifted) f :: int,bool ->char  int  bool-}\n{- argTypes fty= int  bool-}\n"
       "f :: (int, bool -> char) (x :: int)  (y :: bool) =\nb "},
      {fun("g", {}, id("b")),
       "{-## FUND (non-lifted) g :: [int] ->int  ?list1int-}\n{- argTypes fty= [int]-}\ng :: (?list1int -> int) =\nb "},
  };
  // The annotated form of the declaration is only the failure message, to tell which row broke.
  for (const auto& [d, text] : cases) EXPECT_EQ(shown(d, env), text) << ShowAnnot::ashow(d);
  // An expression's own line breaks are not shifted by an enclosing document.
  EXPECT_EQ(Pretty::renderDoc(Pretty::nest(2, Pretty::ppPrime(env, exprD(ifE(id("c"), num(1), num(2)))))),
            "  if c \nthen 1 \nelse 2  ");
}

// The suffix follows the blank that ends the untyped form. It shows <<Nothing>> for a declaration
// without a type annotation, so a missing type stays visible.
TEST(PrettyDecl, SuffixesWithTypes) {
  const std::vector<std::pair<DeclP, std::string>> cases = {
      {mkDecl(StreamD{device(false, "s", "std_out"), {}}), "stream s to \"std_out\" <<Nothing>>"},
      {mkDecl(MMapD{device(true, "m", "mem"), intAnnot()}), "memory m from \"mem\" <<Just int>>"},
      {mkDecl(ConstrD{"C", {}}), "C <<Nothing>>"},
  };
  for (const auto& [d, text] : cases) EXPECT_EQ(typedShown(d), text);
}

TEST(PrettyDecl, Refusals) {
  // The expected text embeds show of the same declaration, so this helper works only for variants
  // that show can render itself.
  const auto refused = [](const DeclP& d, int n) {
    return "PANIC: unexpected declaration '" + ShowAnnot::show(d) + "' (" + std::to_string(n) +
           "); noone expects the Spanish Inquisition";
  };
  // For these variants show has no text either, and its own fatal message is the one that arrives.
  // The number n goes up by one per row, from 25 to 37, through both kinds of refusal.
  const auto unshown = [](int n) { return "PANIC: show: unknow Decl " + std::to_string(n); };
  const IndexedName b{"b", std::nullopt};
  // Named because each is used twice in its row, once as the input and once to build the expected
  // message.
  const DeclP macroD = macro("m", {}, num(1)), rawWire = mkDecl(RawWireD{b, {}, {}});
  const MLink end = MStreamL{b, {}};
  // The last three rows are printable variants that lack a type. The constant reports position
  // 2:5, which is taken from its body, while the NoMatchE has no position and reports "?:?".
  const std::vector<std::pair<DeclP, std::string>> cases = {
      {mkDecl(ForWireD{"i", num(0), num(1), std::nullopt, wire("w")}), unshown(25)},
      {boxTemplate("t", unfair({})), unshown(26)},
      {mkDecl(WireMacD{"w", {}, wire("w")}), unshown(27)},
      {macroD, refused(macroD, 28)},
      {mkDecl(RawInitialD{b, {}}), unshown(29)},
      {mkDecl(RawTraceD{b, b}), unshown(30)},
      {mkDecl(RawReplD{b, b, std::nullopt}), unshown(31)},
      {rawWire, refused(rawWire, 32)},
      {mkDecl(RawSingleWireD{end, end}), unshown(33)},
      {mkDecl(RawWireMacD{"w", {}, wire("w")}), unshown(34)},
      {mkDecl(RawWireMacAppD{b, {}}), unshown(35)},
      {mkDecl(RawMacroD{b, {}, num(1)}), unshown(36)},
      {noDecl(), "PANIC: unexpected declaration 'NoDecl' (37); noone expects the Spanish Inquisition"},
      {constant("c", num(1, at(2, 5))), "PANIC \"2:5\": pp': ConstantD: unknown type for constant 'c'"},
      {fun("f", {}, num(1)), "PANIC: pp': FunD: unknown type for top-level function 'f'"},
      {fun0("h", mkExp(NoMatchE{})), "PANIC: pp': unknown type for '*' in \"?:?\""},
  };
  // pp is called without an environment, so the constant and the function have no type to find.
  for (const auto& [d, text] : cases) EXPECT_EQ(fatalText([&] { Pretty::pp(d); }), text);
  // A type that is present but is not an arrow is refused with a message of its own, which names
  // the type found.
  EXPECT_EQ(fatalText([] {
              Pretty::ppPrime(envOf({{"f", tt::intTy()}}), fun("f", {}, num(1)));
            }),
            "PANIC: pp': FunD: type for top-level function 'f' is not a function type but 'int");
  // The type of f is fine here, so printing gets as far as the parameter list, where something
  // other than an identifier is fatal.
  EXPECT_EQ(fatalText([] {
              Pretty::ppPrime(envOf({{"f", tt::arrow(tt::intTy(), tt::intTy())}}), fun("f", {num(1)}, num(1)));
            }),
            "PANIC: expected IdE but found 1<<Nothing>>");
}

}  // namespace

}  // namespace pp_decl_test
