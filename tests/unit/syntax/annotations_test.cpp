/*
 * Checks the annotation sets attached to syntax nodes: their defaults, setters, lookup and order.
 * The typed tests run the same checks on expressions, declarations, links and bare sets, with
 * Node<N>::make wrapping a given set in each type. Setters return a new value and leave the old
 * one alone, so the tests chain them and then inspect the result through the getters, or through
 * annotof and kinds when order matters.
 */
#include "syntax/annotations.h"

#include <gtest/gtest.h>

#include "fatal_text.h"

namespace annotations_test {

using namespace AbsSyn;
using TypeDefs::TagKind;

namespace {

TypeDefs::TypeP intTy() { return TypeDefs::mkTcon(TagKind::Tint); }
TypeDefs::TypeP boolTy() { return TypeDefs::mkTcon(TagKind::Tbool); }

// The kinds of a set's annotations, in order.
std::vector<int> kinds(const Annots& s) {
  // Equality of nodes and sets ignores annotations, so the tests compare this list of kind numbers
  // to see which annotations are present and in what order.
  std::vector<int> out;
  for (const Annot& a : s.list()) out.push_back(fromEnum(a));
  return out;
}

// The four annotated node types, each built around a given set.
template <class N>
struct Node;
template <>
struct Node<ExpP> {
  static ExpP make(Annots s) { return mkExp(ApE{"f", {mkExp(IdE{"x"})}}, std::move(s)); }
};
template <>
struct Node<DeclP> {
  static DeclP make(Annots s) { return mkDecl(BoxD{"b", {}, {}, {}, UnfairB{}, std::move(s)}); }
};
template <>
struct Node<Link> {
  static Link make(Annots s) { return ConnectL{"b", "in", {LPTrace{}}, std::move(s)}; }
};
template <>
struct Node<Annots> {
  // A bare set counts as its own node, which lets the typed tests cover the accessors on Annots as
  // well.
  static Annots make(Annots s) { return s; }
};

template <class N>
class AnnotatedTest : public ::testing::Test {};
using NodeTypes = ::testing::Types<ExpP, DeclP, Link, Annots>;
// Each TYPED_TEST below is instantiated once per type in NodeTypes; a new annotated type needs a
// Node specialization and an entry in that list.
TYPED_TEST_SUITE(AnnotatedTest, NodeTypes);

TYPED_TEST(AnnotatedTest, DefaultsOfTheEmptySet) {
  // An empty set still answers every getter: absent optionals, an empty comment, "?:?" for the
  // position, -1 for the destination and 0 for the two counts.
  TypeParam n = Node<TypeParam>::make(Annots());
  EXPECT_FALSE(getAType(n));
  EXPECT_EQ(getAComment(n), "");
  EXPECT_EQ(getALex(n), "?:?");
  EXPECT_EQ(getADest(n), -1);
  EXPECT_FALSE(getAFunProp(n));
  EXPECT_EQ(getAMaxVars(n), 0);
  EXPECT_EQ(getAFrameDepth(n), 0);
  EXPECT_FALSE(getARax5Signal(n));
}

TYPED_TEST(AnnotatedTest, EachSetterIsReadBack) {
  TypeParam n = Node<TypeParam>::make(Annots());
  n = setAType(n, intTy());
  n = setAComment(n, "c");
  n = setALex(n, {12, 7});
  n = setADest(n, 3);
  n = setAFunProp(n, boolTy());
  n = setAMaxVars(n, 4);
  n = setAFrameDepth(n, 5);
  n = setARax5Signal(n, 9, "sig");
  // Each setter puts its annotation in front, so setting kinds 0 to 7 in turn leaves them listed
  // from 7 down to 0.
  EXPECT_EQ(kinds(annotof(n)), (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(getAType(n), intTy());
  EXPECT_EQ(getAComment(n), "c");
  EXPECT_EQ(getALex(n), "12:7");
  EXPECT_EQ(getADest(n), 3);
  EXPECT_EQ(getAFunProp(n), boolTy());
  EXPECT_EQ(getAMaxVars(n), 4);
  EXPECT_EQ(getAFrameDepth(n), 5);
  EXPECT_EQ(getARax5Signal(n), std::make_pair(int64_t{9}, std::string("sig")));
  // The node is otherwise unchanged.
  EXPECT_EQ(n, Node<TypeParam>::make(Annots()));
}

TYPED_TEST(AnnotatedTest, SettingReplacesTheKindAndPutsItInFront) {
  // Starts with kinds {0, 2}. Adding a comment gives {1, 0, 2}; setting the type again removes the
  // old 0 and puts the new one in front, giving {0, 1, 2}.
  TypeParam n = Node<TypeParam>::make(Annots({AType{intTy()}, ALex{4, 2}}));
  TypeParam c = setAComment(n, "c");
  EXPECT_EQ(kinds(annotof(c)), (std::vector<int>{1, 0, 2}));
  TypeParam u = setAType(c, boolTy());
  EXPECT_EQ(kinds(annotof(u)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(getAType(u), boolTy());
  EXPECT_EQ(getALex(u), "4:2");
  // The earlier nodes keep their sets.
  EXPECT_EQ(getAType(n), intTy());
  EXPECT_EQ(getAComment(n), "");

  // Setting the same kind twice leaves one entry, holding the later value.
  TypeParam d = setADest(setADest(n, 3), 5);
  EXPECT_EQ(kinds(annotof(d)), (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(getADest(d), 5);
}

TYPED_TEST(AnnotatedTest, FirstOfSeveralCounts) {
  // A set built directly may hold a kind twice. Getters read the first entry, and a setter removes
  // both, so one ALex remains afterwards.
  TypeParam n = Node<TypeParam>::make(Annots({ALex{1, 1}, ALex{9, 9}}));
  EXPECT_EQ(getALex(n), "1:1");
  TypeParam m = setALex(n, {5, 6});
  EXPECT_EQ(kinds(annotof(m)), (std::vector<int>{2}));
  EXPECT_EQ(getALex(m), "5:6");
  EXPECT_EQ(getALex(setALex(n, {-1, -3})), "-1:-3");
}

TYPED_TEST(AnnotatedTest, OptionalSetters) {
  // The optional setters treat nullopt as "leave as is", not as "clear": the value 2 survives, and
  // a frame depth never set still reads as 0.
  TypeParam n = setAMaxVars(Node<TypeParam>::make(Annots()), 2);
  EXPECT_EQ(getAMaxVars(setAMaxVarsOpt(n, std::nullopt)), 2);
  EXPECT_EQ(getAFrameDepth(setAFrameDepthOpt(n, std::nullopt)), 0);
  EXPECT_EQ(getAMaxVars(setAMaxVarsOpt(n, 8)), 8);
  TypeParam f = setAFrameDepthOpt(n, 7);
  EXPECT_EQ(getAFrameDepth(f), 7);
  EXPECT_EQ(getAMaxVars(f), 2);
}

TEST(Annotated, OptionalSetterWithoutValueGivesTheSameNode) {
  ExpP e = setAMaxVars(mkExp(IdE{"x"}), 2);
  // same tests for the identical node. Plain equality could not tell a copy from the original
  // here, since it ignores annotations.
  EXPECT_TRUE(setAMaxVarsOpt(e, std::nullopt).same(e));
  EXPECT_TRUE(setAFrameDepthOpt(e, std::nullopt).same(e));
}

TEST(Annotated, SettersShareTheChildren) {
  ExpP arg = mkExp(IdE{"x"});
  ExpP e = mkExp(ApE{"f", {arg}});
  ExpP t = setAType(e, intTy());
  EXPECT_FALSE(t.same(e));
  // The setter makes a new outer node, but its argument is the very node passed in, so children
  // are not copied.
  EXPECT_TRUE(as<ApE>(t)->args[0].same(arg));
}

TEST(Annotated, OnlySomeDeclarationsCarryASet) {
  IODevice dev{true, "s", "std_in", std::nullopt};
  DeclP carrying[] = {mkDecl(BoxD{"b", {}, {}, {}, UnfairB{}, {}}),
                      mkDecl(TemplateD{"t", {}, {}, {}, UnfairB{}, {}}),
                      mkDecl(StreamD{dev, {}}),
                      mkDecl(PortD{dev, {}}),
                      mkDecl(FifoD{dev, {}}),
                      mkDecl(InterruptD{dev, {}}),
                      mkDecl(MMapD{dev, {}})};
  for (const DeclP& d : carrying) {
    DeclP s = setADest(d, 4);
    EXPECT_EQ(getADest(s), 4) << fromEnum(d);
    // Still equal after the set, because the destination is an annotation and does not count in
    // the comparison.
    EXPECT_EQ(s, d);
  }
  DeclP plain[] = {mkDecl(FunD{"f", {}, mkExp(UndefE{})}), mkDecl(ConstantD{"c", mkExp(UndefE{})}),
                   mkDecl(UnionD{"u", {}, {}}), noDecl()};
  for (const DeclP& d : plain) {
    // On a declaration without a set the setter hands back the same node and the annotation is
    // dropped, so the getters keep giving the defaults.
    DeclP s = setAType(d, intTy());
    EXPECT_TRUE(s.same(d)) << fromEnum(d);
    EXPECT_FALSE(getAType(s));
    EXPECT_EQ(getALex(s), "?:?");
  }
}

TEST(Annot, KindsSearchAndOrder) {
  Annot all[] = {AType{intTy()},    AComment{"c"}, ALex{1, 2},     ADest{3},
                 AFunProp{intTy()}, AMaxVars{4},   AFrameDepth{5}, ARax5Signal{6, "s"}};
  // The array is in kind order, so each index doubles as the expected number.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(fromEnum(all[k]), k);

  // findAnnot takes a kind number and returns the first match, here the ADest holding 1, or a null
  // pointer when the kind is absent.
  Annots s({ADest{1}, ALex{1, 1}, ADest{2}});
  ASSERT_NE(findAnnot(s, 3), nullptr);
  EXPECT_EQ(std::get<ADest>(*findAnnot(s, 3)).dest, 1);
  EXPECT_EQ(findAnnot(s, 0), nullptr);
  EXPECT_EQ(findAnnot(Annots(), 3), nullptr);

  // Only the kinds are compared: 2 is less than 3 whatever the payloads, and two ALex with
  // different positions count as equal.
  EXPECT_EQ(compareAnnotKinds(ALex{9, 9}, ADest{0}), std::strong_ordering::less);
  EXPECT_EQ(compareAnnotKinds(ALex{1, 1}, ALex{9, 9}), std::strong_ordering::equal);
  EXPECT_EQ(compareAnnotKinds(ARax5Signal{0, ""}, AType{intTy()}), std::strong_ordering::greater);

  EXPECT_EQ(orvotest::fatalText([] { toEnumAnnot(0); }), "toEnum Annot");
}

}  // namespace

}  // namespace annotations_test
