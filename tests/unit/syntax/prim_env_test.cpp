/*
 * Checks the tables of built-in names: how many entries they hold, which come first and last, and
 * what the names resolve to once a table is loaded into an environment. primEnvB pairs names with
 * types and primEnvA pairs names with global kinds; a flag on both swaps int for float in the
 * types of functions that take an index. The tables are ordered lists that can hold a name twice,
 * and envFromList lets the later entry win, so moving an entry can change what a name means.
 */
#include "syntax/prim_env.h"

#include <gtest/gtest.h>

#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace prim_env_test {

using namespace orvo;
using namespace TypeDefs;
using Typing::GlobalKind;

namespace {

// Turns a lookup into text so that the expectation tables can hold plain strings. A missing name
// gives "unbound" instead of failing, which is what the "nth" row relies on.
std::string typeIn(const Typing::TEnv& env, const std::string& name) {
  auto s = envLookup(env, name);
  return s ? tyText(s->type) : "unbound";
}

// Names with their type texts, for comparing whole tables.
std::vector<std::pair<std::string, std::string>> texts(const TypeEntries& es) {
  // A list keeps order and repeated names, which a TEnv would drop, so a comparison of two such
  // lists also catches a moved or doubled entry.
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, s] : es) out.emplace_back(name, tyText(s.type));
  return out;
}

// The sizes count entries, not distinct names: "+.n" alone occurs with two different types in
// primEnvB(false).
TEST(PrimEnv, CountsAndFirstEntries) {
  EXPECT_EQ(primEnvB(false).size(), 130u);
  EXPECT_EQ(primEnvB(true).size(), 129u);
  EXPECT_EQ(primEnvB(false).front().first, "update");
  EXPECT_EQ(primEnvB(false).back().first, "EndOfFile");
  EXPECT_EQ(primEnvA(false).size(), 125u);
  EXPECT_EQ(primEnvA(true).size(), 124u);
  EXPECT_EQ(primEnvA(false).front().first, "[]");
  EXPECT_EQ(primEnvA(true).back().first, "EndOfFile");
  EXPECT_EQ(primOverloadedOps().size(), 16u);
  EXPECT_EQ(primIntOps().size(), 9u);
  EXPECT_EQ(primWordOps().size(), 24u);
  EXPECT_EQ(primFloatOps().size(), 8u);
  EXPECT_EQ(primAuxFcts().size(), 9u);
  EXPECT_EQ(primIntOps().front().first, "+.i");
  EXPECT_EQ(primWordOps().back().first, "max.n");
  EXPECT_EQ(primFloatOps().back().first, "atan2");
  EXPECT_EQ(primOverloadedOps().back().first, "**");
  // A later test takes begin() and end() from two separate calls to primEnvB, which is a valid
  // range only while both calls return the same object.
  EXPECT_EQ(&primEnvB(true), &primEnvB(true));  // built once
}

TEST(PrimEnv, SymbolNames) {
  EXPECT_EQ(primSymNames({0, 1, 2}), (std::vector<TName>{mkSymName(0), mkSymName(1), mkSymName(2)}));
  EXPECT_TRUE(primSymNames({}).empty());
  EXPECT_EQ(primTyVarOf(5), mkTvar(mkSymName(5)));
}

TEST(PrimEnv, TypeEnvironmentLaterEntryWins) {
  Typing::TEnv ints = envFromList(primEnvB(false)), floats = envFromList(primEnvB(true));
  struct Case {
    const char* name;
    const char* withInt;
    const char* withFloat;
  };
  // Only positions that hold an index or length follow the flag, and not uniformly. With float,
  // "vecdef" keeps its int size and changes just the index argument, while "vecmake" changes both.
  // "vecmap" has t5 as the size on both sides, so it keeps the length. "nth" is unbound here
  // because it belongs to primAuxFcts.
  const Case cases[] = {
      {"+.n", "word->word->word", "word->word->word"},
      {"max.n", "word->word->word", "word->word->word"},
      {"#-.n", "nat->nat->nat", "nat->nat->nat"},
      {"bittest", "word->word->bool", "word->word->word"},
      {"==.n", "nat->nat->bool", "nat->nat->bool"},
      {"length", "t0->int", "t0->float"},
      {"vecdef", "int->(int->t0)->vector t5 of t0", "int->(float->t0)->vector t5 of t0"},
      {"@", "t0->int->t1", "t0->float->t1"},
      {"update", "vector t5 of t0->int->t0->vector t5 of t0", "vector t5 of t0->float->t0->vector t5 of t0"},
      {"vecmake", "int->(int->t0->t1)->t0->vector t5 of t1", "float->(float->t0->t1)->t0->vector t5 of t1"},
      {"vecfoldr", "vector t5 of t0->t1->(t0->t1->t1)->t1", "vector t5 of t0->t1->(t0->t1->t1)->t1"},
      {"vecmap", "vector t5 of t0->(t0->t1)->vector t5 of t1", "vector t5 of t0->(t0->t1)->vector t5 of t1"},
      {":", "t0->[t0]->[t0]", "t0->[t0]->[t0]"},
      {"#:", "([t0],t0,[t0])", "([t0],t0,[t0])"},
      {"#[]", "([t0])", "([t0])"},
      {"[]", "t0", "t0"},
      {"Timeout", "()", "()"},
      {"sqrt", "float->float", "float->float"},
      {"++.s", "string->string->string", "string->string->string"},
      {"nth", "unbound", "unbound"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeIn(ints, c.name), c.withInt) << c.name;
    EXPECT_EQ(typeIn(floats, c.name), c.withFloat) << c.name;
  }
  // The quantified variables are a list stored with the entry, not those that occur in its type:
  // "==.n" reads nat->nat->bool and still carries six.
  EXPECT_EQ(envLookup(ints, "++.l")->vars.size(), 8u);
  EXPECT_EQ(envLookup(ints, "+")->vars, primSymNames({0, 1, 2, 3}));
  EXPECT_EQ(envLookup(ints, "==.n")->vars.size(), 6u);
  EXPECT_EQ(envLookup(ints, "not")->vars.size(), 2u);
  // Searched from the head, a table finds the earlier entry.
  auto first = std::find_if(primEnvB(false).begin(), primEnvB(false).end(), [](auto& e) { return e.first == "+.n"; });
  // The environment built from this same table gives word->word->word for "+.n", so the nat entry
  // found here is the one that gets shadowed.
  EXPECT_EQ(tyText(first->second.type), "nat->nat->nat");
}

TEST(PrimEnv, GlobalEnvironment) {
  // The flag changes types but not the kinds of the names below. The number in a kind equals the
  // argument count, as in 2 for "vecdef", whose type is int->(int->t0)->vector t5 of t0.
  for (bool floatIndex : {false, true}) {
    Typing::GlobalEnv g = envFromList(primEnvA(floatIndex));
    EXPECT_EQ(envLookup(g, "[]"), GlobalKind(Typing::GlCons{0}));
    EXPECT_EQ(envLookup(g, ":"), GlobalKind(Typing::GlFun{2}));
    EXPECT_EQ(envLookup(g, "sqrt"), GlobalKind(Typing::GlFun{1}));
    EXPECT_EQ(envLookup(g, "length"), GlobalKind(Typing::GlFun{1}));
    EXPECT_EQ(envLookup(g, "vecdef"), GlobalKind(Typing::GlFun{2}));
    EXPECT_EQ(envLookup(g, "bittest"), GlobalKind(Typing::GlFun{2}));
    EXPECT_EQ(envLookup(g, "Timeout"), GlobalKind(Typing::GlExn{}));
    // These three names have a type in primEnvB but no global kind, so a lookup here must cope
    // with an empty result.
    EXPECT_EQ(envLookup(g, "update"), std::nullopt);
    EXPECT_EQ(envLookup(g, "#:"), std::nullopt);
    EXPECT_EQ(envLookup(g, "#[]"), std::nullopt);
  }
  // The raw table lists ":" as a constructor of two arguments, yet the lookup above returns
  // GlFun{2}. A later entry for ":" replaces this one when the environment is built.
  EXPECT_EQ(primEnvA(false)[1], (std::pair<std::string, GlobalKind>{":", Typing::GlCons{2}}));
}

TEST(PrimEnv, AuxiliaryFunctions) {
  // This table takes no index flag, so its index and length types stay int. Order is part of the
  // comparison.
  EXPECT_EQ(texts(primAuxFcts()), (std::vector<std::pair<std::string, std::string>>{
                                      {"nth", "t0->int->t1"},
                                      {"len", "t0->int"},
                                      {"lengthAcc", "int->t0->int"},
                                      {"mkVector", "int->vector t5 of t0"},
                                      {"vecdef_HACK", "int->(int->t0)->vector t5 of t0"},
                                      {"vecdefn", "int->vector t5 of t0->(int->t0)->vector t5 of t0"},
                                      {"vecmaken", "int->vector t5 of t1->(int->t0->t1)->t0->vector t5 of t1"},
                                      {"vecmapn", "int->vector t5 of t0->vector t5 of t1->(t0->t1)->vector t5 of t1"},
                                      {"vecfoldrn", "int->vector t5 of t0->t1->(t0->t1->t1)->t1"},
                                  }));
  // Seven variables are quantified even where fewer occur: "len" mentions only t0.
  for (const auto& [name, s] : primAuxFcts()) EXPECT_EQ(s.vars.size(), 7u) << name;
}

}  // namespace

}  // namespace prim_env_test
