/*
 * Compares the two text forms of declarations, bodies, modules and links. The annotated form,
 * ashow, ends some declarations with their type suffix; the plain form, show, drops that suffix
 * and opens several kinds with a tag such as {-BoxD-}. Expressions inside a declaration keep their
 * own suffix in both. Tables drive the larger tests, one for declarations that have both forms and
 * one for those that ashow, and in part show, refuses with a panic.
 */
#include <gtest/gtest.h>

#include "fatal_text.h"
#include "fixture.h"

namespace show_decl_test {

namespace {

using namespace printertest;
using orvotest::fatalText;
using ShowAnnot::ashow;
using ShowAnnot::show;

// Shared by the tests below. xn and yn are the texts both displays give for x and y, type suffix
// included, and the expected strings are put together from them.
const ExpP x = id("x"), y = id("y");
const std::string xn = "x" + N, yn = "y" + N;

// The flag picks the word before the path: true prints from, false prints to. The quote inside the
// path comes out as it is, and the amount and name in the pair appear in neither display.
IODevice device(bool input) { return {input, "s", "/dev/a\"b", std::pair<Amount, std::string>{{5, "ms"}, "T"}}; }

// One rule from x to y, with no handlers and no boxes, keeps the box cases down to a header and a
// rule.
Body body() { return UnfairB{{{x, y}}, std::nullopt, {}, {}}; }

// Declarations whose two displays differ only as given.
struct DeclCase {
  // Streamed into the failure message, since all cases run through one loop and would otherwise be
  // hard to tell apart.
  const char* what;
  DeclP decl;
  std::string annotated, plain;
};

TEST(ShowDecl, BothDisplays) {
  const TypeP i8 = mkType(IntT{8});
  // Goes into the first box and the stream. Their annotated texts end in <<Just int>>, their plain
  // texts leave the type out.
  const Annots typedAnn({AType{intTy()}});
  // Header common to both displays. Ports declared together share one type, so a and b print as
  // a,b::int 8 before c::bool. The plain text puts its tag in front and indents the rule by two
  // spaces.
  const std::string box = "box b\n  in  (a,b::int 8,c::bool)\n  out (o::bool) \"E\",\"F\"\nmatch\n";
  // A tag need not match the kind: a single wire is tagged {-WireD-}. A clause list has {-MFunD-}
  // once and {-FunD-} for each clause, with a semicolon between clauses, where the annotated text
  // ends each clause with a newline instead. Empty parts still leave their separating space, so f
  // without patterns prints with two spaces before the equals sign. A negative count gets
  // parentheses, as in Just (-4), so the minus sign stays part of the argument.
  const std::vector<DeclCase> cases = {
      {"box", mkDecl(BoxD{"b", {{{"a", "b"}, i8}, {{"c"}, boolT()}}, {{{"o"}, boolT()}}, {"E", "F"}, body(), typedAnn}),
       box + xn + " -> " + yn + "\n<<Just int>>", "{-BoxD-} " + box + "  " + xn + " -> " + yn},
      {"box without ports or exceptions", mkDecl(BoxD{"b", {}, {}, {}, body(), {}}),
       "box b\n  in  ()\n  out () \nmatch\n" + xn + " -> " + yn + "\n" + N,
       "{-BoxD-} box b\n  in  ()\n  out () \nmatch\n  " + xn + " -> " + yn},
      {"constant", mkDecl(ConstantD{"c", x}), "constant c = " + xn, "constant c = " + xn},
      {"exception", mkDecl(ExnD{"E", i8}), "exception E int 8", "exception E int 8"},
      {"export", mkDecl(ExportD{{"f", "g"}}), "export [\"f\",\"g\"]", "export [\"f\",\"g\"]"},
      {"export nothing", mkDecl(ExportD{{}}), "export []", "export []"},
      {"expression", mkDecl(ExprD{x}), "expression " + xn, "expression " + xn},
      {"function", mkDecl(FunD{"f", {x, y}, x}), "f " + xn + " " + yn + " = " + xn,
       "{-FunD-} f " + xn + " " + yn + " = " + xn},
      {"function without patterns", mkDecl(FunD{"f", {}, x}), "f  = " + xn, "{-FunD-} f  = " + xn},
      {"signature", mkDecl(FunTypeD{"f", mkType(FunT{i8, i8})}), "f :: (int 8->int 8)",
       "{-FunTypeD-} f :: (int 8->int 8)"},
      {"import", mkDecl(ImportD{"M", {"a"}}), "import \"M\" [\"a\"]", "import \"M\" [\"a\"]"},
      {"initial", mkDecl(InitialD{"w", {{"a", x}, {"b", y}}}), "initial w (a = " + xn + ",b = " + yn + ")",
       "initial w (a = " + xn + ",b = " + yn + ")"},
      {"stream", mkDecl(StreamD{device(true), typedAnn}), "stream s from \"/dev/a\"b\"<<Just int>>",
       "stream s from \"/dev/a\"b\""},
      {"port", mkDecl(PortD{device(false), {}}), "port s to \"/dev/a\"b\"" + N, "port s to \"/dev/a\"b\""},
      {"fifo", mkDecl(FifoD{device(true), {}}), "fifo s from \"/dev/a\"b\"" + N, "fifo s from \"/dev/a\"b\""},
      {"interrupt", mkDecl(InterruptD{device(true), {}}), "interrupt s from \"/dev/a\"b\"" + N,
       "interrupt s from \"/dev/a\"b\""},
      {"memory map", mkDecl(MMapD{device(false), {}}), "memory s to \"/dev/a\"b\"" + N, "memory s to \"/dev/a\"b\""},
      {"operation", mkDecl(OperationD{"op", "ext", boolT()}), "operation op as \"ext\"::bool",
       "operation op as \"ext\"::bool"},
      {"replicate", mkDecl(ReplD{"a", "b", std::nullopt}), "replicate \"a\" \"b\" Nothing",
       "replicate \"a\" \"b\" Nothing"},
      {"replicate with count", mkDecl(ReplD{"a", "b", 4}), "replicate \"a\" \"b\" Just 4",
       "replicate \"a\" \"b\" Just 4"},
      {"replicate with negative count", mkDecl(ReplD{"a", "b", -4}), "replicate \"a\" \"b\" Just (-4)",
       "replicate \"a\" \"b\" Just (-4)"},
      {"single wire", mkDecl(SingleWireD{ConnectL{"p", "x", {LPTrace{}}, {}}, StreamL{"s", {}, {}}}),
       "wire p.x trace to s", "{-WireD-} wire p.x trace to s"},
      {"type", mkDecl(TypeD{"t", mkType(ListT{i8})}), "type t = [int 8]", "type t = [int 8]"},
      {"trace", mkDecl(TraceD{"a", "b"}), "trace a b", "trace a b"},
      {"union", mkDecl(UnionD{"T", {"a", "b"}, {{"A", {}}, {"B", {mkType(VarT{"a"}), i8}}}}),
       "data T a b = A|B a int 8", "data T a b = A|B a int 8"},
      {"union without parameters", mkDecl(UnionD{"T", {}, {{"A", {}}}}), "data T  = A", "data T  = A"},
      {"wire", mkDecl(WireD{"b", {StreamL{"s", {}, {}}, ConnectL{"c", "o", {LPInitial{x}}, {}}}, {}}),
       "wire b\n  (s,c.o initially " + xn + ")\n  ()", "{-WireD-} wire b\n  (s,c.o initially " + xn + ")\n  ()"},
      {"foreign import", mkDecl(ForeignImpD{CallConv::CCallConv, std::nullopt, "sin", "s", boolT()}),
       "foreign import ccall \"sin\" s::bool", "foreign import ccall \"sin\" s::bool"},
      {"foreign import with safety", mkDecl(ForeignImpD{CallConv::JVMConv, CallSafety::UnsafeCall, "e", "s", boolT()}),
       "foreign import jvm unsafe \"e\" s::bool", "foreign import jvm unsafe \"e\" s::bool"},
      {"foreign export", mkDecl(ForeignExpD{CallConv::DotNetConv, "e x", "s", boolT()}),
       "foreign export dotnet e x s::bool", "foreign export dotnet e x s::bool"},
      {"clauses", mkDecl(MFunD{"f", {{{x}, y}, {{}, x}}}), "f " + xn + " = " + yn + "\nf  = " + xn + "\n",
       "{-MFunD-} {-FunD-} f " + xn + " = " + yn + ";\n{-FunD-} f  = " + xn},
      {"no clauses", mkDecl(MFunD{"f", {}}), "", "{-MFunD-} "},
      {"constructor", mkDecl(ConstrD{"C", {x}}), "C " + xn + N, "C " + xn},
      {"constructor without arguments", mkDecl(ConstrD{"C", {}}), "C " + N, "C "},
      {"binding", mkDecl(FunD0{"f", x}), "f = " + xn, "{-FunD0-} f = " + xn},
  };
  for (const DeclCase& c : cases) {
    EXPECT_EQ(ashow(c.decl), c.annotated) << c.what;
    EXPECT_EQ(show(c.decl), c.plain) << c.what;
  }
}

TEST(ShowDecl, PlainTextsOfMacroForms) {
  // These macro forms have a plain display though ashow refuses them. The text is a quoted string,
  // so quotes around the inner name w are escaped once more.
  EXPECT_EQ(show(mkDecl(MacroD{"m", {"a"}, x})), "\"MacroD m\"");
  EXPECT_EQ(show(mkDecl(RawWireD{{"w", std::nullopt}, {}, {}})), "\"RawWireD (\\\"w\\\",Nothing)\"");
  EXPECT_EQ(show(mkDecl(RawWireD{{"w", mkExp(IntE{2})}, {}, {}})), "\"RawWireD (\\\"w\\\",Just 2<<Nothing>>)\"");
  // Prints as a bare word without quotes, unlike the two macro forms.
  EXPECT_EQ(show(noDecl()), "NoDecl");
}

TEST(ShowDecl, Refusals) {
  const IndexedName w{"w", std::nullopt};
  const MLink link = MStreamL{w, {}};
  const DeclP tmpl = mkDecl(TemplateD{"t", {}, {}, {}, body(), {}});
  struct Refused {
    DeclP decl;
    // The number both panic messages end with. The cases run from 25 to 37 without a gap, so
    // renumbering the kinds means changing this table too.
    int kind;
    // False for MacroD, RawWireD and the empty declaration, whose plain texts are checked in the
    // test before this one.
    bool plainRefused;
  };
  const std::vector<Refused> cases = {
      {mkDecl(ForWireD{"i", x, y, std::nullopt, noDecl()}), 25, true},
      {tmpl, 26, true},
      {mkDecl(WireMacD{"m", {}, noDecl()}), 27, true},
      {mkDecl(MacroD{"m", {}, x}), 28, false},
      {mkDecl(RawInitialD{w, {}}), 29, true},
      {mkDecl(RawTraceD{w, w}), 30, true},
      {mkDecl(RawReplD{w, w, std::nullopt}), 31, true},
      {mkDecl(RawWireD{w, {}, {}}), 32, false},
      {mkDecl(RawSingleWireD{link, link}), 33, true},
      {mkDecl(RawWireMacD{"m", {}, noDecl()}), 34, true},
      {mkDecl(RawWireMacAppD{w, {}}), 35, true},
      {mkDecl(RawMacroD{w, {}, x}), 36, true},
      {noDecl(), 37, false},
  };
  for (const Refused& c : cases) {
    const std::string kind = std::to_string(c.kind);
    // Each case must be refused here, whatever its flag says about the plain display.
    EXPECT_EQ(fatalText([&] { ashow(c.decl); }), "PANIC: ashow: no annotated display for Decl " + kind);
    if (c.plainRefused) {
      EXPECT_EQ(fatalText([&] { show(c.decl); }), "PANIC: show: unknow Decl " + kind);
    }
  }
  // A let holding a refused declaration refuses too.
  EXPECT_EQ(fatalText([&] { ashow(mkExp(LetE{{noDecl()}, x})); }), "PANIC: ashow: no annotated display for Decl 37");
}

TEST(ShowBody, BothDisplays) {
  const Matches two{{x, y}, {y, x}};
  const std::vector<Handler> handlers{{"E", x, y}, {"F", y, x}};
  const Decls boxes{mkDecl(FunD{"f", {}, x}), mkDecl(ConstantD{"c", y})};
  // The annotated form gives the bar a line of its own and ends the last rule with a newline. The
  // plain form indents the first rule, starts the second with the bar and adds no final newline.
  const std::string annRules = xn + " -> " + yn + "\n|\n" + yn + " -> " + xn + "\n";
  const std::string plainRules = "  " + xn + " -> " + yn + "\n| " + yn + " -> " + xn;
  // Handlers and boxes read the same in both displays, the {-FunD-} tag included, so one tail
  // serves both. It starts with a newline, which leaves an empty line after the annotated rules,
  // as they already end in one.
  const std::string tail = "\nhandle\n  E " + xn + " -> " + yn + "\n| F " + yn + " -> " + xn +
                           "\nboxes\n{-FunD-} f  = " + xn + ";\nconstant c = " + yn + "\nend";
  const Body unfair = UnfairB{two, std::nullopt, handlers, boxes};
  const Body fair = FairB{two, std::nullopt, {}, {}};
  const Body rfair = RFairB{two, {{x, x}}, std::nullopt, {}, boxes};
  EXPECT_EQ(ashow(unfair), "match\n" + annRules + tail);
  EXPECT_EQ(show(unfair), "match\n" + plainRules + tail);
  EXPECT_EQ(ashow(fair), "fair\n" + annRules);
  EXPECT_EQ(show(fair), "fair\n" + plainRules);
  // The rfair body has no handlers, so the tail is cut at its boxes part, keeping the newline in
  // front.
  const std::string boxesOnly = tail.substr(tail.find("\nboxes"));
  // The second rule group, x to x, follows the first without a bar in the annotated text and does
  // not appear in the plain one.
  EXPECT_EQ(ashow(rfair), "rfair\n" + annRules + xn + " -> " + xn + "\n" + boxesOnly);
  EXPECT_EQ(show(rfair), "rfair\n" + plainRules + boxesOnly);
  EXPECT_EQ(show(Body(FairB{})), "fair\n");
  EXPECT_EQ(ashow(Body(FairB{})), "fair\n");
}

TEST(ShowModule, BothDisplays) {
  const AModule m{"M", {mkDecl(FunD{"f", {}, x}), mkDecl(ConstrD{"C", {}})}};
  // A newline follows each declaration instead of standing between them, so an empty module
  // consists of its header line.
  EXPECT_EQ(ashow(m), "module M\nf  = " + xn + "\nC " + N + "\n");
  EXPECT_EQ(show(m), "module M\n{-FunD-} f  = " + xn + "\nC \n");
  EXPECT_EQ(ashow(AModule{"", {}}), "module \n");
  // Outside a module, a declaration list prints in brackets with commas, and the empty declaration
  // is accepted as an element.
  EXPECT_EQ(show(Decls{mkDecl(ExprD{x}), noDecl()}), "[expression " + xn + ",NoDecl]");
}

TEST(ShowLink, LinksAndProperties) {
  const Amount five{5, "ms"};
  const LinkProps props{LPInitial{x}, LPTrace{}, LPWithin{five}, LPTimeout{five}};
  // As the tail of a link, each property brings its own leading space, so an empty list adds
  // nothing to the link. Shown as a list, the same properties get brackets and commas.
  EXPECT_EQ(ShowAnnot::initiallyshow(props), " initially " + xn + " trace within 5ms timeout 5ms");
  EXPECT_EQ(ShowAnnot::initiallyshow({}), "");
  EXPECT_EQ(show(props), "[initially " + xn + ",trace,within 5ms,timeout 5ms]");
  EXPECT_EQ(show(Link(ConnectL{"b", "p", props, {}})), "b.p initially " + xn + " trace within 5ms timeout 5ms");
  // The stream has a trace property, yet its text is the bare name; properties are printed on
  // links that join a box and a port.
  EXPECT_EQ(show(Link(StreamL{"s", {LPTrace{}}, {}})), "s");
  // An index goes in braces after the name it belongs to, here the port p, and a name without one
  // gets no braces.
  EXPECT_EQ(show(MLink(MConnectL{{"b", std::nullopt}, {"p", mkExp(IntE{1})}, {LPTrace{}}})), "b.p{1" + N + "} trace");
  EXPECT_EQ(show(MLink(MStreamL{{"s", std::nullopt}, {LPTrace{}}})), "s");
  EXPECT_EQ(show(MLink(MStreamL{{"s", x}, {}})), "s{" + xn + "}");
}

TEST(ShowDecl, CallAttributes) {
  // The foreign import and export texts in the declaration table use these same words.
  EXPECT_EQ(show(std::vector<CallConv>{CallConv::CCallConv, CallConv::StdCallConv, CallConv::CPlusPlusConv,
                                       CallConv::JVMConv, CallConv::DotNetConv}),
            "[ccall,stdcall,cplusplus,jvm,dotnet]");
  EXPECT_EQ(show(CallSafety::SafeCall), "safe");
  EXPECT_EQ(show(CallSafety::UnsafeCall), "unsafe");
  // No space follows the name here, while a constructor declaration without arguments keeps one.
  EXPECT_EQ(show(Constr{"A", {}}), "A");
}

}  // namespace

}  // namespace show_decl_test
