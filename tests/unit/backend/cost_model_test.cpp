#include <gtest/gtest.h>

#include <algorithm>

#include "fatal_text.h"

#include "backend/builtin_costs.h"
#include "backend/cost_summary.h"
#include "backend/exp_cost.h"
#include "backend/pat_cost.h"
#include "backend/type_size.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace cost_model_test {

using namespace orvo;
using namespace AbsSyn;
using orvotest::fatalText;

namespace {

ExpP num(int64_t n) { return mkExp(IntE{n}); }
ExpP id(const std::string& n) { return mkExp(IdE{n}); }
ExpP ap(const std::string& f, Exps args) { return mkExp(ApE{f, std::move(args)}); }
AbsSyn::TypeP intT() { return mkType(IntT{32}); }
AbsSyn::TypeP con(const std::string& n, std::vector<AbsSyn::TypeP> args = {}) { return mkType(ConT{n, std::move(args)}); }
DeclP unionD(const std::string& n, Names params, std::vector<Constr> cs) {
  return mkDecl(UnionD{n, std::move(params), std::move(cs)});
}

Cost c(int64_t heap, int64_t depth = 0, int64_t max = 0) {
  Cost r = costWith(&Cost::heap, heap);
  r.stackdepth = depth;
  r.stackmax = max;
  return r;
}


}  // namespace

TEST(TypeSize, Table) {
  struct Case {
    AbsSyn::TypeP type;
    int64_t heap;
  } cases[] = {
      {intT(), 2},
      {mkType(FunT{intT(), boolT()}), 2},
      {mkType(ListT{intT()}), 2},
      {mkType(TupleT{{intT(), boolT()}}), 8},
      {mkType(TupleT{}), 2},
      {mkType(VectorT{10, charT()}), 32},
      {mkType(StringT{10}), 4},
      {mkType(StringT{}), 50},
  };
  for (const auto& k : cases) EXPECT_EQ(typesize({}, k.type), c(k.heap));
  EXPECT_EQ(fatalText([] { typesize({}, con("Tree")); }), "Type Tree not defined");
}

TEST(TypeSize, Unions) {
  // T a = C Int a; applied to Bool: 2 + 2 + 5.
  Decls decls{unionD("T", {"a"}, {{"C", {intT(), mkType(VarT{"a"})}}}),
              unionD("Bad", {}, {{"K", {mkType(VarT{"z"})}}})};
  TypeDefTable defs = unionTypeDefs(decls);
  EXPECT_EQ(typesize(defs, con("T", {boolT()})), c(9));
  EXPECT_EQ(fatalText([&] { typesize(defs, con("Bad")); }), "undefined type variable z");
  // The largest constructor; a directly recursive field counts as the empty tuple.
  TypeDefTable list = unionTypeDefs({unionD("L", {}, {{"Nil", {}}, {"Cons", {intT(), con("L")}}})});
  EXPECT_EQ(typesize(list, con("L")), c(2 + 2 + 5));
  // Mutually recursive unions end: B inside A's sizing meets A again.
  TypeDefTable mutual = unionTypeDefs({unionD("A", {}, {{"MkA", {con("B")}}, {"NoA", {}}}),
                                       unionD("B", {}, {{"MkB", {con("A"), intT()}}})});
  EXPECT_EQ(typesize(mutual, con("A")), c((2 + 2 + 5) + 4));
}

TEST(TypeSize, ToBytes) {
  EXPECT_EQ(toBytes({1, "KB"}), 256);
  EXPECT_EQ(toBytes({1, " KB"}), 256);
  EXPECT_EQ(toBytes({1, " MB"}), 262144);
  EXPECT_EQ(toBytes({5, "B"}), 2);
  EXPECT_EQ(toBytes({100, " B"}), 25);
  EXPECT_EQ(toBytes({0, "B"}), 0);
  EXPECT_EQ(fatalText([] { toBytes({2, "GB"}); }), "cannot convert 2GB to a number of bytes");
}

TEST(ExpCost, Table) {
  NameSet cons = nameSet({"Nil", "Cons"});
  Cost calls = costWith(&Cost::calls, 1), args = costWith(&Cost::args, 1);
  Cost callF = calls + args + c(2, 1, 1);
  callF.stackmax = 1;
  Cost unknown = args;
  unknown.stackdepth = unknown.stackmax = 1;
  Cost ifCost = costWith(&Cost::conds, 1) + c(4, 1, 3);
  ifCost.stackdepth = 1;
  ifCost.stackmax = 3;
  struct Case {
    ExpP e;
    Cost cost;
  } cases[] = {
      {num(3), c(2, 1, 1)},
      {mkExp(NatE{3}), costOf(0)},
      {mkExp(StringE{"abc"}), c(3, 1, 1)},
      {mkExp(StringE{"\xc3\xa9\xc3\xa9\xc3\xa9"}), c(3, 1, 1)},  // characters, not bytes
      {mkExp(TupleE{{num(1), num(2)}}), c(8, 1, 2)},
      {mkExp(NoMatchE{}), c(1, 1, 1)},
      {ap("f", {num(1)}), callF},
      {id("x"), unknown},
      {id("Nil"), c(3, 1, 1)},
      {mkExp(IfE{num(1), num(2), num(3)}), ifCost},
      {mkExp(BrackE{num(3)}), c(2, 1, 1)},
      {mkExp(VerifyE{num(3)}), c(2, 3, 3)},
      // The converted value and, for bool, the zero it is compared with.
      {mkExp(CoerceE{num(3), boolT()}), c(2 + 4, 1, 2)},
  };
  for (const auto& k : cases) EXPECT_EQ(verifycost({}, cons, k.e), k.cost) << showCost(k.cost);
}

TEST(ExpCost, Applications) {
  NameSet cons = nameSet({"Cons"});
  CostEnv env = costEnvOf({{"g", c(5)}});
  // A constructor application adds its cell.
  Cost cell = verifycost(env, cons, ap("Cons", {num(1), id("Nil2")}));
  EXPECT_EQ(cell.heap, 2 + 0 + 5);  // the literal, Nil2 (no entry: no heap), the cell
  EXPECT_EQ(cell.calls, 1);
  EXPECT_EQ(cell.args, 2 + 1);
  // vecmap k g _ prices g k times and no argument; two arguments fall back.
  Cost vm = verifycost(env, cons, ap("vecmap", {num(4), id("g"), num(9)}));
  EXPECT_EQ(vm, withDepth1(c(6) + c(20)));
  Cost vm2 = verifycost(env, cons, ap("vecmap", {num(4), id("g")}));
  EXPECT_EQ(vm2.calls, 1);
  // "++" of two strings: their value sizes plus 2.
  Cost app = verifycost(env, cons, ap("++", {mkExp(StringE{"ab"}), id("g")}));
  EXPECT_EQ(app.heap, 2 + 5 + (2 + 5 + 2));
  EXPECT_EQ(app.args, 2);
}

// The lists a program builds and the texts a coercion to string leaves are
// priced by what the runtime makes of them: "[]" is a cell of its own, "++"
// copies a list built in place, and the text takes up to 9 bytes for each
// word of the value (a constructor's name, where longer), in 4-byte words
// after the coercion's own 4.
TEST(ExpCost, BuiltListsAndTheirTexts) {
  const NameSet cons = nameSet(costConstructorNames({}));
  const ExpP nil = ap("[]", {});
  EXPECT_EQ(verifycost({}, cons, nil).heap, 3);
  const ExpP list = ap(":", {num(1), nil});
  EXPECT_EQ(verifycost({}, cons, list).heap, 2 + 3 + 5);
  EXPECT_EQ(verifycost({}, cons, ap("++", {list, list})).heap, 10 + 10 + (10 + 10 + 2));
  const ExpP text = mkExp(CoerceE{list, mkType(StringT{})});
  EXPECT_EQ(verifycost({}, cons, text).heap, 10 + 4 + (9 * 10 + 3) / 4);
  const NameSet longNames = nameSet({":", "[]", std::string(20, 'K')});
  EXPECT_EQ(verifycost({}, longNames, text).heap, 10 + 4 + (20 * 10 + 3) / 4);
}

// A tail call costs what the call does: its arguments (a list cell here)
// and its function's cost; in the function's own body the name costs
// nothing, so a loop counts one round's arguments.
TEST(ExpCost, TailCalls) {
  NameSet cons = nameSet({":"});
  CostEnv env = costEnvOf({{"tot", c(5, 1, 9)}});
  auto tail = [](const std::string& f, Exps args) {
    return mkExp(ApETC{orvo::Rc<std::string>(f), 0, 1, std::move(args)});
  };
  const ExpP list = ap(":", {num(1), id("[]")});
  EXPECT_EQ(verifycost(env, cons, tail("tot", {list})), verifycost(env, cons, ap("tot", {list})));
  EXPECT_EQ(verifycost(env, cons, tail("tot", {list})).heap, 5 + 2 + (2 + 3));
  DeclP loop = mkDecl(FunD{"loop", {id("n")}, tail("loop", {list})});
  DeclP plain = mkDecl(FunD{"loop", {id("n")}, ap("loop", {list})});
  EXPECT_EQ(funcosts(env, cons, {loop}), funcosts(env, cons, {plain}));
  EXPECT_EQ(funcosts(env, cons, {loop}).front().second.heap, 2 + (2 + 3));
}

// A vector combinator's call costs what another builtin's call of the same
// operands costs, and its loop: the vector it builds, every round's call
// (and index, for vecdef and vecmake), and in stackmax one call's peak above
// the operands and the loop's two slots. The rounds come from the vector
// types, or the literal count, else one.
TEST(ExpCost, VectorCombinatorLoops) {
  namespace TD = TypeDefs;
  const TD::TypeP i = TD::mkTcon(TD::TagKind::Tint);
  const TD::TypeP fn = TD::mkTarrow(i, i);
  auto vec = [&](const ExpP& e, int64_t n) { return setAType(e, TD::mkSizedVectorTy(n, i)); };
  auto loop = [](int64_t heap, int64_t stackmax) {
    Cost r = c(heap);
    r.stackmax = stackmax;
    return r;
  };
  const CostEnv env = prependCosts({{"g", c(5, 1, 9)}, {closureCallName, c(7, 1, 12)}}, costEnvOf(verifycostconst()));
  const NameSet cons;
  const ExpP v4 = vec(id("v"), 4), g = setAType(id("g"), fn);
  struct Case {
    const char* what;
    ExpP e;
    Cost loop;
  } cases[] = {
      {"named", ap("vecmap", {v4, g}), loop(4 * 5 + 6, 2 + 2 + 9)},
      {"partial application", ap("vecmap", {v4, setAType(ap("g", {num(1)}), fn)}), loop(4 * 5 + 6, 2 + 2 + 9)},
      {"function value", ap("vecmap", {v4, setAType(id("f"), fn)}), loop(4 * 7 + 6, 2 + 2 + 12)},
      {"length of the result", vec(ap("vecmap", {id("v"), mkExp(BrackE{g})}), 3), loop(3 * 5 + 5, 2 + 2 + 9)},
      {"fold", ap("vecfoldr", {v4, num(0), g}), loop(4 * 5, 3 + 2 + 9)},
      {"literal count", ap("vecdef", {num(3), g}), loop(3 * (5 + 2) + 5, 2 + 2 + 9)},
      {"count from the type", vec(ap("vecmake", {id("k"), g, num(0)}), 6), loop(6 * (5 + 2) + 8, 3 + 2 + 9)},
      {"count unknown", ap("vecdef", {id("k"), g}), loop(1 * (5 + 2) + 3, 2 + 2 + 9)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const ApE& call = std::get<ApE>(k.e->v);
    ExpP builtin = mkExp(ApE{"update", call.args}, k.e->annots);
    EXPECT_EQ(verifycost(env, cons, k.e), withDepth1(verifycost(env, cons, builtin) + k.loop));
  }
  // Applied to fewer operands, a combinator makes a closure and loops not.
  const ExpP partial = setAType(ap("vecmap", {v4}), fn);
  EXPECT_EQ(verifycost(env, cons, partial), verifycost(env, cons, setAType(ap("update", {v4}), fn)));
}

// Typed as a function, a named function taken as a value and an application
// that leaves a function each make a closure node: four words and the
// arguments it holds. The value bindings of a let count however the clean-up
// left them (a clause of no parameters, a definition without clauses).
TEST(ExpCost, ClosuresAndLetBindings) {
  namespace TD = TypeDefs;
  const TD::TypeP fn = TD::mkTarrow(TD::mkTcon(TD::TagKind::Tint), TD::mkTcon(TD::TagKind::Tint));
  CostEnv env = costEnvOf({{"add3", c(4)}, {"inc", c(4)}});
  NameSet cons;
  auto heap = [&](const ExpP& e) { return verifycost(env, cons, e).heap; };
  EXPECT_EQ(heap(setAType(id("inc"), fn)), 4 + 4);
  EXPECT_EQ(heap(id("inc")), 4);
  EXPECT_EQ(heap(setAType(ap("add3", {num(1)}), fn)), 4 + 2 + (4 + 1));
  EXPECT_EQ(heap(setAType(ap("a", {num(2)}), fn)), 2 + (4 + 1));
  EXPECT_EQ(heap(ap("add3", {num(1), num(2), num(3)})), 4 + 6);
  const ExpP body = ap("b", {num(3)});
  for (const DeclP& a : {mkDecl(FunD{"a", {}, setAType(ap("add3", {num(1)}), fn)}),
                         mkDecl(FunD0{"a", setAType(ap("add3", {num(1)}), fn)}),
                         mkDecl(MFunD{"a", {{{}, setAType(ap("add3", {num(1)}), fn)}}})}) {
    const ExpP let = mkExp(LetE{{a, mkDecl(FunD0{"b", setAType(ap("a", {num(2)}), fn)})}, body});
    EXPECT_EQ(heap(let), (4 + 2 + 5) + (2 + 5) + 2);
  }
}

TEST(ExpCost, Patterns) {
  NameSet cons = nameSet({"Nil", "Cons"});
  Cost bind = costWith(&Cost::binds, 1);
  Cost bindPush = bind + pushCost();
  EXPECT_EQ(patcost(cons, id("x")), bindPush);
  EXPECT_EQ(patcost(cons, id("Nil")), bind);
  EXPECT_EQ(patcost(cons, num(1)), costWith(&Cost::matches, 1));
  EXPECT_EQ(patcost(cons, mkExp(NatE{1})), costOf(0));
  ExpP pair = mkExp(TupleE{{id("x"), ap("Cons", {id("y"), mkExp(WildE{})})}});
  EXPECT_EQ(unpacks(pair), 4);
  EXPECT_EQ(unpacks(mkExp(AsE{"a", pair})), 4);
  EXPECT_EQ(patcost(cons, pair).matches, 2);
  EXPECT_EQ(patcost(cons, pair).binds, 2);
  EXPECT_EQ(patscost(cons, {}), costOf(0));
  Cost ps = patscost(cons, {pair, id("z")});
  EXPECT_EQ(ps.stackdepth, 4 + 2 + 1);
  EXPECT_EQ(ps.stackmax, 6);
  EXPECT_EQ(argscost(cons, {pair, id("z")}).stackdepth, 0);
  // Only a tuple counts its components' unpacks.
  EXPECT_EQ(rulepatscost(cons, {pair}).stackdepth, 2 + 2);
  EXPECT_EQ(rulepatscost(cons, {ap("Cons", {id("y"), id("z")})}).stackdepth, 2);
}

TEST(CostSummary, Entries) {
  Decls decls{
      unionD("U", {}, {{"A", {}}, {"B", {}}}),
      mkDecl(FunD{"f", {num(0)}, num(1)}),
      mkDecl(FunD{"f", {id("n")}, num(2)}),
      mkDecl(ConstantD{"k", num(3)}),
      mkDecl(FunD{"f", {id("m")}, num(4)}),
      mkDecl(BoxD{"b",
                  {{{"x", "y"}, intT()}},
                  {{{"o"}, intT()}},
                  {},
                  UnfairB{{{mkExp(TupleE{{id("x"), id("y")}}), id("x")}},
                          Bounds{orvo::Rc<BoundAmounts>(BoundAmounts{std::nullopt, Amount{1, " KB"}, std::nullopt})},
                          {},
                          {}},
                  {}}),
  };
  NamedCosts s = costsummary(AModule{"m", decls}, {});
  std::vector<std::string> names;
  for (const auto& [n, cost] : s) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "f", "k", "f", "b", "b.r1", "b.0", "b.1"}));
  EXPECT_EQ(s[0].second, costWith(&Cost::args, 1));
  // Two clauses merged: patterns added (a literal test, a binding), bodies maxed.
  EXPECT_EQ(s[2].second.matches, 1);
  EXPECT_EQ(s[2].second.binds, 1);
  EXPECT_EQ(s[5].second.heap, 256);
  EXPECT_EQ(s[7].second, c(2));
  EXPECT_EQ(s[8].second, c(2));
  EXPECT_TRUE(costsummary(AModule{"m", {}}, {}).empty());
}

// A definition without parameters as the type checker leaves it costs as a
// constant does.
TEST(CostSummary, DefinitionsWithoutParameters) {
  NamedCosts constant = funcosts({}, {}, {mkDecl(ConstantD{"k", mkExp(TupleE{{num(1), num(2)}})})});
  EXPECT_EQ(funcosts({}, {}, {mkDecl(FunD0{"k", mkExp(TupleE{{num(1), num(2)}})})}), constant);
  EXPECT_EQ(constant.at(0).second.heap, 8);
}

// A call of a function value (a parameter here) costs as much as the
// costliest function the program takes as a value.
TEST(CostSummary, CallsOfFunctionValues) {
  namespace TD = TypeDefs;
  const TD::TypeP fn = TD::mkTarrow(TD::mkTcon(TD::TagKind::Tint), TD::mkTcon(TD::TagKind::Tint));
  const DeclP pair = mkDecl(FunD{"pair", {id("x")}, mkExp(TupleE{{id("x"), id("x")}})});
  const DeclP app = mkDecl(FunD{"app", {id("f"), id("x")}, ap("f", {id("x")})});
  auto heapOf = [](const NamedCosts& costs, const std::string& name) {
    for (const auto& [n, c] : costs)
      if (n == name) return c.heap;
    return int64_t{-1};
  };
  // Without a function value, the call of f is priced [0].
  EXPECT_EQ(heapOf(costsummary(AModule{"", {pair, app}}, {}), "app"), 0);
  const DeclP use = mkDecl(ConstantD{"k", ap("app", {setAType(id("pair"), fn), num(1)})});
  NamedCosts costs = costsummary(AModule{"", {pair, app, use}}, {});
  EXPECT_EQ(heapOf(costs, "app"), heapOf(costs, "pair"));
  EXPECT_EQ(heapOf(costs, "pair"), 4);  // the tuple of two names
}

TEST(CostSummary, BoxesAndHandlers) {
  auto box = [](std::vector<Handler> hs) {
    return mkDecl(BoxD{"b", {}, {}, {}, FairB{{{id("x"), num(1)}}, {}, std::move(hs), {}}, {}});
  };
  Cost plain = costsummary(AModule{"m", {box({})}}, {})[0].second;
  Cost timeout = costsummary(AModule{"m", {box({{"Timeout", id("e"), num(1)}})}}, {})[0].second;
  Cost other = costsummary(AModule{"m", {box({{"Other", id("e"), num(1)}})}}, {})[0].second;
  EXPECT_EQ(timeout.heap - other.heap, 4);
  EXPECT_GT(other.heap, plain.heap);
  EXPECT_EQ(exncost("Overflow"), c(4, 1, 1));
  EXPECT_EQ(exncost("Other"), costOf(0));
  // A box of the third kind has no entries.
  DeclP rfair = mkDecl(BoxD{"r", {}, {}, {}, RFairB{}, {}});
  EXPECT_TRUE(costsummary(AModule{"m", {rfair}}, {}).empty());
}

TEST(CostSummary, MutualRecursionStops) {
  Decls decls{mkDecl(FunD{"even", {id("n")}, ap("odd", {id("n")})}),
              mkDecl(FunD{"odd", {id("n")}, ap("even", {id("n")})}),
              mkDecl(FunD{"self", {id("n")}, ap("self", {id("n")})}), mkDecl(ConstantD{"z", ap("self", {num(1)})})};
  EXPECT_EQ(fatalText([&] { costsummary(AModule{"m", decls}, {}); }),
            "the costs of these functions do not settle (mutual recursion?): even, odd");
  // Self-recursion settles.
  EXPECT_EQ(costsummary(AModule{"m", {decls[2], decls[3]}}, {}).size(), 2u);
  // A caller of the cycle never settles either.
  decls.push_back(mkDecl(FunD{"top", {id("n")}, ap("even", {id("n")})}));
  EXPECT_EQ(fatalText([&] { costsummary(AModule{"m", decls}, {}); }),
            "the costs of these functions do not settle (mutual recursion?): even, odd, top");
}

// The costs are those that rounds over all functions settle at, each round
// in the environment of the last round's costs, whatever the order of the
// definitions: a call chain written callers first and callees first, a name
// defined twice, a constant, and a local definition named like a function.
TEST(CostSummary, CostsAreWhereTheRoundsSettle) {
  auto call = [](int from, int to) {
    const std::string f = "f" + std::to_string(from);
    return mkDecl(FunD{f, {id("n")}, ap("+", {ap("f" + std::to_string(to), {id("n")}), ap("k", {})})});
  };
  Decls chain{mkDecl(ConstantD{"k", ap("f9", {num(1)})}), mkDecl(FunD{"f9", {id("n")}, mkExp(TupleE{{id("n"), id("n")}})})};
  for (int i = 8; i >= 1; --i) chain.push_back(call(i, i + 1));
  chain.push_back(mkDecl(FunD{"f9", {id("n")}, num(7)}));
  // Callers enough that the names of one step join the environment at once.
  for (int i = 0; i < 20; ++i)
    chain.push_back(mkDecl(FunD{"h" + std::to_string(i), {id("n")}, ap("f" + std::to_string(i % 9 + 1), {id("n")})}));
  chain.push_back(mkDecl(FunD{"g", {id("n")},
                              mkExp(LetE{{mkDecl(FunD{"f1", {id("m")}, num(0)})}, ap("f1", {ap("f2", {id("n")})})})}));
  const CostEnv base = prependCosts(verifycostconst(), CostEnv());
  for (bool reversed : {false, true}) {
    Decls decls = chain;
    if (reversed) std::reverse(decls.begin(), decls.end());
    NamedCosts rounds, next = funcosts(base, nameSet({":"}), decls);
    while (next != rounds) {
      rounds = next;
      next = funcosts(prependCosts(rounds, base), nameSet({":"}), decls);
    }
    EXPECT_EQ(costsummary(AModule{"m", decls}, {}), rounds) << reversed;
  }
}

// Put in front of an environment, the first pair of a name wins and hides
// the environment's, whether the pairs go in one by one (a few in front of
// many) or are merged in one pass.
TEST(CostEnv, PrependedPairsHide) {
  const NamedCosts front{{"d", c(10)}, {"a", c(11)}, {"d", c(12)}, {"z", c(13)}, {"b", c(14)}};
  for (int extra : {0, 60}) {
    NamedCosts back{{"b", c(1)}, {"c", c(2)}, {"d", c(3)}};
    for (int i = 0; i < extra; ++i) back.emplace_back("x" + std::to_string(i), c(i));
    const CostEnv env = prependCosts(front, costEnvOf(back));
    EXPECT_EQ(env.size(), back.size() + 2) << extra;
    for (const auto& [name, cost] : NamedCosts{{"a", c(11)}, {"b", c(14)}, {"c", c(2)}, {"d", c(10)}, {"z", c(13)}})
      EXPECT_EQ(*env.find(name), cost) << extra << " " << name;
    if (extra) {
      EXPECT_EQ(*env.find("x7"), c(7));
    }
  }
}

}  // namespace cost_model_test
