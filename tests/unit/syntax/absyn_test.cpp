/*
 * Pins down what equality and kind numbers mean for syntax nodes. Nodes built with mkExp and
 * mkDecl compare by variant, fields and order of children, while their annotations are left out.
 * fromEnum is checked against literal numbers, so renumbering a kind fails here, and the reverse
 * conversions must end in orvo::Fatal.
 */
#include "syntax/absyn.h"

#include <gtest/gtest.h>

#include "syntax/fatal.h"

namespace absyn_test {

using namespace AbsSyn;

namespace {

Annots typed() { return Annots({AType{TypeDefs::mkTcon(TypeDefs::TagKind::Tint)}, ALex{3, 4}}); }

TEST(AbsSynEquality, IgnoresAnnotations) {
  EXPECT_EQ(mkExp(IdE{"x"}, typed()), mkExp(IdE{"x"}));
  EXPECT_NE(mkExp(IdE{"x"}), mkExp(IdE{"y"}));
  // b carries annotations and is used as a child below, so equality has to ignore them inside
  // nested nodes too, not just at the root.
  ExpP a = mkExp(IntE{1}), b = mkExp(IdE{"b"}, typed());
  EXPECT_EQ(mkExp(ApE{"f", {a, b}}), mkExp(ApE{"f", {mkExp(IntE{1}), mkExp(IdE{"b"})}}));
  EXPECT_NE(mkExp(ApE{"f", {a, b}}), mkExp(ApE{"f", {b, a}}));
}

TEST(AbsSynEquality, VariantsAndShapes) {
  EXPECT_EQ(noDecl(), mkDecl(NoDecl{}));
  Body body = UnfairB{{}, std::nullopt, {}, {}};
  // Both nodes hold the same fields, so the variant is what makes them differ.
  EXPECT_NE(mkDecl(BoxD{"b", {}, {}, {}, body, typed()}), mkDecl(TemplateD{"b", {}, {}, {}, body, Annots()}));
  EXPECT_EQ(mkDecl(BoxD{"b", {}, {}, {}, body, typed()}), mkDecl(BoxD{"b", {}, {}, {}, body, Annots()}));
  // Same elements, different index ranges.
  EXPECT_NE(mkExp(EVectorE{0, {mkExp(IntE{1})}}), mkExp(EVectorE{1, {mkExp(IntE{1})}}));
  EXPECT_EQ(mkExp(FloatE{0.5f}), mkExp(FloatE{0.5f}));
}

TEST(AbsSynKinds, FixedNumbers) {
  EXPECT_EQ(fromEnum(mkExp(ApE{"f", {}})), 1);
  EXPECT_EQ(fromEnum(mkExp(ApETC{"f", 0, 0, {}})), 43);
  EXPECT_EQ(fromEnum(mkExp(GLetE{{}, mkExp(UndefE{})})), 42);
  EXPECT_EQ(fromEnum(mkExp(WordE{1})), 31);
  EXPECT_EQ(fromEnum(mkDecl(BoxD{"b", {}, {}, {}, UnfairB{}, Annots()})), 2);
  EXPECT_EQ(fromEnum(mkDecl(FunD0{"f", mkExp(UndefE{})})), 41);
  EXPECT_EQ(fromEnum(mkDecl(MFunD{"f", {}})), 40);
  EXPECT_EQ(fromEnum(noDecl()), 37);
  EXPECT_EQ(fromEnum(mkDecl(StreamD{IODevice{true, "s", "std_in", std::nullopt}, Annots()})), 18);
  EXPECT_EQ(fromEnum(mkType(StringT{std::nullopt})), 13);
  EXPECT_EQ(fromEnum(boolT()), 1);
}

TEST(AbsSynKinds, ToEnumPanics) {
  // Returns the text of the Fatal, or "no error" when f returns normally, so a missing panic shows
  // up as a readable mismatch.
  auto msg = [](auto f) {
    try {
      f();
    } catch (const orvo::Fatal& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(msg([] { toEnumExp(1); }), "PANIC: toEnum not implemented for Exp");
  EXPECT_EQ(msg([] { toEnumDecl(1); }), "PANIC: toEnum not implemented for Decl");
  EXPECT_EQ(msg([] { toEnumType(1); }), "PANIC: toEnum not implemented for AbsSyn.Type");
}

}  // namespace

}  // namespace absyn_test
