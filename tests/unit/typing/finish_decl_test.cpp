/*
 * Checks tcDecl, which goes over a declaration and replaces the types recorded in it by what the
 * current substitution makes of them. Inputs carry the open type t0 and finish applies t0 := bool,
 * so a part that was visited reads bool, while a part left alone is still the same node. Standard
 * error is captured along with the result, which lets the tests fix the warnings and the order of
 * the visit.
 */
#include <gtest/gtest.h>

#include "checking.h"
#include "tree_builder.h"
#include "typing/finish_types.h"

namespace finish_decl_test {

using namespace tcterms;
namespace tr = orvotest::tree;
using namespace AbsSyn;

namespace {

const TypeDefs::TypeP boolT = base(TagKind::Tbool);

// t0 once the substitution t0 := bool is applied.
ExpP open(const std::string& name) { return setAType(tr::id(name), fresh(0)); }

struct Finished {
  DeclP decl;
  std::string err;
};
// The text returned by outcome is dropped, so a failure before the assignment shows as decl still
// being noDecl().
Finished finish(const DeclP& d) {
  DeclP out = noDecl();
  std::string err = cerrOf([&] {
    outcome({}, {}, [&](TcM& m) {
      tcSetSubst(m, TSubst().insert(mkSymName(0), boolT));
      out = tcDecl(m, d);
    });
  });
  return {out, err};
}

DeclP annotatedBox(Body b) { return setAType(tr::box("b", std::move(b)), fresh(0)); }

// A function's clause patterns are finished with its bodies, so that those
// of a recursive group take the bindings of the group's calls.
TEST(TcDecl, FunctionsKeepNoTypeOfTheirOwn) {
  ExpP pat = open("p");
  // c refers into the declaration, so mf must stay alive while c is read.
  DeclP mf = finish(tr::mfun("f", {{{pat}, open("x")}})).decl;
  const Clause& c = as<MFunD>(mf)->clauses[0];
  EXPECT_EQ(recordedText(c.first[0]), "bool");
  EXPECT_EQ(recordedText(c.second), "bool");
  EXPECT_EQ(recordedText(as<FunD>(finish(tr::fun("f", {pat}, open("x"))).decl)->body), "bool");
  EXPECT_EQ(recordedText(as<FunD0>(finish(tr::fun0("f", open("x"))).decl)->body), "bool");
  EXPECT_EQ(recordedText(as<ExprD>(finish(tr::exprD(open("x"))).decl)->exp), "bool");
}

// Identity is checked, not equality: the constant's value carries t0 and must come back untouched,
// with no node rebuilt.
TEST(TcDecl, PassedThrough) {
  for (const DeclP& d : {tr::constant("c", open("x")), mkDecl(UnionD{"U", {}, {Constr{"A", {}}}}),
                         mkDecl(ForeignImpD{CallConv::CCallConv, std::nullopt, "e", "f", tr::intT()})})
    EXPECT_TRUE(finish(d).decl.same(d)) << fromEnum(d);
}

// Patterns of rules and handlers stay the same nodes even though t0 is recorded in them, while the
// results beside them are finished. The local box goes through the same treatment, its own type
// included.
TEST(TcDecl, Boxes) {
  ExpP pat = open("p");
  DeclP inner = annotatedBox(tr::unfair({{pat, open("i")}}));
  Body body = tr::unfair({{pat, open("r")}}, {{"E", pat, open("h")}}, {inner});
  DeclP done = finish(annotatedBox(body)).decl;
  const BoxD& b = *as<BoxD>(done);
  EXPECT_EQ(tyText(*getAType(done)), "bool");
  const UnfairB& u = std::get<UnfairB>(*b.body);
  EXPECT_TRUE(u.rules[0].first.same(pat));
  EXPECT_EQ(recordedText(u.rules[0].second), "bool");
  EXPECT_TRUE(std::get<1>(u.handlers[0]).same(pat));
  EXPECT_EQ(recordedText(std::get<2>(u.handlers[0])), "bool");
  const BoxD& local = *as<BoxD>(u.decls[0]);
  EXPECT_EQ(tyText(*getAType(u.decls[0])), "bool");
  EXPECT_EQ(recordedText(std::get<UnfairB>(*local.body).rules[0].second), "bool");

  // The rules of an RFairB body are left as they are; the type of the box around them is still
  // finished.
  ExpP rhs = open("r");
  DeclP rfair = finish(annotatedBox(RFairB{{{pat, rhs}}, {}, std::nullopt, {}, {}})).decl;
  EXPECT_EQ(tyText(*getAType(rfair)), "bool");
  EXPECT_TRUE(std::get<RFairB>(*as<BoxD>(rfair)->body).rules[0].second.same(rhs));

  // A box without a recorded type gets the unit type and a warning instead of stopping the run.
  Finished bare = finish(tr::box("b", tr::unfair({})));
  EXPECT_EQ(tyText(*getAType(bare.decl)), "()");
  EXPECT_EQ(bare.err, "-- WARNING: no HM type inferred; using nullT as type\n");
}

// Rule results, then handlers, then the body's declarations.
TEST(TcDecl, BoxExpressionsInOrder) {
  Body body = tr::unfair({{tr::id("p"), open("r")}}, {{"E", tr::id("p"), open("h")}}, {tr::fun0("d", open("l"))});
  // finish has already captured the text, so it is written again for expectTrace to see. The trace
  // shows a type before the substitution is applied, hence t0 and not bool.
  expectTrace([&] { std::cerr << finish(annotatedBox(body)).err; },
              "WARNING: applying 'typeof' to expression 'r<<Just t0>>': t0\n"
              "WARNING: applying 'typeof' to expression 'h<<Just t0>>': t0\n"
              "WARNING: applying 'typeof' to expression 'l<<Just t0>>': t0\n");
}

TEST(TcDecl, Wires) {
  DeclP empty = tr::wire("b");
  EXPECT_EQ(finish(empty).decl, empty);
  Link plain = setAType(Link(ConnectL{"a", "o", {LPTrace{}}, Annots()}), fresh(0));
  // This link has no recorded type, so it ends as "()" and causes the single warning, yet the
  // initial value inside it is still finished to bool.
  Link initial = StreamL{"s", {LPInitial{open("v")}}, Annots()};
  Finished f = finish(tr::wire("b", {plain}, {initial}));
  DeclP done = f.decl;
  const WireD& w = *as<WireD>(done);
  EXPECT_EQ(tyText(*getAType(w.inputs[0])), "bool");
  EXPECT_TRUE(std::holds_alternative<LPTrace>(std::get<ConnectL>(w.inputs[0]).props[0]));
  EXPECT_EQ(recordedText(std::get<LPInitial>(std::get<StreamL>(w.outputs[0]).props[0]).value), "bool");
  EXPECT_EQ(tyText(*getAType(w.outputs[0])), "()");
  EXPECT_EQ(f.err, "-- WARNING: no HM type inferred; using nullT as type\n");
}

}  // namespace

}  // namespace finish_decl_test
