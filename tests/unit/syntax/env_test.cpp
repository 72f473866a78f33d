/*
 * Tests a persistent ordered map and the small tuple, list and operator-name helpers beside it.
 * Each update returns a new environment and leaves its source unchanged, so earlier values are
 * read again after later updates. Contents are mostly compared through envToList, envKeys or
 * envElems, which list bindings in ascending key order; the tree's shape is checked only through
 * envShowTree.
 */
#include "syntax/env.h"

#include <gtest/gtest.h>

#include "cpu_time.h"

namespace env_test {

using namespace orvo;

namespace {

using SEnv = Env<std::string, int>;
using Bindings = EnvList<std::string, int>;

SEnv env(const Bindings& b) { return envFromList(b); }

TEST(Env, FromListInsertDelete) {
  // "a" is bound twice and the later binding wins, so the environment holds two keys, with "a" at
  // 3.
  SEnv e = env({{"a", 1}, {"b", 2}, {"a", 3}});
  EXPECT_EQ(envToList(e), (Bindings{{"a", 3}, {"b", 2}}));
  EXPECT_EQ(envSize(e), 2u);
  EXPECT_EQ(envLookup(envInsert(e, "b", 7), "b"), 7);
  EXPECT_EQ(envLookup(e, "b"), 2);  // unchanged
  EXPECT_EQ(envLookup(e, "c"), std::nullopt);
  // Deleting an absent key is no error and gives an equal environment; the list form below also
  // skips the unknown "x".
  EXPECT_EQ(envDelete(e, "zz"), e);
  EXPECT_EQ(envToList(envDelete(e, "a")), (Bindings{{"b", 2}}));
  EXPECT_EQ(envDeleteList(e, {}), e);
  EXPECT_EQ(envDeleteList(e, {"b", "a", "x"}), (emptyEnv<std::string, int>()));
  EXPECT_EQ(envSingleton(std::string("k"), 1), env({{"k", 1}}));
  EXPECT_EQ(envLookupDefault(e, 0, "c"), 0);
  EXPECT_EQ(envLookupDefault(e, 2, "b"), 2);
  // The previous check uses a default equal to the stored value; this one uses 9, so the result 2
  // must come from the environment.
  EXPECT_EQ(envLookupDefault(e, 9, "b"), 2);
}

TEST(Env, InsertReplacesTheKeyToo) {
  // Keys that compare equal but differ: the new key is kept.
  struct Key {
    int order;
    std::string tag;
    // Only order takes part in the comparison, so the two keys inserted below are the same key to
    // the map and tag shows which one it kept.
    bool operator<(const Key& o) const { return order < o.order; }
  };
  Env<Key, int> e = Env<Key, int>().insert({1, "old"}, 1).insert({1, "new"}, 2);
  EXPECT_EQ(envKeys(e).at(0).tag, "new");
  EXPECT_EQ(envElems(e), std::vector<int>{2});
}

TEST(Env, Combining) {
  SEnv a1 = env({{"a", 1}}), a2b3 = env({{"a", 2}, {"b", 3}});
  // On a shared key the first argument's value wins, so swapping the arguments changes "a" from 1
  // to 2.
  EXPECT_EQ(envToList(envUnion(a1, a2b3)), (Bindings{{"a", 1}, {"b", 3}}));
  EXPECT_EQ(envToList(envUnion(a2b3, a1)), (Bindings{{"a", 2}, {"b", 3}}));
  // Bindings already in the environment win over the list: "a" stays 1, and only "c" is added.
  EXPECT_EQ(envToList(envAddList(a1, {{"a", 5}, {"c", 6}})), (Bindings{{"a", 1}, {"c", 6}}));
  // Subtraction shows the argument order: 5 - 2 is 3, while swapped arguments would give -3.
  auto minus = [](int x, int y) { return x - y; };
  EXPECT_EQ(envToList(envUnionWith(minus, env({{"a", 5}}), env({{"a", 2}}))), (Bindings{{"a", 3}}));
  // The first environment's value stays the first argument whichever is larger.
  EXPECT_EQ(envToList(envUnionWith(minus, env({{"a", 5}}), env({{"a", 2}, {"b", 1}, {"c", 0}}))),
            (Bindings{{"a", 3}, {"b", 1}, {"c", 0}}));
  EXPECT_EQ(envToList(envUnionWith(minus, env({{"a", 5}, {"b", 1}, {"c", 0}}), env({{"a", 2}}))),
            (Bindings{{"a", 3}, {"b", 1}, {"c", 0}}));
  // Removal goes by key alone: the values 2 and 0 for "a" differ, and "z" has nothing to remove.
  EXPECT_EQ(envToList(envDifference(a2b3, env({{"a", 0}, {"z", 0}}))), (Bindings{{"b", 3}}));
}

TEST(Env, FilterMapAndListings) {
  SEnv e = env({{"b", 1}, {"B", 2}, {"a", 3}, {"ab", 4}});
  // Strings sort by byte, so the capital "B" comes before "a", and "a" before its extension "ab".
  EXPECT_EQ(envKeys(e), (std::vector<std::string>{"B", "a", "ab", "b"}));
  EXPECT_EQ(envElems(e), (std::vector<int>{2, 3, 4, 1}));
  // Keeps 1 and 3 because they are odd, and "B" despite its even 2 because of its key; "ab" with 4
  // fails both conditions.
  auto odd = envFilterWithKey([](const std::string& k, int v) { return v % 2 == 1 || k == "B"; }, e);
  EXPECT_EQ(envToList(odd), (Bindings{{"B", 2}, {"a", 3}, {"b", 1}}));
  auto texts = envMapWithKey([](const std::string& k, int v) { return k + std::to_string(v); }, e);
  EXPECT_EQ(envElems(texts), (std::vector<std::string>{"B2", "a3", "ab4", "b1"}));
  EXPECT_EQ(envLookup(texts, "ab"), "ab4");
  EXPECT_EQ(envSize(envMapWithKey([](const std::string&, int v) { return v; }, SEnv())), 0u);
}

TEST(Env, ShowTree) {
  // The root is printed first, then its left and right subtrees, indented. A missing child appears
  // as "|" when its sibling exists, and a leaf prints no child lines. The four-key case fixes a
  // root of b with c on its right and d below that.
  auto key = [](const std::string& k) { return k; };
  auto val = [](int v) { return std::to_string(v); };
  EXPECT_EQ(envShowTree(SEnv(), key, val), "|\n");
  EXPECT_EQ(envShowTree(env({{"a", 1}}), key, val), "a:=1\n");
  EXPECT_EQ(envShowTree(env({{"a", 1}, {"b", 2}}), key, val), "a:=1\n+--|\n+--b:=2\n");
  EXPECT_EQ(envShowTree(env({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}), key, val),
            "b:=2\n+--a:=1\n+--c:=3\n   +--|\n   +--d:=4\n");
}

TEST(Env, SnapshotsStaySharedAndUnchanged) {
  // Ascending keys: the worst case for an unbalanced tree, whose snapshots
  // would each copy a path of linear length.
  constexpr int n = 4000;
  orvotest::CpuTimer timer;
  // Starts with the empty environment, so snapshots[i] holds exactly the keys 0 to i - 1, each
  // bound to its negative.
  std::vector<Env<int, int>> snapshots{Env<int, int>()};
  for (int i = 0; i < n; ++i) snapshots.push_back(snapshots.back().insert(i, -i));
  // 7919 shares no factor with 4000, so the products visit distinct keys in scattered order. An
  // even i gives an even key, so these 2000 erasures remove all the even keys and leave the odd
  // ones.
  for (int i = 0; i < n; i += 2) snapshots.push_back(snapshots.back().erase((i * 7919) % n));
  EXPECT_LT(timer.seconds(), 20.0);

  // Samples the insertion snapshots, the empty and nearly full ones included, after all later
  // inserts and erasures, to show that none of them changed.
  for (int i = 0; i <= n; i += 97) {
    const auto& s = snapshots[i];
    ASSERT_EQ(envSize(s), static_cast<size_t>(i));
    for (int j = 0; j < n; j += 13) EXPECT_EQ(envLookup(s, j), j < i ? std::optional(-j) : std::nullopt);
  }
  const auto& last = snapshots.back();
  EXPECT_EQ(envSize(last), static_cast<size_t>(n / 2));
  std::vector<int> keys = envKeys(last);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // The same multiplier maps odd i to odd keys, so presence follows the parity of i.
  for (int i = 0; i < n; ++i) EXPECT_EQ(envLookup(last, (i * 7919) % n).has_value(), i % 2 == 1) << i;
  EXPECT_EQ(envSize(snapshots[n]), static_cast<size_t>(n));
}

TEST(EnvHelpers, TuplesAndLists) {
  EXPECT_EQ(dupPair(3), std::make_pair(3, 3));
  EXPECT_EQ(mapPair([](int x) { return x * 2; }, std::make_pair(1, 2)), std::make_pair(2, 4));
  EXPECT_EQ(crossPair([](int x) { return x + 1; }, [](const std::string& s) { return s + "!"; },
                      std::make_pair(1, std::string("a"))),
            std::make_pair(2, std::string("a!")));
  auto t3 = std::make_tuple(1, std::string("b"), 'c');
  EXPECT_EQ(fst3(t3), 1);
  EXPECT_EQ(snd3(t3), "b");
  EXPECT_EQ(thd3(t3), 'c');
  EXPECT_EQ(tripleOf(0), std::make_tuple(0, 0, 0));
  EXPECT_EQ(mapTriple([](int x) { return -x; }, std::make_tuple(1, 2, 3)), std::make_tuple(-1, -2, -3));
  auto inc = [](int x) { return x + 1; };
  EXPECT_EQ(crossTriple(
                inc, inc, [](char c) { return c; }, std::make_tuple(1, 2, 'z')),
            std::make_tuple(2, 3, 'z'));
  auto t4 = std::make_tuple(1, 2, 3, 4);
  // Each selector lands in its own decimal digit, 1 + 20 + 300 + 4000, so a mixed-up component
  // changes the sum.
  EXPECT_EQ(fst4(t4) + snd4(t4) * 10 + thd4(t4) * 100 + fth4(t4) * 1000, 4321);
  EXPECT_EQ(singletonList(5), std::vector<int>{5});
}

TEST(EnvHelpers, AllSameBy) {
  // The lists are compared by length, not content, so {1, 2} and {3, 4} agree. An empty outer list
  // gives false, not a vacuous true.
  auto size = [](const std::vector<int>& v) { return v.size(); };
  EXPECT_TRUE(allSameBy(size, std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
  EXPECT_TRUE(allSameBy(size, std::vector<std::vector<int>>{{1}}));
  EXPECT_FALSE(allSameBy(size, std::vector<std::vector<int>>{{1}, {3, 4}}));
  EXPECT_FALSE(allSameBy(size, std::vector<std::vector<int>>{}));
}

TEST(EnvHelpers, OperatorNames) {
  // A dot just before the last character starts the suffix, so "a.b.c" splits into "a.b" and ".c".
  // Otherwise a final dot stands for ".f", as in "*.". The first rule takes precedence: ".." has
  // an empty base and the suffix "..", not ".f".
  struct Case {
    const char* op;
    const char* base;
    const char* suffix;
  };
  const Case cases[] = {
      {"+.i", "+", ".i"},
      {"*.", "*", ".f"},
      {"+", "+", ""},
      {".", "", ".f"},
      {"==", "==", ""},
      {"a.b.c", "a.b", ".c"},
      {"..", "", ".."},
      {"", "", ""},
      {"+.\xC3\xA9", "+", ".\xC3\xA9"},  // the suffix letter is one character of two bytes
      {"+.\xA9", "+", ".\xA9"},          // a stray continuation byte is a character of its own
      {"x\xC3\xA9", "x\xC3\xA9", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opBaseName(c.op), c.base) << c.op;
    EXPECT_EQ(opTypeSuffix(c.op), c.suffix) << c.op;
  }
}

}  // namespace

}  // namespace env_test
