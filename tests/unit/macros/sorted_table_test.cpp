/*
 * Checks lookup in a table built from an unsorted list of pairs: a repeated key keeps its earliest
 * value, and an unbound key gives a null pointer.
 */
#include "macros/sorted_table.h"

#include <gtest/gtest.h>

#include <string>

namespace sorted_table_test {

namespace {

using AbsSyn::SortedTable;

TEST(SortedTable, FirstBindingOfAKeyWinsWhereverItStands) {
  const SortedTable<std::string, int> t({{"m", 1}, {"b", 2}, {"m", 3}, {"z", 4}, {"b", 5}, {"a", 6}, {"m", 7}});
  struct Case {
    std::string key;
    int want;  // 0: not bound
  };
  // The key m is bound to 1, 3 and 7 and must give 1, while M and ma are near misses that must
  // stay unbound.
  const Case cases[] = {{"m", 1}, {"b", 2}, {"z", 4}, {"a", 6}, {"", 0}, {"c", 0}, {"zz", 0}, {"M", 0}, {"ma", 0}};
  for (const Case& c : cases) {
    const int* got = t.find(c.key);
    EXPECT_EQ(got ? *got : 0, c.want) << c.key;
  }
  EXPECT_FALSE(t.empty());
}

TEST(SortedTable, EmptyFindsNothing) {
  const SortedTable<std::string, int> t({});
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.find(std::string("a")), nullptr);
}

}  // namespace

}  // namespace sorted_table_test
