/*
 * Checks four small helpers of the code generator, mostly through tables of inputs and expected
 * results. They translate syntax types into checker types, turn times into whole microseconds,
 * decide whether a name still means a builtin, and compare a variable's level with a bound. The
 * last two both look names up in a stack of scopes, where the order of the scopes can matter.
 */
#include <gtest/gtest.h>

#include <limits>

#include "codegen/ctype.h"
#include "codegen/frames.h"
#include "codegen/free_builtins.h"
#include "codegen/time_units.h"
#include "syntax/env.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"

namespace types_units_test {

using namespace orvo;
namespace A = AbsSyn;
namespace T = TypeDefs;

namespace {

T::TypeP sized(T::TagKind k, int64_t n) { return T::mkTcon(k, {T::mkTcon(T::mkTsize(n))}); }
T::TypeP var(const std::string& n) { return T::mkTvar(T::mkIdName(n)); }

}  // namespace

TEST(Ctype, DeclaredTypes) {
  // The repeated "a" checks that a variable takes its first position: a becomes "0", not "2".
  std::vector<std::string> vs{"a", "b", "a"};
  struct Case {
    A::TypeP in;
    T::TypeP out;
  } cases[] = {
      {A::boolT(), T::boolTy()},
      {A::charT(), T::charTy()},
      {A::mkType(A::WordT{16}), sized(T::TagKind::Tword, 16)},
      {A::mkType(A::NatT{8}), sized(T::TagKind::Tnat, 8)},
      {A::mkType(A::IntT{32}), sized(T::TagKind::Tint, 32)},
      {A::mkType(A::FloatT{32}), sized(T::TagKind::Tfloat, 32)},
      {A::mkType(A::VarT{"a"}), var("0")},
      {A::mkType(A::VarT{"b"}), var("1")},
      {A::mkType(A::FunT{A::boolT(), A::mkType(A::VarT{"b"})}), T::mkTarrow(T::boolTy(), var("1"))},
      {A::mkType(A::ConT{"Tree", {A::charT()}}), T::mkTcon(T::mkTdata("Tree"), {T::charTy()})},
      {A::mkType(A::ListT{A::boolT()}), T::mkListTy(T::boolTy())},
      {A::mkType(A::TupleT{{}}), T::mkTcon(T::TagKind::Ttuple)},
      {A::mkType(A::TupleT{{A::charT()}}), T::mkTcon(T::TagKind::Ttuple, {T::charTy()})},
      {A::mkType(A::VectorT{4, A::mkType(A::IntT{8})}), T::mkSizedVectorTy(4, sized(T::TagKind::Tint, 8))},
      {A::mkType(A::StringT{}), T::mkTcon(T::TagKind::Tstring)},
      {A::mkType(A::StringT{10}), sized(T::TagKind::Tstring, 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(ctype(vs, c.in), c.out);
  // A variable outside the list has no number, and a macro vector has no translation even when its
  // size is a literal; both are fatal.
  EXPECT_THROW(ctype({}, A::mkType(A::VarT{"a"})), Fatal);
  EXPECT_THROW(ctype(vs, A::mkType(A::MacroVectorT{A::mkExp(A::IntE{2}), A::boolT()})), Fatal);
}

TEST(TimeToUS, Units) {
  // Results round to the nearest microsecond with halves going up, by adding half a unit and
  // dividing with rounding down. For nanoseconds, 1500 + 500 gives 2, -500 + 500 gives 0, and -501
  // + 500 is -1, which rounds down to -1 where truncation would give 0.
  struct Case {
    int64_t n;
    const char* unit;
    int64_t us;
  } cases[] = {{1499, "ns", 1},   {1500, "ns", 2},       {500, "ns", 1},      {499, "ns", 0},
               {-501, "ns", -1},  {-500, "ns", 0},       {500000, "ps", 1},   {499999, "ps", 0},
               {0, "ps", 0},      {2, "s", 2000000},     {1, "min", 60000000}, {7, "us", 7},
               {3, "ms", 3000},   {-3, "ms", -3000}};
  for (const auto& c : cases) EXPECT_EQ(timeToUS({c.n, c.unit}), c.us) << c.n << c.unit;
  int64_t big = std::numeric_limits<int64_t>::max();
  // The sum wraps; the division still rounds down.
  EXPECT_EQ(timeToUS({big, "ns"}), -9223372036854776);
  // Unit names are matched exactly, so the capital "S" is refused although "s" is known.
  for (const char* bad : {"S", "sec", ""}) {
    try {
      timeToUS({1, bad});
      ADD_FAILURE() << bad;
    } catch (const Fatal& e) {
      EXPECT_EQ(std::string(e.what()), std::string("PANIC: timeToUS: unknown time unit ") + bad);
    }
  }
}

TEST(FreeBuiltins, ShadowedByBindings) {
  using Scope = Scopes::Scope;
  // The binding sits in the second scope, so a lookup limited to the first would wrongly still see
  // the builtin.
  Scopes none, bindsMax{Scope(), Scope().insert("max", 2)};
  EXPECT_TRUE(isFreeBuiltin(none, "max"));
  EXPECT_TRUE(isFreeBuiltin(none, "exp"));
  EXPECT_FALSE(isFreeBuiltin(bindsMax, "max"));
  EXPECT_TRUE(isFreeBuiltin(bindsMax, "min"));
  EXPECT_FALSE(isFreeBuiltin(none, "fib"));
  EXPECT_FALSE(isFreeBuiltin(Scopes{Scope().insert("fib", 1)}, "fib"));
}

TEST(FreeBuiltins, LevelLookups) {
  using Table = Scopes::Scope;
  // Both helpers use the first table that holds the key and compare strictly: A is true for a
  // level below the bound, B for one above it. With bound 3, a has level 1 and only A holds;
  // taking the 9 would make only B hold.
  Scopes tables{Table().insert("a", 1), Table().insert("a", 9).insert("b", 5)};
  struct Case {
    const char* key;
    int64_t bound;
    bool below, above;
  } cases[] = {
      {"zz", 3, false, false},  // absent
      {"a", 3, true, false},    // the first table's 1 counts, not the second's 9
      {"a", 0, false, true},
      {"b", 5, false, false},   // equal to the bound
      {"b", 6, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compileLevelHelperA(tables, c.bound, std::string(c.key)), c.below) << c.key << c.bound;
    EXPECT_EQ(compileLevelHelperB(tables, c.bound, std::string(c.key)), c.above) << c.key << c.bound;
  }
}

}  // namespace types_units_test
