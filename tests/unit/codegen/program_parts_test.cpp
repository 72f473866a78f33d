/*
 * Builds small lists of declarations by hand and compares the machine instructions generated for
 * them, as text, with instructions spelled out in the tests. It covers system functions, union and
 * exception types, wires, stream devices, initial blocks and box headers. Wires and devices both
 * work from PartTables built over the same declarations, and devices() also takes wire code, so a
 * test with wires generates them first. Ill-formed programs are checked by the message that
 * fatalText returns.
 */
#include "backend/type_size.h"
#include "codegen/box_header.h"
#include "codegen/box_init.h"
#include "codegen/stream_wires.h"
#include "codegen/system_code.h"
#include "codegen/wires.h"
#include "exp_fixture.h"
#include "printer/show_annot.h"

namespace program_parts_test {

using namespace expfix;

namespace {

namespace TD = TypeDefs;

TypeP intT() { return mkType(IntT{32}); }
TD::TypeP intTy() { return TD::mkTcon(TD::TagKind::Tint); }
// Links and streams built here are annotated int whatever the port's type. The wires expected
// below are therefore Typed(intTy()) even on char and bool ports: a wire's type comes from the
// annotation, while its size follows the port.
Annots typedAs(TD::TypeP t) { return withAnnot(Annots(), AType{std::move(t)}); }
Link conn(const std::string& box, const std::string& port, LinkProps props = {}) {
  return ConnectL{box, port, std::move(props), typedAs(intTy())};
}
Link strm(const std::string& name) { return StreamL{name, {}, typedAs(intTy())}; }
DeclP box(const std::string& name, std::vector<PortGroup> in, std::vector<PortGroup> out, Matches rules = {}) {
  return mkDecl(BoxD{name, std::move(in), std::move(out), {}, UnfairB{std::move(rules), std::nullopt, {}, {}}, {}});
}
DeclP wire(const std::string& box, Links in, Links out) {
  return mkDecl(WireD{box, std::move(in), std::move(out)});
}
DeclP stream(bool input, const std::string& name, const std::string& device, std::optional<Amount> timeout = {}) {
  std::optional<std::pair<Amount, std::string>> t;
  // Without an amount the optional stays empty, and the Stream instruction is then expected to
  // carry a timeout of 0.
  if (timeout) t = std::pair{*timeout, std::string()};
  return mkDecl(StreamD{IODevice{input, name, device, t}, typedAs(intTy())});
}
std::string txt(const AMInstrs& code) { return text(code); }
AMInstrs wires(const NamedCosts& costs, const Decls& decls) { return wireCode(PartTables(costs, decls), decls); }
AMInstrs devices(const AMInstrs& wires, const Decls& decls) { return streamWireCode(wires, PartTables({}, decls), decls); }

}  // namespace

TEST(SystemCode, EntryBlocksAndUnions) {
  const AMInstrs& sys = systemFunctions();
  EXPECT_EQ(sys.size(), 21u);
  // Only the two ends of the instruction list are compared, so a change in the middle shows up
  // here only if it alters the count above.
  EXPECT_EQ(txt({sys.front(), sys.back()}), txt({I::Label("s_read"), I::Raise("EndOfFile")}));
  // T has two constructors but one type variable, so the 1 expected in Union matches the
  // variables. The variable a is printed as "0", its position in the parameter list.
  DeclP u = mkDecl(UnionD{"T", {"a"}, {{"A", {}}, {"B", {mkType(VarT{"a"}), intT()}}}});
  DeclP x = mkDecl(ExnD{"Bad", mkType(IntT{16})});
  auto sized = [](TD::TagKind k, int64_t n) { return TD::mkTcon(k, {TD::mkTcon(TD::mkTsize(n))}); };
  EXPECT_EQ(txt(exceptionUnionType(u)),
            txt({I::Union("T", 1), I::UnionC("T", "A", Typed(TD::mkTupleTy({}))),
                 I::UnionC("T", "B", Typed(TD::mkTupleTy({TD::mkTvar(TD::mkIdName("0")), sized(TD::TagKind::Tint, 32)})))}));
  // An exception yields no Union of its own; it becomes one more constructor of the shared
  // "#exception" union.
  EXPECT_EQ(txt(exceptionUnionType(x)),
            txt({I::UnionC("#exception", "Bad", Typed(TD::mkTupleTy({sized(TD::TagKind::Tint, 16)})))}));
  EXPECT_FALSE(ioDeclParts(mkDecl(FifoD{IODevice{true, "f", "d", std::nullopt}, {}})));
  EXPECT_TRUE(ioDeclParts(stream(true, "k", "std_in"))->isStream);
}

TEST(Wires, InputAndStreamWires) {
  // b's inputs x, y are fed by a's third output and the stream keys; b's
  // second output goes to the stream screen, its first to c.
  Decls decls{box("a", {}, {{{"o0", "o1", "o2"}, intT()}}),
              box("b", {{{"x", "y"}, intT()}}, {{{"r"}, intT()}, {{"s"}, mkType(CharT{})}}),
              box("c", {{{"i"}, intT()}}, {}),
              wire("b", {conn("a", "o2"), strm("keys")}, {conn("c", "i"), strm("screen")}),
              wire("c", {conn("b", "r", {LPTimeout{{2, "ms"}}, LPWithin{{1, "ms"}}})}, {})};
  // The key is the box name and the input's position counted from 0, so this cost belongs to b's
  // input y.
  NamedCosts costs{{"b.1", costWith(&Cost::heap, 9)}};
  // Wire reads as target and port, source and port, heap, timeout, type. The 9 comes from the
  // "b.1" entry; b's first input and c's input have no entry and get 0. The link from b to c
  // stands in both wire declarations but gives one wire, the one from c's inputs. Its 1000 is the
  // 1 ms LPWithin in microseconds, not the 2 ms LPTimeout.
  EXPECT_EQ(txt(wires(costs, decls)),
            txt({I::Wire("b", 0, "a", 2, 0, 0, Typed(intTy())), I::Wire("b", 1, "keys", 0, 9, 0, Typed(intTy())),
                 I::Wire("screen", 0, "b", 1, 2, 0, Typed(intTy())),
                 I::Wire("c", 0, "b", 0, 0, 1000, Typed(intTy()))}));
  // The wired box b is not declared in this list or the next, yet the message names the source box
  // or port that the link asks for.
  Link noBox = conn("z", "o");
  EXPECT_EQ(fatalText([&] { wires({}, {wire("b", {noBox}, {})}); }),
            "no such box: z in wiring declaration " + ShowAnnot::show(noBox));
  Link noPort = conn("a", "q");
  EXPECT_EQ(fatalText([&] { wires({}, {decls[0], wire("b", {noPort}, {})}); }),
            "undefined in/out: \"q\" in wiring declaration " + ShowAnnot::show(noPort));
}

TEST(Wires, StreamsSizedByTheProgramsOwnTypes) {
  DeclP pt = mkDecl(UnionD{"P", {}, {{"P", {intT(), intT()}}}});
  Decls decls{pt, box("b", {{{"i"}, intT()}}, {{{"o"}, mkType(ConT{"P", {}})}}), stream(false, "out", "std_out"),
              stream(true, "in", "std_in"), wire("b", {strm("in")}, {strm("out")})};
  AMInstrs ws = wires({}, decls);
  // The expected heap is computed with the sizing function rather than written as a number. It can
  // only be found if the union P declared in this same program is among the type definitions.
  int64_t heap = typesize(unionTypeDefs(decls), mkType(ConT{"P", {}})).heap;
  EXPECT_EQ(txt({ws.back()}), txt({I::Wire("out", 0, "b", 0, heap, 0, Typed(intTy()))}));
  AMInstrs ds = devices(ws, decls);
  // Two devices and their two wires. The devices keep declaration order, so ds[0] is "out"
  // although the wire code mentions "in" first.
  ASSERT_EQ(ds.size(), 4u);
  EXPECT_EQ(txt({ds[0]}), txt({I::Stream("out", Direction::Out, "s_write", "std_out", heap, 1, 0)}));
}

TEST(StreamWires, DevicesThenTheirWires) {
  // keys feeds b's char input k; b's bool output o2 goes to screen.
  Decls decls{box("b", {{{"k"}, mkType(CharT{})}}, {{{"o1"}, intT()}, {{"o2"}, boolT()}}),
              stream(true, "keys", "std_in"), stream(false, "screen", "std_out", Amount{5, "ms"}),
              mkDecl(FifoD{IODevice{true, "f", "d", std::nullopt}, {}}), wire("b", {strm("keys")}, {strm("nowhere"), strm("screen")})};
  // All devices come before all device wires, and each of those wires joins a stream to itself.
  // The 5 ms timeout appears as 5000 microseconds in both the device and its wire. The fifo and
  // the undeclared stream "nowhere" add nothing, and "screen" is still matched with b's second
  // output.
  EXPECT_EQ(txt(devices(wires({}, decls), decls)),
            txt({I::Stream("keys", Direction::In, "s_read", "std_in", 2, 1, 0),
                 I::Stream("screen", Direction::Out, "s_write", "std_out", 2, 1, 5000),
                 I::Wire("keys", 0, "keys", 0, 2, 0, Typed(intTy())),
                 I::Wire("screen", 0, "screen", 0, 2, 5000, Typed(intTy()))}));
  // An output device no box writes is sized 0; an input device that feeds
  // no box cannot be sized.
  Decls lone{stream(false, "o", "std_out")};
  EXPECT_EQ(txt({devices({}, lone)[0]}), txt({I::Stream("o", Direction::Out, "s_write", "std_out", 0, 1, 0)}));
  EXPECT_EQ(fatalText([] { devices({}, {stream(true, "i", "std_in")}); }),
            "PANIC: streamWireCode: no box input takes the type of the input device i");
}

TEST(BoxInit, BlocksPerWriterInNameOrder) {
  ExpContext ctx = context();
  ctx.frames = {};
  // A conditional is used because its code needs labels, which shows whether two values in one
  // block get distinct ones.
  ExpP cond = iff(mkExp(BoolE{true}), num(1), num(2));
  Decls decls{box("alpha", {{{"i"}, intT()}}, {{{"o"}, intT()}}),
              box("beta", {{{"i", "j"}, intT()}}, {{{"o", "p", "q"}, intT()}}),
              box("Zed", {}, {{{"z"}, intT()}}),
              mkDecl(InitialD{"beta", {{"j", num(7)}}}),
              wire("alpha", {conn("beta", "q", {LPInitial{cond}})}, {}),
              wire("beta", {strm("keys"), conn("Zed", "z")}, {conn("x", "y"), conn("x", "y"), conn("alpha", "i", {LPInitial{cond}})})};
  // Blocks belong to the box that writes a value, not the one that reads it. The initial 7 for
  // beta's input j lands in Zed's block, since Zed.z is wired to j. Likewise the value on alpha's
  // input link lands in beta's block, because beta's q feeds it. The two links to the undeclared x
  // only fill beta's first outputs, so that the link to alpha is its third; x gets no block.
  AMInstrs code = boxInitCode(ctx, BoxPortTable(decls), decls);
  // Zed (written through the initial declaration) before alpha; beta's
  // block holds its input link's value, then its output link's, each with
  // labels of its own; the stream keys gets an empty block.
  std::vector<std::string> labels;
  for (const AMInstr& i : code)
    if (i.op() == Op::Label) labels.push_back(i.get<OperandKind::Text>(0));
  EXPECT_EQ(labels, (std::vector<std::string>{"Zed_init", "alpha_init", "beta_init", "t_beta_init_0_0", "n_beta_init_0_0",
                                              "t_beta_init_1_0", "n_beta_init_1_0", "keys_init"}));
  // Seven instructions cover Zed's block of four, alpha's empty block of two and beta's label. An
  // empty block is still a label followed by Schedule.
  AMInstrs head(code.begin(), code.begin() + 7);
  EXPECT_EQ(txt(head), txt({I::Label("Zed_init"), I::MkInt(7), I::Write(0), I::Schedule(), I::Label("alpha_init"),
                            I::Schedule(), I::Label("beta_init")}));
  EXPECT_EQ(fatalText([&] {
              const Decls lone{mkDecl(InitialD{"nobox", {{"i", num(1)}}})};
              boxInitCode(ctx, BoxPortTable(lone), lone);
            }),
            "PANIC: boxInitCode: no box nobox");
}

TEST(BoxHeader, SizesPortsRulesAndRequires) {
  // The first rule names p and does not match q; the second consumes p and names q.
  Matches rules{{tuple({id("x"), mkExp(NoMatchE{})}), id("x")}, {tuple({mkExp(ConsumeE{}), id("y")}), id("y")}};
  Decls decls{box("b", {{{"p", "q"}, intT()}}, {{{"o"}, intT()}}, rules), box("e", {{{"a", "b"}, intT()}, {{"c"}, intT()}}, {})};
  Cost c;
  c.heap = 12;
  c.stackmax = 4;
  // The numbers in Box are heap, stack, inputs, outputs and rules. Require comes once per rule
  // with a flag per input, true where the pattern is a variable; box e has three inputs but no
  // rules, and so no Require. Inputs are counted across port groups, 2 + 1 = 3 for e, and a box
  // without a cost entry gets 0 for heap and stack.
  EXPECT_EQ(txt(boxHeaderCode(decls, costEnvOf({{"b", c}}))),
            txt({I::Box("b", "b", 12, 4, 2, 1, 2, "b_init", "b_handler"), I::Rule("b", Labels{{"b_0", "b_1"}}),
                 I::Require("b", Requires{{true, false}}), I::Require("b", Requires{{false, true}}),
                 I::Box("e", "e", 0, 0, 3, 0, 0, "e_init", "e_handler"), I::Rule("e", Labels{})}));
  DeclP rfair = mkDecl(BoxD{"rf", {}, {}, {}, RFairB{{}, {}, std::nullopt, {}, {}}, {}});
  EXPECT_EQ(fatalText([&] { boxHeaderCode({rfair}, CostEnv()); }),
            "cannot compile box rf: a fair box with two rule sets has no code form");
}

}  // namespace program_parts_test
