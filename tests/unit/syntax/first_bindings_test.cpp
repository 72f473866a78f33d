#include "syntax/first_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace first_bindings_test {

namespace {

using AbsSyn::withFirstBindings;
using Map = orvo::Env<std::string, int>;
using Bindings = std::vector<std::pair<std::string, int>>;

Bindings contents(const Map& m) {
  Bindings out;
  m.forEach([&](const std::string& k, int v) { out.emplace_back(k, v); });
  return out;
}

// What inserting the list from its end gives, one binding at a time.
Map reference(Map m, const Bindings& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) m = m.insert(it->first, it->second);
  return m;
}

// Keys "k0".."k<distinct-1>" over and over, so later bindings repeat earlier
// keys; values tell the bindings apart.
Bindings bindings(int n, int distinct, int offset) {
  Bindings out;
  for (int i = 0; i < n; ++i) out.emplace_back("k" + std::to_string((i * 7 + offset) % distinct), i + offset * 1000);
  return out;
}

TEST(FirstBindings, EqualsInsertingFromTheEnd) {
  // Map sizes against list sizes on both sides of the merge threshold,
  // with keys shared between the two and repeated within the list.
  const int mapSizes[] = {0, 3, 40, 500};
  const int listSizes[] = {0, 1, 7, 8, 31, 300};
  for (int m : mapSizes)
    for (int l : listSizes) {
      Map map = reference(Map(), bindings(m, m + 1, 0));
      Bindings list = bindings(l, l / 2 + 3, 5);
      EXPECT_EQ(contents(withFirstBindings(map, list)), contents(reference(map, list))) << m << " " << l;
    }
}

TEST(FirstBindings, FirstOfAKeyWinsAndHidesTheMap) {
  Map map = Map().insert("a", 1).insert("m", 2).insert("z", 3);
  Bindings list;
  for (int i = 0; i < 20; ++i) list.emplace_back(i % 2 ? "m" : "b", 10 + i);
  EXPECT_EQ(contents(withFirstBindings(map, list)), (Bindings{{"a", 1}, {"b", 10}, {"m", 11}, {"z", 3}}));
}

}  // namespace

}  // namespace first_bindings_test
