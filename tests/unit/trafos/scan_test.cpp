/*
 * Checks what the scan records in the state as it walks source types, declarations and
 * expressions: list, tuple, vector and wire types, builtin uses, coercions, lifted functions and
 * return labels. The trees are built by hand and carry their inferred types as annotations, since
 * no type checker runs here. The scanned helpers run scanit from a given state and return the
 * state it leaves, whose lists have the newest record in front. Other tests pin the messages that
 * stop the scan and the trace lines it writes.
 */
#include "normal_form/scan.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "printer/show_annot.h"
#include "syntax/annotations.h"
#include "tree_builder.h"

namespace scan_test {

using namespace TraMonad;
using namespace orvotest::tree;
namespace ty = typeterms;
using orvotest::fatalText;
using Ty = TypeDefs::TypeP;
using TypeDefs::boolTy;
using TypeDefs::charTy;
using TypeDefs::intTy;
using TypeDefs::natTy;
using TypeDefs::TagKind;
using TypeDefs::wordTy;

namespace {

// The node with its inferred type.
ExpP typed(ExpP e, const Ty& t) { return AbsSyn::setAType(e, t); }
ExpP idT(const std::string& n, const Ty& t) { return typed(id(n), t); }
// The annotation belongs to the result of the call; the arguments bring their own. The scan needs
// it, and a call to an ordinary function without one stops with an "unknown type" message.
ExpP apT(const std::string& f, AbsSyn::Exps args, const Ty& t) { return typed(ap(f, std::move(args)), t); }

TRAS scanned(const AbsSyn::AModule& p, TRAS s = initialTRAS()) {
  return runTraMonad(std::move(s), [&](TraM& m) { Trafos::scanit(m, p); }).second;
}
TRAS scanned(AbsSyn::Decls ds, TRAS s = initialTRAS()) { return scanned(AbsSyn::AModule{"m", std::move(ds)}, s); }
TRAS withConstants(std::vector<std::string> names) {
  TRAS s = initialTRAS();
  // Going backwards leaves the first name in front, because pushFront puts the last one pushed at
  // the head: for names a, b the loop pushes b, then a, and the list reads a, b.
  for (auto it = names.rbegin(); it != names.rend(); ++it) s.topLevelConstants = s.topLevelConstants.pushFront(*it);
  return s;
}
std::string current(const TRAS& s) { return s.currFct ? *s.currFct : "none"; }
// A box with one rule whose result is e.
AbsSyn::DeclP boxOf(const std::string& name, ExpP result) { return box(name, unfair({{id("p"), std::move(result)}})); }

// The form an inferred 32-bit integer type has in annotations. Types taken from written
// declarations are expected as plain intTy(), so the two must not be swapped in expected values.
Ty i32() { return ty::sized(TagKind::Tint, 32); }

TEST(ScanSourceTypes, ListsTuplesAndVectors) {
  struct Case {
    AbsSyn::TypeP t;
    std::vector<Ty> lists, vectors;
    std::vector<std::vector<Ty>> tuples;
  };
  // Source types carry no sizes.
  Ty pair = ty::tuple({intTy(), boolTy()});
  // Only the outermost vector of a nested one is recorded, as the second row shows, with the inner
  // vector as its element and the 8 of intT(8) gone. A vector of words leaves an int vector of the
  // same length in front of the word one. A vector whose size is a macro expression is recorded
  // with size 1, even for num(7). The scan also goes into the arguments of a constructor type and
  // of a function type, and the empty tuple records nothing.
  for (const Case& c : std::vector<Case>{
           {listT(tupleT({intT(), AbsSyn::boolT()})), {pair}, {}, {{intTy(), boolTy()}}},
           {vecT(4, vecT(2, intT(8))), {}, {ty::vec(4, ty::vec(2, intTy()))}, {}},
           {vecT(8, mkType(AbsSyn::WordT{16})), {}, {ty::vec(8, intTy()), ty::vec(8, wordTy())}, {}},
           {mkType(AbsSyn::MacroVectorT{num(7), intT()}), {}, {ty::vec(1, intTy())}, {}},
           {funT(listT(AbsSyn::charT()), tupleT({})), {charTy()}, {}, {}},
           {con("T", {listT(intT())}), {intTy()}, {}, {}},
           {varT("a"), {}, {}, {}},
       }) {
    // Each row starts from a fresh state, so its lists hold only what this one type added.
    TRAS s = runTraMonad(initialTRAS(), [&](TraM& m) { Trafos::scanit(m, c.t); }).second;
    EXPECT_EQ(s.listTys.toVector(), c.lists) << ShowAnnot::show(c.t);
    EXPECT_EQ(s.vectorTys.toVector(), c.vectors) << ShowAnnot::show(c.t);
    EXPECT_EQ(s.tupleTys.toVector(), c.tuples) << ShowAnnot::show(c.t);
  }
}

TEST(ScanDeclarations, BoxesRecordTheirWiresAndBundles) {
  AbsSyn::DeclP b = box("b", unfair({}), {{{"x", "y"}, intT()}, {{"z"}, AbsSyn::boolT()}}, {{{"o"}, intT()}});
  TRAS s = scanned({b});
  // Read from the back, these are x, y, z and o: each name gives one wire record, even where two
  // names share a written type.
  EXPECT_EQ(s.wireTys.toVector(), (std::vector<Ty>{intTy(), boolTy(), intTy(), intTy()}));
  // The three names x, y and z form a single bundle of three types, recorded before the
  // one-element bundle of o.
  EXPECT_EQ(s.bundleTys.toVector(), (std::vector<std::vector<Ty>>{{intTy()}, {intTy(), intTy(), boolTy()}}));
  EXPECT_EQ(current(s), "none");
  EXPECT_FALSE(s.trasFlag);
  EXPECT_FALSE(s.fctFlag);
}

TEST(ScanDeclarations, TheCurrentFunctionAndTheFlags) {
  struct Case {
    const char* what;
    AbsSyn::Decls decls;
    std::string current;
    bool fctFlag;
  };
  // A function leaves fctFlag as it found it, so the value depends on what came before: off after
  // a box, on after a constant. The top-level expression has no name of its own and runs under
  // "EXPR". A union name stays current even after its constructors have been scanned.
  for (const Case& c : std::vector<Case>{
           {"a top-level expression", {exprD(num(1))}, "EXPR", true},
           {"a function after a box keeps the flag off", {box("b", unfair({})), fun("f", {}, num(1))}, "f", false},
           {"a function after a constant keeps it on", {constant("k", num(1)), fun("f", {}, num(1))}, "f", true},
           {"a top-level value is scanned as a constant", {fun("f", {}, num(1)), fun0("y", num(2))}, "y", true},
           {"a wire and an exception set the name only", {wire("w")}, "w", false},
           {"a union names itself",
            {mkDecl(AbsSyn::UnionD{"U", {}, {{"C1", {listT(intT())}}, {"C2", {}}}})},
            "U",
            false},
       }) {
    TRAS s = scanned(c.decls);
    EXPECT_EQ(current(s), c.current) << c.what;
    EXPECT_EQ(s.fctFlag, c.fctFlag) << c.what;
  }
  // x = 5; y = x + 1; with nothing before them.
  TRAS s = scanned({fun0("x", num(5)), fun0("y", apT("+", {idT("x", i32()), num(1)}, i32()))});
  // Both are top-level values, so each sets the name in turn and the last one remains.
  EXPECT_EQ(current(s), "y");
  // A binding inside a let keeps the name of the declaration around it.
  s = scanned({fun("f", {}, let({fun0("y", id("k"))}, id("y")))}, withConstants({"k"}));
  // The use of k is booked to f, the enclosing declaration, and not to the local y; otherwise the
  // list would name a binding that does not exist at top level.
  EXPECT_EQ(s.hasConstants.toVector(), (std::vector<std::string>{"f"}));
  EXPECT_EQ(scanned({mkDecl(AbsSyn::UnionD{"U", {}, {{"C1", {listT(intT())}}, {"C2", {}}}})}).listTys.toVector(),
            std::vector<Ty>{intTy()});

  // The message for a template is a fixed text that leaves out its name t, while the one for a
  // macro ends in the name m.
  EXPECT_EQ(fatalText([] { scanned({boxTemplate("t", unfair({}))}); }), "scanit (BoxD id ins outs ids body a)");
  EXPECT_EQ(fatalText([] { scanned({macro("m", {}, num(1))}); }), "scanit: hit MacroD m");
}

TEST(ScanExpressions, CallsCountAndLift) {
  Ty f2 = i32();
  ExpP call = apT("f", {idT("x", i32()), idT("y", i32())}, f2);
  struct Case {
    const char* what;
    AbsSyn::Decls decls;
    int64_t labels;
    std::vector<std::string> lifted;
  };
  // Labels and lifting are separate. A call that is the result of a box rule takes a label and
  // lifts f, one in a condition or in a function only takes a label, and a tail call in a box
  // lifts f without a label. Constructors, the empty list and sqrt do neither.
  for (const Case& c : std::vector<Case>{
           {"a call in a box rule", {boxOf("b", call)}, 1, {"f"}},
           {"a call in a condition", {boxOf("b", ifE(call, num(1), num(2)))}, 1, {}},
           {"a call in a function", {fun("g", {}, call)}, 1, {}},
           {"a tail call in a box", {boxOf("b", typed(apTC("f", 0, 0, {idT("x", i32())}), i32()))}, 0, {"f"}},
           {"constructors, the empty list and costed builtins",
            {fun("g", {},
                 tuple({apT("Cons", {}, i32()), apT("[]", {}, ty::list(i32())), apT("sqrt", {idT("x", i32())}, i32())},
                       AbsSyn::setAType(AbsSyn::Annots(), ty::tuple({i32(), ty::list(i32()), i32()}))))},
            0,
            {}},
           {"a wildcard in a box result lifts the box", {boxOf("b", mkExp(AbsSyn::WildE{}))}, 0, {"b"}},
           {"a consume in a clause pattern does not",
            {mfun("h", {{{mkExp(AbsSyn::ConsumeE{})}, num(1)}, {{id("v")}, mkExp(AbsSyn::NoMatchE{})}})},
            0,
            {"h"}},
       }) {
    TRAS s = scanned(c.decls);
    EXPECT_EQ(s.no_of_return_labels, c.labels) << c.what;
    EXPECT_EQ(s.liftedFcts.toVector(), c.lifted) << c.what;
  }
}

TEST(ScanExpressions, BuiltinsAtTheirTypes) {
  Ty fun = ty::arrow(i32(), boolTy());
  // The type expected for the use is put together from the annotations, arguments first and result
  // last, in curried form: (int->bool) -> vector 3 of int -> vector 3 of bool.
  Ty mono = ty::arrow(fun, ty::arrow(ty::vec(3, i32()), ty::vec(3, boolTy())));
  TRAS s = scanned({fun0("v", apT("vecmap", {idT("g", fun), idT("xs", ty::vec(3, i32()))}, ty::vec(3, boolTy())))});
  EXPECT_EQ(s.builtinFcts.toVector(), (std::vector<BuiltinUse>{{"vecmap", mono}}));
  // The vector a builtin gives, which no written type need name.
  EXPECT_EQ(s.vectorTys.toVector(), (std::vector<Ty>{ty::vec(3, boolTy())}));

  // vecdef of a variable element: the element is bound, the vector
  // recorded, then the builtin at its fixed type.
  Ty gen = ty::arrow(i32(), boolTy());
  s = scanned({fun0("v", apT("vecdef", {idT("n", i32()), idT("g", gen)}, ty::vec(4, ty::fresh(9))))});
  // Recording keeps repeats, so the one vector type appears twice, both times with the open
  // element t9 already replaced by bool, the result type of g.
  EXPECT_EQ(s.vectorTys.toVector(), (std::vector<Ty>{ty::vec(4, boolTy()), ty::vec(4, boolTy())}));
  EXPECT_EQ(s.builtinFcts.toVector(),
            (std::vector<BuiltinUse>{{"vecdef", ty::arrow(i32(), ty::arrow(gen, ty::vec(4, boolTy())))}}));
  // The single binding is the one for t9.
  ASSERT_EQ(s.subst.size(), 1u);

  // Not fixable: one line on standard error whatever the debug switch.
  testing::internal::CaptureStderr();
  // None of t1 to t4 is fixed by an argument or by the result, so the use has no concrete type.
  // The scan reports this and still returns a state, unlike the fatal cases below.
  s = scanned({fun0(
      "v", apT("vecmap", {idT("g", ty::arrow(ty::fresh(1), ty::fresh(2))), idT("xs", ty::fresh(3))}, ty::fresh(4)))});
  std::string err = testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can only match at the start, so this is a prefix test; the
  // rest of the line, which prints the type, is left open.
  EXPECT_EQ(err.rfind("PANIC: scanit: ApE: found builtin function 'vecmap' with polymorphic type ", 0), 0u) << err;
  EXPECT_TRUE(s.builtinFcts.empty());

  // The untyped call stops the scan. Only the first part of the message is compared, because the
  // printed expression follows it.
  EXPECT_NE(fatalText([] {
              scanned({fun0("v", ap("f", {}))});
            }).find("PANIC: scanit: ApE: call to 'f' has unknown type in '"),
            std::string::npos);
}

// The size of a vector vecmake or vecdef makes: a literal count gives it
// through the let-normal form's names; where none does, or the function is
// polymorphic, one message stops the scan.
TEST(ScanExpressions, OpenVectorSizesAndPolymorphicFunctions) {
  // The first argument of the vector type is its size, here the unknown t5, and the second is the
  // element type.
  const Ty open = TypeDefs::mkTcon(TagKind::Tvector, {ty::fresh(5), i32()});
  const Ty step = ty::arrow(i32(), ty::arrow(i32(), i32()));
  auto vecmake = [&](const std::string& count) {
    return typed(ap("vecmake", {idT(count, i32()), idT("f", step), idT("z", i32())}, at(3, 7)), open);
  };
  const Ty made = ty::arrow(i32(), ty::arrow(step, ty::arrow(i32(), ty::vec(4, i32()))));

  // The count is ?z_1, which stands for k, which stands for 4, so the scan has to follow two names
  // to bind t5 to 4.
  TRAS s = scanned({fun0("v", glet({fun0("k", num(4)), fun0("?z_1", idT("k", i32()))}, vecmake("?z_1")))});
  EXPECT_EQ(s.builtinFcts.toVector(), (std::vector<BuiltinUse>{{"vecmake", made}}));
  ASSERT_EQ(s.subst.size(), 1u);

  const std::string unsized =
      "3:7: the resource analysis needs the size of the vector that 'vecmake' makes in 'v' (vector t5 of (int {size "
      "32})): give the count as a literal or the value a type signature";
  // The last two rows have an outer k = 4 that the inner k hides. A lookup that ignored the hiding
  // would accept size 4 for a vector whose length is not known.
  for (const auto& [what, e] : std::vector<std::pair<std::string, ExpP>>{
           {"a parameter", vecmake("n")},
           {"a rebinding", glet({fun0("k", num(4))}, glet({fun0("k", idT("n", i32()))}, vecmake("k")))},
           {"a pattern variable", glet({fun0("k", num(4))}, caseE(idT("x", i32()), {{idT("k", i32()), vecmake("k")}}))},
       })
    EXPECT_EQ(fatalText([&] { scanned({fun0("v", e)}); }), unsized) << what;

  // map f (x : xs) = ... in a function whose type has variables: refused
  // where a box uses it, translated no further where nothing does.
  TRAS poly = initialTRAS();
  // The scheme lists no bound variables; a and b appear only inside the type itself.
  poly.trasTEnv = poly.trasTEnv.insert("map", {{}, ty::arrow(ty::list(ty::var("a")), ty::list(ty::var("b")))});
  ExpP cons = typed(ap(":", {idT("x", ty::fresh(7)), idT("xs", ty::list(ty::fresh(7)))}, at(4, 10)),
                    ty::list(ty::fresh(7)));
  const DeclP map = mfun("map", {{{cons}, num(0)}});
  // The position 4:10 comes from the cons pattern in map, not from the box that uses it. The
  // declaration of map comes first in the module, yet it is refused only because a later box calls
  // it.
  EXPECT_EQ(fatalText([&] { scanned({map, boxOf("b", apT("map", {idT("l", ty::list(i32()))}, i32()))}, poly); }),
            "4:10: 'map' is polymorphic: ':' is applied at the type t7,[t7] ->[t7]; the resource analysis needs "
            "monomorphic functions");
  // Without a user the same declaration passes, and its ':' leaves no builtin record.
  EXPECT_TRUE(scanned({map}, poly).builtinFcts.empty());
}

TEST(ScanExpressions, ListsBuiltInExpressionsRecordTheirTypes) {
  // [v, v + 1] in let-normal form: cons cells over an empty list.
  Ty ints = ty::list(i32());
  ExpP nil = apT("[]", {}, ints);
  ExpP lst = apT(":", {idT("v", i32()), apT(":", {idT("w", i32()), nil}, ints)}, ints);
  TRAS s = scanned({boxOf("count", apT("length", {lst}, i32()))});
  // One record for each cons cell and one for the empty list: two cells and one end make three.
  // What is recorded is the element type, not the list type.
  EXPECT_EQ(s.listTys.toVector(), (std::vector<Ty>{i32(), i32(), i32()}));
  Ty nested = ty::list(ints);
  s = scanned({fun0("l", apT(":", {idT("xs", ints), apT("[]", {}, nested)}, nested))});
  // One cell and one empty list give two records, here with [int] as the element.
  EXPECT_EQ(s.listTys.toVector(), (std::vector<Ty>{ints, ints}));
  // An empty list pattern the checker left at a type variable records none.
  s = scanned({fun("sum", {apT("[]", {}, ty::fresh(8))}, num(0))});
  EXPECT_TRUE(s.listTys.empty());
}

TEST(ScanExpressions, ConstantsCoercionsTuplesAndCases) {
  TRAS s = scanned(
      {fun("f", {},
           tuple({id("k"), id("k"), id("k")}, AbsSyn::setAType(AbsSyn::Annots(), ty::tuple({i32(), i32(), i32()}))))},
      withConstants({"k"}));
  // Three uses of k give three entries for f, since repeats are kept. The identifiers carry no
  // types, so finding a constant does not need one.
  EXPECT_EQ(s.hasConstants.toVector(), (std::vector<std::string>{"f", "f", "f"}));
  EXPECT_EQ(s.tupleTys.toVector(), (std::vector<std::vector<Ty>>{{i32(), i32(), i32()}}));

  ExpP c = typed(coerce(idT("x", i32()), natT()), ty::sized(TagKind::Tnat, 32));
  s = scanned({fun0("c", c)});
  // The source side is the inferred type of x with its size, and the target is the type as
  // written, which has none, even though the annotation on the whole expression is a sized nat.
  EXPECT_EQ(s.coercions.toVector(), (std::vector<Coercion>{{i32(), natTy()}}));

  // The scrutinee of a case is not scanned: no stop for an untyped call.
  s = scanned({fun0("c", caseE(ap("untyped", {}), {{id("p"), num(1)}}))});
  EXPECT_EQ(s.frameDepth, 0);

  EXPECT_EQ(
      fatalText([] { scanned({boxOf("b", tuple({num(1)}, AbsSyn::setAType(AbsSyn::Annots(), ty::data("D"))))}); }),
      "scanit: TupleE: found non-tuple type annotation 'D' with TupleE expression '(1<<Nothing>>)<<Just D>>'");
  // A generated tuple gets the same text.
  EXPECT_EQ(fatalText([] {
              scanned({boxOf("b", mkExp(AbsSyn::ETupleE{{num(1)}}, AbsSyn::setAType(AbsSyn::Annots(), ty::data("D"))))});
            }),
            "scanit: TupleE: found non-tuple type annotation 'D' with TupleE expression '(1<<Nothing>>)<<Just D>>'");
  // Scanning a bare expression skips the declaration that would set currFct, so an identifier has
  // nothing to be booked to and the scan stops.
  EXPECT_EQ(fatalText([] {
              runTraMonad(initialTRAS(),
                          [](TraM& m) { Trafos::scanit(m, orvotest::tree::id("x", orvotest::tree::at(3, 4))); });
            }),
            "PANIC \"3:4\": scanit: currFct not set when seeing IdE 'x'");
}

TEST(ScanExpressions, TracesWithTheDebugSwitch) {
  tcterms::expectTrace([] { scanned({boxOf("b", mkExp(AbsSyn::WildE{}, at(2, 5)))}); },
                       "$$$$ scanit: BoxD: b\n"
                       "__!! \"2:5\": scanit: marking currFct '\"b\"' as lifted because of a WildE in its body\n"
                       "-- NOTE: adding fct to list of lifted fcts:  b\n");
  // Generated tuples and vectors appear as the printer writes them, without
  // the annotations the source-text display shows.
  AbsSyn::Annots pair = AbsSyn::setAType(AbsSyn::Annots(), ty::tuple({i32(), i32()}));
  // The recorded types come from these annotations on the tuple and the vector as a whole; the
  // literals inside carry none.
  AbsSyn::Annots vec = AbsSyn::setAType(AbsSyn::Annots(), ty::vec(2, i32()));
  tcterms::expectTrace(
      [&] {
        scanned({fun0("t", mkExp(AbsSyn::ETupleE{{num(1), num(2)}}, pair)),
                 fun0("v", mkExp(AbsSyn::EVectorE{0, {num(3), num(4)}}, vec))});
      },
      "__## scanit: Scanning tuple '(1 , 2 ) '\n"
      "-- NOTE: adding tuple [(int {size 32}),(int {size 32})]\n"
      "__## scanit: Scanning vector '<<3 , 4 >> '\n"
      "-- NOTE: adding vector vector 2 of (int {size 32})\n");
}

}  // namespace

}  // namespace scan_test
