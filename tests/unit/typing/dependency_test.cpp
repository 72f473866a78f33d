/*
 * Checks how declarations are put into dependency order and which names they define and use. The
 * order tests build small syntax trees, run them through depSCCs and compare groups and flat order
 * as text. The tables below them pin what that order rests on: declKeys gives the names a
 * declaration is found under, declUses the names it looks up, with prefixes such as Box., Exn. and
 * Type. keeping the namespaces apart. The last tests cover the collectors of names in box bodies
 * and patterns.
 */
#include "typing/dependency.h"

#include <gtest/gtest.h>

#include <string>

#include "tree_builder.h"
#include "typing/dep_uses.h"

namespace dependency_test {

using namespace orvotest::tree;
using Typing::AcyclicSCC;
using Typing::CyclicSCC;
using Typing::depSCCs;

namespace {

ExpP op(std::string f, ExpP a, ExpP b) { return ap(std::move(f), {std::move(a), std::move(b)}); }
Link conn(std::string b, std::string w, LinkProps ps = {}) {
  return ConnectL{std::move(b), std::move(w), std::move(ps), Annots()};
}
// With exn the stream gets a 5 ms timeout paired with that exception name, which is what makes it
// depend on an exception declaration. Without it there is no timeout and no such use.
DeclP stream(std::string name, std::optional<std::string> exn = std::nullopt) {
  std::optional<std::pair<Amount, std::string>> timeout;
  if (exn) timeout = std::pair(Amount{5, "ms"}, *exn);
  return mkDecl(StreamD{IODevice{true, std::move(name), "dev", timeout}, Annots()});
}

// The groups as text, each declaration by its position in the input:
// "A2" for an acyclic group, "C0,1" for a cyclic one; then "|" and the
// ordered declarations.
std::string order(const Decls& ds) {
  // Compares by identity, not content: in {at1, at2, again} the first and last are equal, and a
  // comparison by value would report the kept last one as 0 instead of 2. A declaration that is
  // not among the inputs shows as "?".
  auto pos = [&](const DeclP& d) {
    for (size_t i = 0; i < ds.size(); ++i)
      if (ds[i].same(d)) return std::to_string(i);
    return std::string("?");
  };
  auto [groups, ordered] = depSCCs(ds);
  std::string out;
  for (const auto& g : groups) {
    if (const auto* a = std::get_if<AcyclicSCC>(&g)) {
      out += "A" + pos(a->decl) + " ";
    } else {
      std::string sep = "C";
      // The separator is "C" before the first member and a comma afterwards, so members 0 and 1
      // give "C0,1".
      for (const DeclP& d : std::get<CyclicSCC>(g).decls) out += sep + pos(d), sep = ",";
      out += " ";
    }
  }
  out += "|";
  for (const DeclP& d : ordered) out += " " + pos(d);
  return out;
}

// Independent declarations come out by descending key, and those sharing a key in reverse input
// order; a use overrides this by pulling the used declaration ahead. A declaration has one group
// per key but one place in the order: the union with keys Type.T and Leaf gives A1 twice, then 1
// once. With two functions f, the use in g leads to the later one, so the earlier may follow g.
TEST(DepSCCs, GroupOrder) {
  DeclP c = constant("c", num(1));
  struct Case {
    const char* what;
    Decls decls;
    std::string groups;
  } cases[] = {
      {"empty", {}, "|"},
      {"independent: descending keys",
       {constant("a", num(1)), constant("c", num(2)), constant("b", num(3))},
       "A1 A2 A0 | 1 2 0"},
      {"keyless: reverse input order", {exprD(num(1)), exprD(num(2)), exprD(num(3))}, "A2 A1 A0 | 2 1 0"},
      {"constant before its user", {fun("f", {}, id("c")), c}, "A1 A0 | 1 0"},
      {"self-recursive", {fun("f", {id("x")}, ap("f", {id("x")}))}, "C0 | 0"},
      {"mutual", {fun("f", {}, id("g")), fun("g", {}, id("f"))}, "C0,1 | 0 1"},
      {"three-cycle", {fun("h", {}, id("f")), fun("g", {}, id("h")), fun("f", {}, id("g"))}, "C2,1,0 | 2 1 0"},
      {"user of a cycle after it", {exprD(id("f")), fun("f", {}, id("g")), fun("g", {}, id("f"))}, "C1,2 A0 | 1 2 0"},
      {"box and function apart",
       {fun("f", {}, id("g")), box("g", unfair({})), box("f", unfair({}))},
       "A0 A1 A2 | 0 1 2"},
      // "ADC" sorts before "Box.": the wire must still follow its stream.
      {"wire after its box and stream",
       {wire("b", {StreamL{"ADC", {}, Annots()}}, {}), box("b", unfair({})), stream("ADC")},
       "A1 A2 A0 | 1 2 0"},
      {"stream after its exception", {stream("s", "Oops"), mkDecl(ExnD{"Oops", intT()})}, "A1 A0 | 1 0"},
      {"a union before a function that takes its constructor apart under an as-pattern",
       {mfun("f", {{{asE("x", ap("Leaf", {id("n")}))}, id("n")}}), mkDecl(UnionD{"T", {}, {Constr{"Leaf", {intT()}}}})},
       "A1 A1 A0 | 1 0"},
      {"duplicate names: one node found",
       {fun("f", {}, num(1)), fun("f", {}, num(2)), fun("g", {}, id("f"))},
       "A1 A2 A0 | 1 2 0"},
  };
  for (const Case& k : cases) EXPECT_EQ(order(k.decls), k.groups) << k.what;
}

// List mentions itself, so its Type.List node is a cycle, while Nil and Cons are separate nodes
// that the type does not refer back to. Hence C1, then A1 twice.
TEST(DepSCCs, RecursiveUnionIsCyclicOnceInOrder) {
  DeclP list =
      mkDecl(UnionD{"List", {"a"}, {Constr{"Nil", {}}, Constr{"Cons", {varT("a"), con("List", {varT("a")})}}}});
  DeclP user = fun("f", {}, ap("Cons", {num(1), id("Nil")}));
  EXPECT_EQ(order({user, list}), "C1 A1 A1 A0 | 1 0");
}

// The groups keep both copies; it is the ordered list that drops one. The copy met first in
// dependency order stays, so of the equal declarations 0 and 2 it is 2. A differing position deep
// inside a box rule is enough to keep both boxes.
TEST(DepSCCs, DuplicatesAreDroppedOnlyWhenAnnotationsAgree) {
  DeclP at1 = exprD(id("x", at(1, 1)));
  DeclP at2 = exprD(id("x", at(2, 1)));
  DeclP again = exprD(id("x", at(1, 1)));
  EXPECT_EQ(order({at1, at2, again}), "A2 A1 A0 | 2 1");
  DeclP e1 = mkDecl(ExportD{{"f"}});
  DeclP e2 = mkDecl(ExportD{{"f"}});
  EXPECT_EQ(order({e1, e2}), "A1 A0 | 1");
  auto boxAt = [](int64_t line) { return box("b", unfair({{id("x"), id("x", at(line, 3))}})); };
  EXPECT_EQ(order({boxAt(1), boxAt(2)}), "A1 A0 | 1 0");
  EXPECT_EQ(order({boxAt(1), boxAt(1)}), "A1 A0 | 1");
}

TEST(DepSCCs, FirstCopiesAndRepeatedUses) {
  auto boxAt = [](int64_t line) { return box("b", unfair({{id("x"), id("x", at(line, 3))}})); };
  DeclP f = fun("f", {}, op("+", id("g"), op("+", id("g"), id("f"))));
  DeclP g = fun("g", {}, id("f"));
  Typing::DepOrder o = Typing::depOrder({boxAt(1), f, boxAt(2), boxAt(1), g, mkDecl(ExportD{{"f"}})});
  // Entry 3 is 0 because that box equals the first one down to its annotations. The box at 2
  // differs in a line number and stands for itself.
  EXPECT_EQ(o.firstCopies, (std::vector<size_t>{0, 1, 2, 0, 4, 5}));
  // f's repeated call of g gives one edge: the group is as with one call.
  ASSERT_EQ(o.groups.size(), 5u);
  // f and g call each other and share a group, so six declarations make five groups; the two equal
  // boxes still have one each.
  EXPECT_EQ(std::get<CyclicSCC>(o.groups[0]).decls, (Decls{f, g}));
  EXPECT_EQ(o.ordered.size(), 5u);  // of the two equal boxes, one is kept
}

// Each function uses the next, 50000 links deep, so a walk that called itself once per link could
// exhaust the stack. The last one uses f50000, which has no declaration and so adds no dependency.
TEST(DepSCCs, LongChainsNeedNoDeepRecursion) {
  Decls ds;
  const int n = 50000;
  for (int i = 0; i < n; ++i) ds.push_back(fun("f" + std::to_string(i), {}, id("f" + std::to_string(i + 1))));
  auto [groups, ordered] = depSCCs(ds);
  ASSERT_EQ(ordered.size(), size_t(n));
  EXPECT_TRUE(ordered.front().same(ds.back()));
  EXPECT_TRUE(ordered.back().same(ds.front()));
}

// Lists are compared with order and repeats, so the rows also fix the walk: a case gives
// scrutinee, result, then pattern, but a function clause gives its pattern before its body. Case
// variables are removed, whereas variables of function patterns and let names stay. Names that
// need no declaration are left out, such as wire o of box a or the type variable a.
TEST(DeclUses, Table) {
  ExpP match = caseE(id("e"), {{ap("C", {id("y")}), op("+", id("y"), id("y"))}});
  struct Case {
    const char* what;
    DeclP decl;
    Names uses;
  } cases[] = {
      {"case match drops its variables", exprD(match), {"e", "+", "C"}},
      {"function clause keeps them", mfun("f", {{{ap("C", {id("y")})}, id("y")}}), {"C", "y", "y"}},
      {"an as-pattern uses what its pattern uses", mfun("f", {{{asE("x", ap("C", {id("y")}))}, id("x")}}),
       {"C", "y", "x"}},
      {"also in a case match", exprD(caseE(id("e"), {{asE("x", ap("C", {id("y")})), id("x")}})), {"e", "C"}},
      {"box rules keep them, then exceptions and types",
       mkDecl(BoxD{"b",
                   {{{"i"}, con("T")}},
                   {{{"o"}, listT(con("U"))}},
                   {"E"},
                   unfair({{id("y"), id("y")}}, {{"X", id("z"), raise("X", id("z"))}}),
                   Annots()}),
       {"y", "y", "Exn.X", "z", "Exn.X", "z", "Exn.E", "Type.T", "Type.U"}},
      {"signature uses its own name", funType("f", funT(con("T"), varT("a"))), {"f", "Type.T"}},
      {"initial values", initial("b", {{"w", id("c")}}), {"Box.b", "c"}},
      {"wire links",
       wire("b", {conn("a", "o", {LPInitial{id("c")}})}, {StreamL{"s", {}, Annots()}}),
       {"Box.b", "Box.a", "c", "s"}},
      {"let names stay", exprD(let({fun0("v", id("w"))}, id("v"))), {"w", "v"}},
      {"within and types", exprD(within(typed(id("x"), con("T")), id("t"), "Late")), {"Exn.Late", "x", "Type.T", "t"}},
      {"replication", mkDecl(ReplD{"b", "b2", 2}), {"Box.b"}},
      {"stream exception", stream("s", "E"), {"Exn.E"}},
  };
  for (const Case& k : cases) EXPECT_EQ(Typing::declUses(k.decl), k.uses) << k.what;
}

// A union is found under its type and each constructor, an import under each imported name. Wires
// and signatures share the key "_". A replication defines the copy b2, while what it uses is the
// source b.
TEST(DeclKeys, Table) {
  struct Case {
    DeclP decl;
    Names keys;
  } cases[] = {
      {box("b", unfair({})), {"Box.b"}},
      {mkDecl(ExnD{"E", intT()}), {"Exn.E"}},
      {typeD("T", intT()), {"Type.T"}},
      {mkDecl(UnionD{"U", {}, {Constr{"A", {}}, Constr{"B", {}}}}), {"Type.U", "A", "B"}},
      {mkDecl(ImportD{"M", {"f", "g"}}), {"f", "g"}},
      {mkDecl(ReplD{"b", "b2", 2}), {"Box.b2"}},
      {stream("ADC"), {"ADC"}},
      {wire("b"), {"_"}},
      {funType("f", intT()), {"_"}},
  };
  for (const Case& k : cases) EXPECT_EQ(Typing::declKeys(k.decl), k.keys);
}

// The use of k inside the local function counts, after those of the rules; the local name h is not
// reported.
TEST(Buses, LocalDeclarationsCount) {
  Body b = unfair({{id("x"), id("g")}}, {}, {fun("h", {}, id("k"))});
  EXPECT_EQ(Typing::buses(b), (Names{"x", "g", "k"}));
}

TEST(UsedNames, ExcludedNamesAndAsPatterns) {
  // C is excluded and the applied K is not reported, which leaves z.
  EXPECT_EQ(Typing::usedNames({"C"}, {ap("K", {id("C"), id("z")})}), Names{"z"});
  // The name of an as-pattern is listed even though it is in the excluded set, and the repeated x
  // stays twice.
  EXPECT_EQ(Typing::usedNames({"C"}, {asE("C", tuple({id("x"), brack(id("x"))}))}), (Names{"C", "x", "x"}));
  auto none = [](const std::string&) { return false; };
  // Repeats in a clause count once and clauses are not added up: x, y, x gives 2, and the z of the
  // second clause does not make it 3.
  EXPECT_EQ(Typing::usedNamesBy(none, {{{id("x"), id("y"), id("x")}, num(0)}, {{id("z")}, num(0)}}), 2);
  EXPECT_EQ(Typing::usedNamesBy(none, {}), 0);
}

}  // namespace

}  // namespace dependency_test
