/*
 * Drives compileExp over small hand-built trees and compares the instructions it returns, as text,
 * with a list written out here. The fixture's context decides how a name is reached, through its
 * arities, constructors, foreign names and one frame; tests that need another scope change a copy
 * of it. A label state goes in and a new one comes out, so a form that takes no label must hand
 * back the state it was given.
 */
#include "exp_fixture.h"

#include "printer/show_annot.h"
#include "syntax/type_text.h"

namespace compile_exp_test {

using namespace expfix;

namespace {

// The last number counts labels taken; expecting this same state back asserts that the expression
// took none.
const LabelState g00{"g", 0, 0};

}  // namespace

TEST(CompileExp, LiteralsAndNames) {
  ExpContext ctx = context();
  ExpContext outer = ctx;
  // The front frame is the innermost, so after both pushes the fixture's frame is at depth 2 and
  // the one binding pi at depth 1. The empty frame still counts as a level, which is why x becomes
  // PushVarF 2 0.
  outer.frames.push_front(Frame{"inner", binds({{"pi", 4}})});
  outer.frames.push_front(Frame{"innermost", {}});
  struct Case {
    const ExpContext* ctx;
    ExpP e;
    AMInstrs code;
  } cases[] = {
      {&ctx, num(7), {I::MkInt(7)}},
      {&ctx, mkExp(NatE{7}), {I::MkInt(7)}},
      {&ctx, mkExp(WordE{7}), {I::MkInt(7)}},
      {&ctx, mkExp(TimeE{{250, "ms"}}), {I::MkInt(250)}},
      {&ctx, mkExp(BrackE{mkExp(TypeE{str("ab"), boolT()})}), {I::MkString("ab")}},
      {&ctx, mkExp(BoolE{true}), {I::MkBool(true)}},
      {&ctx, mkExp(CharE{U'q'}), {I::MkChar(U'q')}},
      {&ctx, mkExp(FloatE{1.5f}), {I::MkFloat(1.5f)}},
      {&ctx, id("y"), {I::PushVar(1)}},
      {&outer, id("x"), {I::PushVarF(2, 0)}},
      {&outer, id("pi"), {I::PushVarF(1, 4)}},  // a variable hides the global of its name
      {&ctx, id("Nil"), {I::MkCon("Nil", 0)}},
      {&ctx, id("inc"), {I::MkFun("f_inc", 1, 0)}},
      {&ctx, id("pi"), {I::Call("f_pi")}},
      {&ctx, id("sqrtf"), {I::CallExtern("&sqrtf")}},
      {&ctx, id("nowhere"), {I::Call("f_nowhere")}},
  };
  for (const auto& c : cases) expectCode(*c.ctx, g00, c.e, c.code, g00);
  // A constant of an enclosing let level is called relative to its level.
  ExpContext let = ctx;
  // With a second scope in front, k is no longer treated as a global: it is found in scope 0 and
  // gives CallF with that depth.
  let.arities.push_front(binds({{"k", 0}}));
  expectCode(let, g00, id("k"), {I::CallF("f_k", 0)}, g00);
}

TEST(CompileExp, NoResultMarker) {
  ExpContext ctx = context();
  testing::internal::CaptureStderr();
  expectCode(ctx, g00, setADest(mkExp(NoMatchE{}), 1), {I::MkNone(1)}, g00);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // gtest allows one stderr capture at a time, so the first is read before this one starts. With
  // no destination set, the wire is -1 and a warning gives position and type.
  testing::internal::CaptureStderr();
  ExpP star = setALex(setAType(mkExp(NoMatchE{}), TypeDefs::intTy()), {12, 7});
  expectCode(ctx, g00, star, {I::MkNone(-1)}, g00);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "-- 12:7 WARNING: unobvious wire for result '*'::" + TypeDefs::tyText(TypeDefs::intTy()) + "\n");
}

TEST(CompileExp, Unsupported) {
  ExpContext ctx = context();
  ExpP as = mkExp(AsE{"a", id("x")});
  // The second tree hides its unsupported function in an argument of a known f, so the error has
  // to come out of the recursive compile. Searching with rfind from position 0 tests for a prefix.
  for (ExpP e : {as, ap("f", {num(1), mkExp(FnE{{}})}), mkExp(GLetE{{}, num(1)}), mkExp(EListE{{}}),
                 mkExp(WithinE{num(1), num(5), std::nullopt})})
    EXPECT_EQ(fatalText([&] { compileExp(ctx, g00, e); }).rfind("cannot compile: ", 0), 0u);
  EXPECT_EQ(fatalText([&] { compileExp(ctx, g00, as); }), "cannot compile: " + ShowAnnot::ashow(as));
}

TEST(CompileExp, Applications) {
  ExpContext ctx = context();
  TypeDefs::TypeP i32 = TypeDefs::mkTcon(TypeDefs::TagKind::Tint, {TypeDefs::mkTcon(TypeDefs::mkTsize(32))});
  ExpContext plus = ctx;
  // Once + has an arity among the globals it is called as a function, where the plain context
  // gives the primitive. The insert returns a new environment, so ctx keeps its own.
  plus.arities = {plus.arities.front().insert("+", 2)};
  ExpContext nested = ctx;
  nested.frames.push_front(Frame{"in", {}});
  // Arguments are pushed last first. With g of arity 1 and three arguments, the call takes the 1
  // on top and Slide 1 drops it; Ap 1 then applies the result to 2, and the next result to 3, with
  // Slide 2 dropping argument and function value. With too few arguments for f, MkFun records
  // arity 2 and the 1 present.
  struct Case {
    const ExpContext* ctx;
    ExpP e;
    AMInstrs code;
  } cases[] = {
      {&ctx, tuple({num(1), mkExp(CharE{U'a'}), mkExp(BoolE{true})}),
       {I::MkBool(true), I::MkChar(U'a'), I::MkInt(1), I::MkTuple(3)}},
      {&ctx, tuple({}), {I::MkTuple(0)}},
      {&ctx, mkExp(VectorE{{str("x"), str("y")}}), {I::MkString("y"), I::MkString("x"), I::MkVector(2)}},
      {&ctx, ap("f", {id("x"), id("y")}), {I::PushVar(1), I::PushVar(0), I::Call("f_f"), I::Slide(2)}},
      {&ctx, ap("f", {id("x")}), {I::PushVar(0), I::MkFun("f_f", 2, 1)}},
      {&ctx, ap("g", {num(1), num(2), num(3)}),
       {I::MkInt(3), I::MkInt(2), I::MkInt(1), I::Call("f_g"), I::Slide(1), I::Ap(1), I::Slide(2), I::Ap(1),
        I::Slide(2)}},
      {&ctx, ap("unknown", {num(1)}), {I::MkInt(1), I::Call("f_unknown"), I::Slide(1)}},
      {&ctx, ap("Cons", {id("x"), id("y")}), {I::PushVar(1), I::PushVar(0), I::MkCon("Cons", 2)}},
      {&ctx, ap("+", {typed(num(1), i32), num(2)}), {I::MkInt(2), I::MkInt(1), I::CallPrim("+", Typed(i32))}},
      {&plus, ap("+", {num(1), num(2)}), {I::MkInt(2), I::MkInt(1), I::Call("f_+"), I::Slide(2)}},
      {&ctx, ap("write", {}), {I::CallPrim("write", Typed(TypeDefs::nullT()))}},
      {&ctx, ap("h", {num(1), num(2)}), {I::MkInt(2), I::MkInt(1), I::CallVar(3, 2), I::SlideVar(3)}},
      {&nested, ap("h", {num(1), num(2)}), {I::MkInt(2), I::MkInt(1), I::CallVarF(1, 3, 2), I::SlideVarF(1, 3)}},
      {&ctx, ap("sqrtf", {num(1)}), {I::MkInt(1), I::CallExtern("&sqrtf")}},
      {&ctx, mkExp(ApETC{"loop", 0, 5, {num(1), num(2)}}), {I::MkInt(2), I::MkInt(1), I::TailCall("f_loop_0", 2, 0, 5)}},
      {&ctx, mkExp(TraceE{num(1), num(2)}),
       {I::MkInt(2), I::MkInt(1), I::CallPrim("write", Typed(TypeDefs::nullT()))}},
  };
  testing::internal::CaptureStderr();  // the missing argument types' warnings
  for (const auto& c : cases) expectCode(*c.ctx, g00, c.e, c.code, g00);
  testing::internal::GetCapturedStderr();
}

// At an int, nat or word type narrower than a cell a literal is the value it
// wraps to, and an operator's result is wrapped (a nat's as the word's of
// its size); a literal's own size is no declared one.
TEST(CompileExp, ResultsNarrowerThanACell) {
  using namespace TypeDefs;
  using TypeDefs::TypeP;
  ExpContext ctx = context();
  auto sized = [](TagKind k, Ttag size) { return mkTcon(k, {mkTcon(std::move(size))}); };
  TypeP i8 = sized(TagKind::Tint, mkTsize(8)), n8 = sized(TagKind::Tnat, mkTsize(8)),
        w8 = sized(TagKind::Tword, mkTsize(8)), w16 = sized(TagKind::Tword, mkTsize(16)),
        i32 = sized(TagKind::Tint, mkTsize(32)), own8 = sized(TagKind::Tint, ownTsize(8));
  auto op = [](const char* f, TypeP t) { return ap(f, {typed(id("x"), std::move(t)), id("y")}); };
  const AMInstrs args{I::PushVar(1), I::PushVar(0)};
  auto code = [&](AMInstrs tail) {
    AMInstrs c = args;
    c.insert(c.end(), tail.begin(), tail.end());
    return c;
  };
  // At 8 bits 300 - 256 = 44, -129 + 256 = 127 and 0x1F0 = 496 leaves 240. The comparison at i8
  // has no Wrap since its result is a truth value.
  struct Case {
    ExpP e;
    AMInstrs code;
  } cases[] = {
      {typed(num(300), i8), {I::MkInt(44)}},
      {typed(num(-129), i8), {I::MkInt(127)}},
      {typed(mkExp(WordE{0x1F0}), w8), {I::MkInt(240)}},
      {typed(num(300), own8), {I::MkInt(300)}},
      {op("+", i8), code({I::CallPrim("+", Typed(i8)), I::Wrap(Typed(i8))})},
      {op("*", n8), code({I::CallPrim("*", Typed(n8)), I::Wrap(Typed(w8))})},
      {op("rotl", w16), code({I::CallPrim("rotl", Typed(w16)), I::Wrap(Typed(w16))})},
      {op("+", own8), code({I::CallPrim("+", Typed(own8))})},
      {op("+", i32), code({I::CallPrim("+", Typed(i32))})},
      {op("<", i8), code({I::CallPrim("<", Typed(i8))})},
  };
  for (const auto& c : cases) expectCode(ctx, g00, c.e, c.code, g00);
}

TEST(CompileExp, ArgumentsLastFirst) {
  // The second argument (a case) is compiled first and takes j, the first (a conditional) j + 1.
  ExpP e = ap("f", {iff(id("x"), num(1), num(2)), caseOf(id("y"), {{wild(), num(3)}})});
  Compiled c = compileExp(context(), g00, e);
  std::string code = text(c.second.instrs());
  EXPECT_NE(code.find("Label \"c_g_0_0\""), std::string::npos);
  EXPECT_NE(code.find("If \"t_g_0_1\""), std::string::npos);
  EXPECT_EQ(c.first, (LabelState{"g", 0, 2}));
}

TEST(CompileExp, TailCallsThatMustNotJump) {
  ExpContext ctx = context();
  ExpP tc = mkExp(ApETC{"loop", 0, 5, {num(1), num(2)}});
  // The size test comes first because stepping back past the start of the code would be undefined.
  auto ends = [](const AMInstrs& code, const AMInstrs& tail) {
    return code.size() >= tail.size() && std::equal(tail.begin(), tail.end(), code.end() - tail.size());
  };
  ExpP inCase = caseOf(id("x"), {{wild(), tc}});
  // These wrappers still have work to do after the call returns, such as EndProfile, and a jump
  // would skip it. The tail mark must be dropped, even for a call inside a case, and an ordinary
  // call compiled.
  for (ExpP e : {mkExp(ProfileE{tc}), mkExp(VerifyE{tc}), mkExp(WithinE{tc, mkExp(TimeE{{1, "s"}}), std::nullopt}),
                 mkExp(ProfileE{inCase}), mkExp(CoerceE{tc, boolT()}), mkExp(TraceE{tc, num(0)})}) {
    testing::internal::CaptureStderr();
    std::string code = text(compileExp(ctx, g00, e).second.instrs());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code.find("TailCall"), std::string::npos) << code;
    EXPECT_NE(code.find("Call \"f_loop\",Slide 2"), std::string::npos) << code;
  }
  // A case by itself puts nothing after its rule body except Return, so there the jump stays.
  EXPECT_TRUE(ends(compileExp(ctx, g00, caseOf(id("x"), {{wild(), tc}})).second.instrs(),
                   {I::TailCall("f_loop_0", 2, 0, 5), I::Return(), I::Function("c_g_0_0", Labels{{"g_0_0_0"}}),
                    I::Label("cn_g_0_0")}));
  // A parameter named like the function: the marked call is a call of the parameter.
  ExpContext param = ctx;
  // The frame has the same name as the jump's target label, but that match must not make it a
  // jump; the slot found for loop decides.
  param.frames = {{"f_loop_0", binds({{"loop", 0}})}};
  expectCode(param, g00, tc, {I::MkInt(2), I::MkInt(1), I::CallVar(0, 2), I::SlideVar(0)}, g00);
}

}  // namespace compile_exp_test
