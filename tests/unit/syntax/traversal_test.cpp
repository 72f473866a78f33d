/*
 * Checks the two generic walks over the syntax tree: forEachChild, which visits a node's direct
 * children, and rebuild, which makes a node from changed ones. Sample nodes are built with their
 * children numbered 1, 2, 3 and so on in field order, so reading the numbers back shows whether a
 * child was missed, repeated or visited out of turn. The samples must cover all the variants of
 * expressions, types and declarations, which is checked before they are used. The last test covers
 * bodies and links, which a visitor may take whole.
 */
#include "syntax/traversal.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace traversal_test {

using namespace AbsSyn;

namespace {

// Children numbered in the order they are made, which braced lists fix to
// field order: an expression is the literal n, a type the variable "n", a
// declaration the expression declaration of the literal n.
struct Numbers {
  // Raised before use, so the first child gets 1 and 0 is never handed out. That leaves 0 free to
  // mark a replaced child.
  int64_t next = 0;
  ExpP e() { return mkExp(IntE{++next}); }
  TypeP t() { return mkType(VarT{std::to_string(++next)}); }
  // Uses one number, not two: the literal inside belongs to the declaration and is no direct child
  // of the node under test.
  DeclP d() { return mkDecl(ExprD{e()}); }
  Match m() { return {e(), e()}; }
  Handler h() { return {"E", e(), e()}; }
  IndexedName n() { return {"n", e()}; }
  // Only the middle property holds an expression, so a property list adds exactly one child.
  LinkProps props() { return {LPTrace{}, LPInitial{e()}, LPWithin{{5, "ms"}}}; }
};

// These read back the number of a child and expect the exact shape that Numbers gives it: a
// literal, a type variable with a decimal name, or a declaration wrapping a literal.
int64_t numberOf(const ExpP& e) { return as<IntE>(e)->value; }
int64_t numberOf(const TypeP& t) { return std::stoll(as<VarT>(t)->name); }
int64_t numberOf(const DeclP& d) { return numberOf(as<ExprD>(d)->exp); }

// A node of every variant of one tree type, built by its maker with fresh
// numbers; `count` is how many children it has.
template <class T>
struct Sample {
  T node;
  int64_t count;
};
template <class T>
std::vector<Sample<T>> samples(const std::vector<std::function<T(Numbers&)>>& makers) {
  std::vector<Sample<T>> out;
  for (const auto& make : makers) {
    // A new counter for each maker, so the numbers start at 1 in each sample and the final value
    // of next is the number of children.
    Numbers k;
    T node = make(k);
    out.push_back({node, k.next});
  }
  return out;
}

// Amounts are plain data and not children, so the bodies below can share one value without
// changing their counts.
const Bounds bounds = orvo::Rc<BoundAmounts>(BoundAmounts(Amount{1, "ms"}, std::nullopt, Amount{2, "kb"}));

std::vector<Sample<ExpP>> expSamples() {
  using K = Numbers&;
  // One maker per expression variant. Where a variant has list fields, most makers give it two
  // elements, so that a walk stopping after the first is noticed. Values such as the 0 in IntE{0}
  // belong to the sample node itself and are not child numbers.
  return samples<ExpP>({
      [](K k) {
        return mkExp(ApE{"f", {k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(AsE{"a", k.e()});
      },
      [](K) { return mkExp(BoolE{true}); },
      [](K) { return mkExp(CharE{U'c'}); },
      [](K) { return mkExp(FloatE{1.5f}); },
      [](K) { return mkExp(IntE{0}); },
      [](K) { return mkExp(NatE{1}); },
      [](K) { return mkExp(WordE{2}); },
      [](K k) {
        return mkExp(TupleE{{k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(VectorE{{k.e(), k.e()}});
      },
      [](K) { return mkExp(StringE{"s"}); },
      [](K) {
        return mkExp(TimeE{{3, "ms"}});
      },
      [](K) {
        return mkExp(SpaceE{Amount{3, "kb"}, Amount{4, "kb"}});
      },
      [](K k) { return mkExp(BrackE{k.e()}); },
      [](K k) {
        return mkExp(CoerceE{k.e(), k.t()});
      },
      [](K k) {
        return mkExp(TypeE{k.e(), k.t()});
      },
      [](K) { return mkExp(IdE{"x"}); },
      [](K k) {
        return mkExp(IfE{k.e(), k.e(), k.e()});
      },
      [](K k) {
        // Five children: the expression is 1, the first match holds 2 and 3, the second 4 and 5.
        return mkExp(CaseE{k.e(), {k.m(), k.m()}});
      },
      [](K k) {
        return mkExp(LetE{{k.d(), k.d()}, k.e()});
      },
      [](K k) {
        return mkExp(RaiseE{"E", k.e()});
      },
      [](K k) { return mkExp(ProfileE{k.e()}); },
      [](K k) {
        return mkExp(TraceE{k.e(), k.e()});
      },
      [](K k) { return mkExp(VerifyE{k.e()}); },
      [](K) { return mkExp(ConsumeE{}); },
      [](K) { return mkExp(NoMatchE{}); },
      [](K) { return mkExp(WildE{}); },
      [](K k) {
        return mkExp(WithinE{k.e(), k.e(), "E"});
      },
      [](K k) { return mkExp(MIdE{k.n()}); },
      [](K k) { return mkExp(MacroE{k.e()}); },
      [](K k) {
        return mkExp(ApETC{"f", 1, 2, {k.e(), k.e()}});
      },
      [](K) { return mkExp(UndefE{}); },
      [](K k) {
        // The walk must go clause by clause, not parameters first and results after: the first
        // clause has parameters 1 and 2 and result 3, the second has parameter 4 and result 5.
        return mkExp(FnE{{{{k.e(), k.e()}, k.e()}, {{k.e()}, k.e()}}});
      },
      [](K) { return mkExp(InStreamE{"i"}); },
      [](K) {
        return mkExp(OutStreamE{"o", "p"});
      },
      [](K k) {
        return mkExp(EVectorE{0, {k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(ETupleE{{k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(EListE{{k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(ConstrE{"C", {k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(EConstrE{"C", {k.e(), k.e()}});
      },
      [](K k) {
        return mkExp(GLetE{{k.d()}, k.e()});
      },
  });
}

std::vector<Sample<TypeP>> typeSamples() {
  using K = Numbers&;
  return samples<TypeP>({
      [](K) { return mkType(BoolT{}); },
      [](K) { return mkType(CharT{}); },
      [](K) { return mkType(WordT{8}); },
      [](K) { return mkType(NatT{8}); },
      [](K) { return mkType(IntT{8}); },
      [](K) { return mkType(FloatT{8}); },
      [](K k) {
        return mkType(FunT{k.t(), k.t()});
      },
      [](K) { return mkType(VarT{"a"}); },
      [](K k) {
        return mkType(ConT{"C", {k.t(), k.t()}});
      },
      [](K k) { return mkType(ListT{k.t()}); },
      [](K k) {
        return mkType(TupleT{{k.t(), k.t()}});
      },
      [](K k) {
        return mkType(VectorT{3, k.t()});
      },
      [](K) { return mkType(StringT{4}); },
      [](K k) {
        // The size here is an expression, child 1, followed by the element type, child 2. In
        // VectorT the size is a plain number and is not visited.
        return mkType(MacroVectorT{k.e(), k.t()});
      },
  });
}

template <class B>
B body(Numbers& k) {
  // RFairB keeps its matches in two lists where the other bodies have one. With one match in each
  // list the total stays the same: four expressions from matches, two from the handler and one
  // declaration, seven in all.
  if constexpr (std::is_same_v<B, RFairB>)
    return B{{k.m()}, {k.m()}, bounds, {k.h()}, {k.d()}};
  else
    return B{{k.m(), k.m()}, bounds, {k.h()}, {k.d()}};
}

std::vector<Sample<DeclP>> declSamples() {
  using K = Numbers&;
  // Holds no child nodes, so the five device declarations that copy it have a count of zero.
  const IODevice dev{true, "d", "/dev/d", std::nullopt};
  return samples<DeclP>({
      [](K k) {
        // Nine children: the input type is 1, the output type 2, and the body takes 3 to 9. The
        // walk goes through the body because the visitor has no case for bodies.
        return mkDecl(BoxD{"b", {{{"i"}, k.t()}}, {{{"o", "p"}, k.t()}}, {"E"}, body<FairB>(k), {}});
      },
      [](K k) {
        return mkDecl(ConstantD{"c", k.e()});
      },
      [](K k) {
        return mkDecl(ExnD{"E", k.t()});
      },
      [](K) { return mkDecl(ExportD{{"x"}}); },
      [](K k) { return mkDecl(ExprD{k.e()}); },
      [](K k) {
        return mkDecl(FunD{"f", {k.e(), k.e()}, k.e()});
      },
      [](K k) {
        return mkDecl(FunTypeD{"f", k.t()});
      },
      [](K) {
        return mkDecl(ImportD{"m", {"x"}});
      },
      [](K k) {
        return mkDecl(InitialD{"b", {{"w", k.e()}, {"v", k.e()}}});
      },
      [=](K) {
        return mkDecl(StreamD{dev, {}});
      },
      [=](K) {
        return mkDecl(PortD{dev, {}});
      },
      [=](K) {
        return mkDecl(FifoD{dev, {}});
      },
      [=](K) {
        return mkDecl(InterruptD{dev, {}});
      },
      [=](K) {
        return mkDecl(MMapD{dev, {}});
      },
      [](K k) {
        return mkDecl(OperationD{"op", "ext", k.t()});
      },
      [](K) {
        return mkDecl(ReplD{"a", "b", 3});
      },
      [](K k) {
        return mkDecl(SingleWireD{ConnectL{"b", "p", k.props(), {}}, StreamL{"s", k.props(), {}}});
      },
      [](K k) {
        return mkDecl(TypeD{"T", k.t()});
      },
      [](K) {
        return mkDecl(TraceD{"a", "b"});
      },
      [](K k) {
        // The constructor arguments are visited across constructors: 1 and 2 belong to A, 3 to B.
        return mkDecl(UnionD{"U", {"a"}, {Constr{"A", {k.t(), k.t()}}, Constr{"B", {k.t()}}}});
      },
      [](K k) {
        return mkDecl(WireD{"b", {ConnectL{"c", "p", k.props(), {}}}, {StreamL{"s", k.props(), {}}}});
      },
      [](K k) {
        return mkDecl(ForeignImpD{CallConv::CCallConv, CallSafety::SafeCall, "e", "f", k.t()});
      },
      [](K k) {
        return mkDecl(ForeignExpD{CallConv::CCallConv, "e", "f", k.t()});
      },
      [](K k) {
        // Five children of two kinds: four expressions, the last two inside the list, and then the
        // declaration.
        return mkDecl(ForWireD{"i", k.e(), k.e(), Exps{k.e(), k.e()}, k.d()});
      },
      [](K k) {
        return mkDecl(TemplateD{"t", {{{"i"}, k.t()}}, {}, {}, body<UnfairB>(k), {}});
      },
      [](K k) {
        return mkDecl(WireMacD{"w", {"a"}, k.d()});
      },
      [](K k) {
        return mkDecl(MacroD{"m", {"a"}, k.e()});
      },
      [](K k) {
        return mkDecl(RawInitialD{k.n(), {{k.n(), k.e()}}});
      },
      [](K k) {
        return mkDecl(RawTraceD{k.n(), k.n()});
      },
      [](K k) {
        return mkDecl(RawReplD{k.n(), k.n(), k.e()});
      },
      [](K k) {
        // Indexed names count as well, since each holds an index expression. The wire's own name
        // is 1, the connection has 2 and 3 for its names and 4 for its property, and the stream
        // has 5 and 6.
        return mkDecl(RawWireD{k.n(), {MConnectL{k.n(), k.n(), k.props()}}, {MStreamL{k.n(), k.props()}}});
      },
      [](K k) {
        return mkDecl(RawSingleWireD{MStreamL{k.n(), {}}, MConnectL{k.n(), k.n(), k.props()}});
      },
      [](K k) {
        return mkDecl(RawWireMacD{"w", {"a"}, k.d()});
      },
      [](K k) {
        return mkDecl(RawWireMacAppD{k.n(), {MStreamL{k.n(), k.props()}}});
      },
      [](K k) {
        return mkDecl(RawMacroD{k.n(), {"a"}, k.e()});
      },
      [](K k) {
        // The second clause has no parameters, so an empty list must be passed over without losing
        // its result, child 3.
        return mkDecl(MFunD{"f", {{{k.e()}, k.e()}, {{}, k.e()}}});
      },
      [](K) { return mkDecl(NoDecl{}); },
      [](K k) {
        return mkDecl(ConstrD{"C", {k.e(), k.e()}});
      },
      [](K k) {
        return mkDecl(FunD0{"f", k.e()});
      },
      // A box of each other body kind.
      [](K k) {
        return mkDecl(BoxD{"u", {}, {}, {}, body<UnfairB>(k), {}});
      },
      [](K k) {
        return mkDecl(BoxD{"r", {}, {}, {}, body<RFairB>(k), {}});
      },
  });
}

template <class T, class V>
void coversEveryVariant(const std::vector<Sample<T>>& xs) {
  // A set, because BoxD appears three times, once for each body kind. The size is compared with
  // that of the variant type, so a newly added alternative fails here until a maker for it exists.
  std::set<size_t> seen;
  for (const auto& x : xs) seen.insert(x.node->v.index());
  EXPECT_EQ(seen.size(), std::variant_size_v<V>);
}

// The numbers of the children a visit sees, in order.
template <class T>
std::vector<int64_t> visited(const T& node) {
  std::vector<int64_t> out;
  // Has a case for each of the three child kinds and none for bodies or links, so the walk opens
  // those and reports the children inside them.
  forEachChild(node, orvo::overloaded{
                         [&](const ExpP& c) { out.push_back(numberOf(c)); },
                         [&](const TypeP& c) { out.push_back(numberOf(c)); },
                         [&](const DeclP& c) { out.push_back(numberOf(c)); },
                     });
  return out;
}

// Runs the same checks on any tree type: the visit order, an unchanged rebuild, and a rebuild with
// one child changed at a time. A sample without children expects an empty visit and goes through
// only the first two.
template <class T>
void checkSamples(const std::vector<Sample<T>>& xs) {
  for (const auto& [node, count] : xs) {
    SCOPED_TRACE(testing::Message() << "variant " << node->v.index());
    std::vector<int64_t> order;
    for (int64_t i = 1; i <= count; ++i) order.push_back(i);
    EXPECT_EQ(visited(node), order) << "the visit sees every child once, in field order";

    // Handing back the same children must return the very same node, not an equal copy, so that
    // unchanged parts of a tree stay shared.
    EXPECT_TRUE(rebuild(node, orvo::overloaded{[](const ExpP& c) { return c; }, [](const TypeP& c) { return c; },
                                               [](const DeclP& c) { return c; }})
                    .same(node));

    // Each child in turn replaced by the child numbered 0 of its kind.
    for (int64_t i = 1; i <= count; ++i) {
      T out = rebuild(node, orvo::overloaded{
                                [&](const ExpP& c) { return numberOf(c) == i ? mkExp(IntE{0}) : c; },
                                [&](const TypeP& c) { return numberOf(c) == i ? mkType(VarT{"0"}) : c; },
                                [&](const DeclP& c) { return numberOf(c) == i ? mkDecl(ExprD{mkExp(IntE{0})}) : c; },
                            });
      // Only the chosen position may differ. With three children and i equal to 2, the rebuilt
      // node must read 1, 0, 3, which also shows that the other children kept their places.
      std::vector<int64_t> want = order;
      want[i - 1] = 0;
      EXPECT_FALSE(out.same(node));
      EXPECT_EQ(visited(out), want) << "child " << i;
    }
  }
}

TEST(Traversal, ReachesEveryChildOfEveryVariantInFieldOrder) {
  auto exps = expSamples();
  auto types = typeSamples();
  auto decls = declSamples();
  // Coverage is checked first because checkSamples can only speak for the variants it is given.
  coversEveryVariant<ExpP, ExpNode>(exps);
  coversEveryVariant<TypeP, TypeNode>(types);
  coversEveryVariant<DeclP, DeclNode>(decls);
  checkSamples(exps);
  checkSamples(types);
  checkSamples(decls);
}

TEST(Traversal, BodiesAndLinksAreHandedOverWhenTaken) {
  // One counter serves both nodes: the box's input type is 1 and its body holds 2 to 8, so the
  // wire's two properties get 9 and 10.
  Numbers k;
  DeclP box = mkDecl(BoxD{"b", {{{"i"}, k.t()}}, {}, {}, body<FairB>(k), {}});
  DeclP wire = mkDecl(WireD{"b", {ConnectL{"c", "p", k.props(), {}}}, {StreamL{"s", k.props(), {}}}});
  std::vector<std::string> seen;
  // A visitor with a case for bodies receives the body as one item, and the seven children inside
  // are not walked. The same goes for links below, where each is reported once.
  forEachChild(box, orvo::overloaded{[&](const TypeP&) { seen.push_back("type"); },
                                     [&](const Body&) { seen.push_back("body"); }});
  forEachChild(wire, [&](const Link&) { seen.push_back("link"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"type", "body", "link", "link"}));

  // A body that comes back with the same children leaves the box shared; one
  // rebuilt around a new child does not.
  EXPECT_TRUE(rebuild(box, [](const Body& b) { return b; }).same(box));
  // The outer call takes the body whole, so its children change only because the callback calls
  // rebuild on the body itself.
  DeclP other = rebuild(box, [](const Body& b) { return rebuild(b, [](const ExpP&) { return mkExp(IntE{0}); }); });
  // The six expressions become 0, but the declaration keeps 8: the inner visitor has no case for
  // declarations, and the walk does not go into the literal inside one.
  EXPECT_EQ(visited(*as<BoxD>(other)->body), (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 8}));
  // The original box still has its old numbers, so rebuild made a new node and left the shared one
  // unchanged.
  EXPECT_EQ(visited(*as<BoxD>(box)->body), (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace

}  // namespace traversal_test
