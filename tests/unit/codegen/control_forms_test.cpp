/*
 * Pins down the instructions for conditionals, time and space bounds, case, let, coercions and
 * raising. A tree and a starting label state go to compileExp, and the code is checked, mostly
 * together with the state that comes back. Labels are built from the parts of that state, and a
 * form that takes labels raises the last part by one, so the numbers of nested forms show which
 * took its labels first.
 */
#include "exp_fixture.h"

#include "printer/show_annot.h"
#include "syntax/type_text.h"

namespace control_forms_test {

using namespace expfix;

namespace {

ExpP within(ExpP body, ExpP bound, std::optional<std::string> exn = std::nullopt) {
  return mkExp(WithinE{std::move(body), std::move(bound), std::move(exn)});
}
ExpP timeE(int64_t n, const std::string& unit) { return mkExp(TimeE{{n, unit}}); }

// The stems of the labels that a code defines, in order.
std::vector<std::string> definedLabels(const AMInstrs& code) {
  std::vector<std::string> out;
  for (const AMInstr& i : code)
    if (i.op() == Op::Label) out.push_back(i.get<OperandKind::Text>(0));
  return out;
}

}  // namespace

TEST(Conditionals, LabelsFromTheIncomingState) {
  ExpContext ctx = context();
  LabelState g00{"g", 0, 0};
  // If jumps to t when the condition holds, so the else code follows it directly and needs the
  // Goto to step over the then code.
  expectCode(ctx, g00, iff(id("x"), num(1), num(2)),
             {I::PushVar(0), I::If("t_g_0_0"), I::MkInt(2), I::Goto("n_g_0_0"), I::Label("t_g_0_0"), I::MkInt(1),
              I::Label("n_g_0_0")},
             {"g", 0, 1});
  // The outer conditional takes 0 on entry and its condition takes 1, yet the condition's labels
  // come first in the code because it has to run first.
  Compiled inCond = compileExp(ctx, g00, iff(iff(id("x"), mkExp(BoolE{true}), mkExp(BoolE{false})), num(1), num(2)));
  EXPECT_EQ(definedLabels(inCond.second.instrs()),
            (std::vector<std::string>{"t_g_0_1", "n_g_0_1", "t_g_0_0", "n_g_0_0"}));
  EXPECT_EQ(inCond.first, (LabelState{"g", 0, 2}));
  Compiled branches = compileExp(ctx, g00, iff(id("x"), iff(id("y"), num(1), num(2)), iff(id("y"), num(3), num(4))));
  // The else-block comes first: g_0_2 (else), then g_0_1 (then).
  EXPECT_EQ(definedLabels(branches.second.instrs()),
            (std::vector<std::string>{"t_g_0_2", "n_g_0_2", "t_g_0_0", "t_g_0_1", "n_g_0_1", "n_g_0_0"}));
  EXPECT_EQ(branches.first, (LabelState{"g", 0, 3}));
}

TEST(Bounds, TimeSpaceProfileVerify) {
  ExpContext ctx = context();
  LabelState r20{"r", 2, 0};
  // Builds the expected code of a time bound with label m. A body that finishes jumps to wn;
  // without that Goto it would fall into RaiseWithin and the part that raises exn with an empty
  // tuple.
  auto timeCode = [](const std::string& m, int64_t us, AMInstrs body, const std::string& exn) {
    AMInstrs code{I::Within(m, us)};
    code.insert(code.end(), body.begin(), body.end());
    for (AMInstr i : {I::Goto("wn_" + m), I::Label(m), I::RaiseWithin(), I::MkTuple(0), I::Raise(exn),
                      I::Label("wn_" + m), I::DoneWithin()})
      code.push_back(i);
    return code;
  };
  // Times are turned into microseconds: 250 ms gives 250000, 1 s gives 1000000 and 1 min gives
  // 60000000.
  expectCode(ctx, r20, within(num(7), timeE(250, "ms")), timeCode("r_2_0", 250000, {I::MkInt(7)}, "Timeout"),
             {"r", 2, 1});
  expectCode(ctx, r20, within(num(7), timeE(1, "s"), "Late"), timeCode("r_2_0", 1000000, {I::MkInt(7)}, "Late"),
             {"r", 2, 1});
  expectCode(ctx, r20, within(num(7), timeE(1, "min")), timeCode("r_2_0", 60000000, {I::MkInt(7)}, "Timeout"),
             {"r", 2, 1});
  // The bound takes its labels after its body.
  Compiled withIf = compileExp(ctx, r20, within(iff(id("x"), num(1), num(2)), timeE(5, "us")));
  EXPECT_EQ(withIf.second.instrs().front(), I::Within("r_2_1", 5));
  EXPECT_EQ(definedLabels(withIf.second.instrs()), (std::vector<std::string>{"t_r_2_0", "n_r_2_0", "r_2_1", "wn_r_2_1"}));
  EXPECT_EQ(withIf.first, (LabelState{"r", 2, 2}));
  // The inner bound is compiled first and takes r_2_0, so the outer one, which opens first in the
  // code, has r_2_1.
  Compiled nestedBounds = compileExp(ctx, r20, within(within(num(1), timeE(1, "s")), timeE(2, "s")));
  EXPECT_EQ(nestedBounds.second.instrs()[0], I::Within("r_2_1", 2000000));
  EXPECT_EQ(nestedBounds.second.instrs()[1], I::Within("r_2_0", 1000000));
  // Sizes are turned into units of 4 bytes: 100 B is 25 and 1 KB, 1024 bytes, is 256. A space
  // bound takes no label, so the state stays r20.
  ExpP space = mkExp(SpaceE{Amount{100, "B"}, Amount{1, "KB"}});
  expectCode(ctx, r20, within(num(7), space), {I::WithinSpace(25, 256, ""), I::MkInt(7), I::DoneWithinSpace("")}, r20);
  expectCode(ctx, r20, within(num(7), space, "Full"),
             {I::WithinSpace(25, 256, "Full"), I::MkInt(7), I::DoneWithinSpace("Full")}, r20);
  expectCode(ctx, r20, mkExp(ProfileE{num(1)}), {I::StartProfile(), I::MkInt(1), I::EndProfile()}, r20);
  expectCode(ctx, r20, mkExp(VerifyE{num(1)}), {I::StartVerify(), I::MkInt(1), I::EndVerify(2, 1)}, r20);
  EXPECT_EQ(fatalText([&] { compileExp(ctx, r20, within(num(7), timeE(1, "sec"))); }),
            "PANIC: timeToUS: unknown time unit sec");
  EXPECT_EQ(fatalText([&] { compileExp(ctx, r20, within(num(7), mkExp(SpaceE{Amount{1, "GB"}, Amount{1, "B"}}))); }),
            "cannot convert 1GB to a number of bytes");
}

TEST(CaseAndLet, Case) {
  ExpContext ctx = context();
  LabelState g14{"g", 1, 4};
  // The rules are laid out as a function in the middle of the code, hence the Goto that steps over
  // it once the call has returned. The subject is its one argument, removed by Slide 1. Rule
  // labels add the rule's index to g_1_4, and Function lists them in order.
  expectCode(ctx, g14, caseOf(id("x"), {{num(0), num(1)}, {wild(), num(2)}}),
             {I::PushVar(0), I::Call("c_g_1_4"), I::Slide(1), I::Goto("cn_g_1_4"), I::Label("c_g_1_4"),
              I::Label("g_1_4"), I::CreateFrame(0), I::Label("g_1_4_0"), I::MatchRule(), I::MatchInt(0),
              I::MatchedRule(), I::MkInt(1), I::Return(), I::Label("g_1_4_1"), I::MatchRule(), I::MatchAny(),
              I::MatchedRule(), I::MkInt(2), I::Return(), I::Function("c_g_1_4", Labels{{"g_1_4_0", "g_1_4_1"}}),
              I::Label("cn_g_1_4")},
             {"g", 1, 5});
  // A case on a case: the inner one first.
  Compiled nested = compileExp(ctx, g14, caseOf(caseOf(id("x"), {{wild(), num(1)}}), {{wild(), num(2)}}));
  // The subject's case is compiled before the outer one takes a number, so the inner has 4, the
  // outer 5, and 6 is left for what follows.
  EXPECT_EQ(definedLabels(nested.second.instrs()),
            (std::vector<std::string>{"c_g_1_4", "g_1_4", "g_1_4_0", "cn_g_1_4", "c_g_1_5", "g_1_5", "g_1_5_0",
                                      "cn_g_1_5"}));
  EXPECT_EQ(nested.first, (LabelState{"g", 1, 6}));
  // Frame size: the most distinct variables of one pattern; constructors and repeats do not count.
  ExpP c = caseOf(id("x"), {{tuple({id("a"), id("b")}), num(1)},
                            {ap("Cons", {id("h"), ap("Cons", {id("h"), wild()})}), num(2)},
                            {id("Nil"), num(3)}});
  Compiled sized = compileExp(ctx, g14, c);
  // CreateFrame is the seventh instruction of a case on a variable. The tuple binds a and b, the
  // Cons pattern binds h once although it is written twice, and Nil binds nothing, so the largest
  // count is 2.
  EXPECT_EQ(sized.second.instrs()[6], I::CreateFrame(2));
  // Rule bodies see their pattern's variables at depth 0.
  Compiled vars = compileExp(ctx, g14, caseOf(id("y"), {{tuple({id("a"), id("b")}), tuple({id("b"), id("x")})}}));
  // Tuple parts are compiled last first: x, now one frame out, comes as PushVarF 1 0, then b as
  // slot 1 of the new frame.
  std::string code = text(vars.second.instrs());
  EXPECT_NE(code.find("PushVarF 1 0,PushVar 1,MkTuple 2"), std::string::npos) << code;
  // An empty case has an empty frame and no clauses.
  expectCode(ctx, g14, caseOf(id("x"), {}),
             {I::PushVar(0), I::Call("c_g_1_4"), I::Slide(1), I::Goto("cn_g_1_4"), I::Label("c_g_1_4"),
              I::Label("g_1_4"), I::CreateFrame(0), I::Function("c_g_1_4", Labels{}), I::Label("cn_g_1_4")},
             {"g", 1, 5});
}

TEST(CaseAndLet, Let) {
  ExpContext ctx = context();
  LabelState g14{"g", 1, 4};
  auto let = [](Decls ds, ExpP body) { return mkExp(LetE{std::move(ds), std::move(body)}); };
  // A let without definitions still gets its own frame, call and label number.
  expectCode(ctx, g14, let({}, num(1)),
             {I::Call("l_g_1_4"), I::Goto("ln_g_1_4"), I::Label("l_g_1_4"), I::CreateFrame(0), I::MkInt(1), I::Return(),
              I::Label("ln_g_1_4"), I::Function("l_g_1_4", Labels{})},
             {"g", 1, 5});
  // Two constants and a signature: three declarations, two slots; the
  // first definition starts from (g, 1, 5); the enclosing frame is one further out.
  Decls ds{mkDecl(ConstantD{"a", iff(id("x"), num(1), num(2))}), mkDecl(FunTypeD{"b", boolT()}),
           mkDecl(ConstantD{"b", id("a")})};
  // a is stored in slot 0 before b is computed, so b's PushVar 0 depends on the definitions
  // running in order. The signature adds to CreateFrame 3 but gets no MakeVar. The let takes
  // number 4 and the conditional 5, which leaves 6.
  expectCode(ctx, g14, let(ds, tuple({id("b"), id("y")})),
             {I::Call("l_g_1_4"), I::Goto("ln_g_1_4"), I::Label("l_g_1_4"), I::CreateFrame(3),
              I::PushVarF(1, 0), I::If("t_g_1_5"), I::MkInt(2), I::Goto("n_g_1_5"), I::Label("t_g_1_5"), I::MkInt(1),
              I::Label("n_g_1_5"), I::MakeVar(0), I::PushVar(0), I::MakeVar(1), I::PushVarF(1, 1), I::PushVar(1),
              I::MkTuple(2), I::Return(), I::Label("ln_g_1_4"), I::Function("l_g_1_4", Labels{})},
             {"g", 1, 6});
  // A function without parameters is a constant.
  Decls asFun{mkDecl(FunD{"a", {}, num(1)})};
  Compiled viaFun = compileExp(ctx, g14, let(asFun, id("a")));
  Compiled viaConst = compileExp(ctx, g14, let({mkDecl(ConstantD{"a", num(1)})}, id("a")));
  EXPECT_EQ(text(viaFun.second.instrs()), text(viaConst.second.instrs()));
  // Two shapes are refused with the same message: a definition with a parameter, and one name
  // defined twice even though neither definition has parameters.
  for (const Decls& bad : {Decls{mkDecl(FunD{"f", {id("p")}, num(1)})},
                           Decls{mkDecl(FunD{"f", {}, num(1)}), mkDecl(FunD{"f", {}, num(2)})}}) {
    std::string msg = fatalText([&] { compileExp(ctx, g14, let(bad, num(0))); });
    EXPECT_EQ(msg.rfind("local definitions can only be variables: ", 0), 0u) << msg;
  }
}

TEST(Coercions, ChosenByTheTypes) {
  using namespace TypeDefs;
  using TypeDefs::TypeP;
  auto sized = [](TagKind k, int64_t n) { return mkTcon(k, {mkTcon(mkTsize(n))}); };
  TypeP i32 = sized(TagKind::Tint, 32), i8 = sized(TagKind::Tint, 8), n8 = sized(TagKind::Tnat, 8),
        n16 = sized(TagKind::Tnat, 16), w16 = sized(TagKind::Tword, 16), f32 = sized(TagKind::Tfloat, 32);
  TypeP pair = mkTupleTy({i32, charTy()});
  ExpContext ctx = context();
  LabelState s{"g", 0, 0};
  // The source type is the annotation of x and the target the annotation of the coercion itself.
  // The written type stays boolT throughout, which shows that the annotations decide.
  auto coerce = [](TypeP from, TypeP to) {
    return setAType(mkExp(CoerceE{typed(id("x"), std::move(from)), boolT()}), std::move(to));
  };
  struct Case {
    TypeP from, to;
    std::optional<std::string> prim;
  } cases[] = {
      {i32, i32, std::nullopt},   {n8, w16, std::nullopt},     {n8, n16, std::nullopt},
      {i8, i32, "toInt"},         {charTy(), i32, "toInt"},    {i32, f32, "toFloat"},
      {f32, charTy(), "toChar"},  {pair, stringTy(), "show"},
  };
  // Without a primitive the value passes unchanged: n8 to w16 needs no code since 0 to 255 fits.
  // Where there is one, it carries the source type and not the target.
  for (const auto& c : cases) {
    AMInstrs code{I::PushVar(0)};
    if (c.prim) code.push_back(I::CallPrim(*c.prim, Typed(c.from)));
    expectCode(ctx, s, coerce(c.from, c.to), code, s);
  }
  // To a type narrower than a cell that does not hold every value of the
  // source: the value wrapped at that size, a nat's as the word's of its size.
  TypeP w8 = sized(TagKind::Tword, 8);
  const struct {
    TypeP from, to, wrap;
  } narrowed[] = {{i32, i8, i8}, {i8, n8, w8}, {n16, n8, w8}, {f32, i8, i8}, {charTy(), w8, w8}};
  // The value goes through toInt first and is then wrapped at the third type; for n16 to n8 that
  // is w8, so 300 would become 44.
  for (const auto& c : narrowed)
    expectCode(ctx, s, coerce(c.from, c.to), {I::PushVar(0), I::CallPrim("toInt", Typed(c.from)), I::Wrap(Typed(c.wrap))},
               s);
  // To bool: whether the value is not zero.
  for (TypeP from : {i32, n8, w16})
    expectCode(ctx, s, coerce(from, boolTy()), {I::PushVar(0), I::MkInt(0), I::CallPrim("!=", Typed(from))}, s);
  for (TypeP to : {mkSizedVectorTy(2, i32), pair, mkTcon(mkTdata("T")), mkTarrow(i32, i32)})
    EXPECT_EQ(fatalText([&] { compileExp(ctx, s, coerce(i32, to)); }),
              "cannot compile coercion: " + tyText(i32) + " to " + tyText(to));
  testing::internal::CaptureStderr();
  // With no annotations, source and target both fall back to nullT, with one warning apiece; the
  // two are then equal and no conversion is added.
  expectCode(ctx, s, mkExp(CoerceE{id("x"), boolT()}), {I::PushVar(0)}, s);
  std::string warning = "-- WARNING: no HM type inferred; using nullT as type\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), warning + warning);
}

TEST(Coercions, RaiseAndUndefined) {
  ExpContext ctx = context();
  LabelState s{"g", 0, 3};
  expectCode(ctx, s, mkExp(RaiseE{"E", num(3)}), {I::MkInt(3), I::Raise("E")}, s);
  // Raise works on a value pushed before it, so an undefined expression supplies an empty tuple.
  expectCode(ctx, s, mkExp(UndefE{}), {I::MkTuple(0), I::Raise("undefined")}, s);
}

}  // namespace control_forms_test
