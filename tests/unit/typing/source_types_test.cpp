/*
 * Covers two steps on types: convtype, which turns a written type into the checker's internal one,
 * and coerceType, which returns the target type if the cast is allowed. Both refuse by a fatal
 * stop, which fatalText catches and returns as text; "no error" means that nothing stopped. The
 * conversions run through conv, which also checks that the checker state is left alone, while the
 * coercions need no state.
 */
#include <gtest/gtest.h>

#include "syntax/absyn.h"
#include "terms.h"
#include "typing/coerce.h"
#include "typing/convtype.h"
#include "typing/sized_types.h"

namespace source_types_test {

using namespace tcterms;
namespace A = AbsSyn;

namespace {

A::TypeP st(A::TypeNode n) { return A::mkType(std::move(n)); }
A::TypeP con(const std::string& name, std::vector<A::TypeP> args = {}) { return st(A::ConT{name, std::move(args)}); }

// One name of each of four kinds; only Tree is a union and so may be used as a named type.
const GlobalEnv globals = orvo::envFromList<std::string, GlobalKind>(
    {{"Tree", GlUnion{}}, {"Leaf", GlCons{0}}, {"f", GlFun{1}}, {"E", GlExn{}}});

// convtype run on the globals above; the state must come out unchanged.
TypeP conv(const A::TypeP& t) {
  auto run = runTc({}, globals, [&](TcM& m) {
    // Takes one name beforehand so that the counter expected below is 1: both a conversion that
    // takes names and one that resets the counter would be noticed.
    tcFreshName(m);
    return convtype(m, t);
  });
  EXPECT_EQ(run.state.counter, 1);
  EXPECT_EQ(run.state.subst.size(), 0u);
  EXPECT_EQ(run.state.globalEnv, globals);
  EXPECT_EQ(run.state.typeEnv.size(), 0u);
  return run.value();
}

TEST(Convtype, Forms) {
  // Sizes are carried over as written, 0 included, and a string without a size becomes the bare
  // base type. A vector holds its size as a first type argument, so 4 of bool becomes Tvector over
  // size 4 and bool. The empty tuple becomes the null type, and a written list becomes the data
  // type "list".
  struct Case {
    A::TypeP written;
    TypeP internal;
  } cases[] = {
      {A::boolT(), base(TagKind::Tbool)},
      {A::charT(), base(TagKind::Tchar)},
      {st(A::IntT{8}), sized(TagKind::Tint, 8)},
      {st(A::WordT{16}), sized(TagKind::Tword, 16)},
      {st(A::NatT{0}), sized(TagKind::Tnat, 0)},
      {st(A::FloatT{32}), sized(TagKind::Tfloat, 32)},
      {st(A::StringT{std::nullopt}), base(TagKind::Tstring)},
      {st(A::StringT{5}), sized(TagKind::Tstring, 5)},
      {st(A::VectorT{4, A::boolT()}), mkTcon(TagKind::Tvector, {sz(4), base(TagKind::Tbool)})},
      {st(A::TupleT{{}}), nullT()},
      {st(A::TupleT{{A::charT(), st(A::VarT{"a"})}}), tuple({base(TagKind::Tchar), var("a")})},
      {st(A::ListT{st(A::VarT{"a"})}), data("list", {var("a")})},
      {st(A::FunT{st(A::VarT{"a"}), st(A::FunT{st(A::VarT{"b"}), st(A::VarT{"a"})})}),
       arrow(var("a"), arrow(var("b"), var("a")))},
      // Declared unions take any number of arguments.
      {con("Tree"), data("Tree")},
      {con("Tree", {st(A::IntT{2}), A::boolT()}), data("Tree", {sized(TagKind::Tint, 2), base(TagKind::Tbool)})},
  };
  for (const Case& c : cases) EXPECT_EQ(conv(c.written), c.internal) << tyText(c.internal);
}

TEST(Convtype, SizedBuilders) {
  // Spells out the built form, a tag over one size type; the lines below compare with the sized
  // helper instead.
  EXPECT_EQ(sizedIntType(8), mkTcon(TagKind::Tint, {mkTcon(mkTsize(8))}));
  EXPECT_EQ(sizedWordType(3), sized(TagKind::Tword, 3));
  EXPECT_EQ(sizedNatType(3), sized(TagKind::Tnat, 3));
  EXPECT_EQ(sizedFloatType(3), sized(TagKind::Tfloat, 3));
  EXPECT_EQ(sizedStringType(3), sized(TagKind::Tstring, 3));
}

TEST(Convtype, NamedTypeMustBeAUnion) {
  // A constructor, a function, an exception and an unknown name are all refused. The message shows
  // the written type, then a tab and the quoted name. Only the quoted name is escaped, as the
  // No"pe case below shows.
  for (const char* name : {"Leaf", "f", "E", "Unknown"})
    EXPECT_EQ(fatalText([&] { conv(con(name, {A::boolT()})); }),
              "expected constructed type for " + std::string(name) + " bool\tid = \"" + name + "\"")
        << name;
  // The arguments are converted first: the inner stop wins.
  EXPECT_EQ(fatalText([] { conv(con("Tree", {con("No\"pe")})); }),
            "expected constructed type for No\"pe \tid = \"No\\\"pe\"");
  // Nope is no union either, but its macro-sized vector argument is converted first and gives the
  // panic. Only the start of the message is compared: rfind at position 0 tests for a prefix.
  EXPECT_EQ(fatalText([] {
              conv(con("Nope", {st(A::MacroVectorT{A::mkExp(A::IntE{2}), A::boolT()})}));
            }).rfind("PANIC: convtype: ", 0),
            0u);
}

TEST(Coerce, TagMatrix) {
  // Rows: inferred tag; the letters say which targets are allowed, in the
  // order bool char float int nat word string time space vector tuple data.
  const TagKind targets[] = {TagKind::Tbool,  TagKind::Tchar,   TagKind::Tfloat,  TagKind::Tint,
                             TagKind::Tnat,   TagKind::Tword,   TagKind::Tstring, TagKind::Ttime,
                             TagKind::Tspace, TagKind::Tvector, TagKind::Ttuple,  TagKind::Tdata};
  // Builds a type of the given tag. Size 1 gives int 8, data T or a tuple of one bool; size 2
  // gives int 16, data U or two bools. Time, space, bool and char ignore the size, so for them
  // source and target are the same type.
  auto typeOf = [](TagKind k, int64_t size) {
    switch (k) {
      case TagKind::Tvector:
        return vec(size, base(TagKind::Tint));
      case TagKind::Tdata:
        return data(size == 1 ? "T" : "U");
      case TagKind::Ttuple:
        return tuple(std::vector<TypeP>(size, base(TagKind::Tbool)));
      case TagKind::Ttime:
      case TagKind::Tspace:
      case TagKind::Tbool:
      case TagKind::Tchar:
        return base(k);
      default:
        return sized(k, size * 8);
    }
  };
  // Letter i of a row belongs to targets[i], so both must keep the same order and length. The
  // Tdata row, for example, has x at positions 3 and 6: data goes to int and to string, but not to
  // another data type.
  struct Row {
    TagKind from;
    std::string allowed;
  } rows[] = {
      {TagKind::Tbool, "x..xxxx....."},   {TagKind::Tchar, ".x.xxxx....."},  {TagKind::Tfloat, "..xxxxx....."},
      {TagKind::Tint, "xxxxxxx....."},    {TagKind::Tnat, "xxxxxxx....."},   {TagKind::Tword, "xxxxxxx....."},
      {TagKind::Tstring, "......x....."}, {TagKind::Ttime, "......xx...."},  {TagKind::Tspace, "......x.x..."},
      {TagKind::Tvector, "......x....."}, {TagKind::Ttuple, "......x....."}, {TagKind::Tdata, "...x..x....."},
  };
  for (const Row& r : rows) {
    for (size_t i = 0; i < std::size(targets); ++i) {
      // Sizes 1 and 2 differ, so only the table, a string target or a base type
      // without arguments coerced to itself allows these.
      TypeP from = typeOf(r.from, 1), to = typeOf(targets[i], 2);
      // An allowed coercion must return the target type. A refused one stops before the inner
      // comparison happens, and then only the text in got counts.
      std::string got = fatalText([&] { EXPECT_EQ(coerceType(from, to), to); });
      EXPECT_EQ(got == "no error", r.allowed[i] == 'x') << tyText(from) << " to " << tyText(to) << ": " << got;
    }
  }
}

TEST(Coerce, IdenticalTypesAndTheOtherForms) {
  // Equal types are not enough by themselves: a variable or a function type is refused even
  // against itself, while data T over a is accepted against the same type. A string target accepts
  // even variables and functions, whatever its size.
  struct Case {
    TypeP from, to;
    bool allowed;
  } cases[] = {
      {vec(3, base(TagKind::Tint)), vec(3, base(TagKind::Tint)), true},
      {vec(3, base(TagKind::Tint)), vec(4, base(TagKind::Tint)), false},
      {data("T", {var("a")}), data("T", {var("a")}), true},
      {data("T", {var("a")}), data("T", {var("b")}), false},
      {data("T"), data("U"), false},
      {tuple({base(TagKind::Tbool)}), tuple({base(TagKind::Tbool)}), true},
      {base(TagKind::Ttime), base(TagKind::Ttime), true},
      {sz(2), sz(2), true},
      {sz(2), sz(3), false},
      {var("a"), var("a"), false},
      {var("a"), base(TagKind::Tint), false},
      {base(TagKind::Tint), var("a"), false},
      {arrow(var("a"), var("a")), arrow(var("a"), var("a")), false},
      {base(TagKind::Tint), arrow(var("a"), var("a")), false},
      {var("a"), sized(TagKind::Tstring, 9), true},
      {arrow(var("a"), var("a")), base(TagKind::Tstring), true},
  };
  for (const Case& c : cases) {
    std::string got = fatalText([&] { coerceType(c.from, c.to); });
    EXPECT_EQ(got == "no error", c.allowed) << tyText(c.from) << " to " << tyText(c.to) << ": " << got;
  }
  // The message names the source type first. The reverse direction, int to string, is allowed by
  // the table above.
  EXPECT_EQ(fatalText([] { coerceType(base(TagKind::Tstring), sized(TagKind::Tint, 8)); }),
            "can't coerce type string to " + tyText(sized(TagKind::Tint, 8)));
}

}  // namespace

}  // namespace source_types_test
