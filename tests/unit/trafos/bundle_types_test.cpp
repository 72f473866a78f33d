// The generated-type tests and the final type environment: boxes typed from
// input bundle to output bundle, with an entry for each box's argument.
#include "trafo_state/bundle_types.h"

#include <gtest/gtest.h>

#include "../printer/type_terms.h"
#include "fatal_text.h"
#include "printer/type_texts.h"
#include "tree_builder.h"

namespace bundle_types_test {

using namespace typeterms;
using TraMonad::bundleTyOver;
using TraMonad::fixTEnv_after_trafos_but_before_printing;
using Typing::TEnv;
using Typing::TypeScheme;

namespace {

const TypeP I = intTy(), B = boolTy(), N = natTy();

// The function f is in the module even when there are no boxes, so a test can see whether a
// declaration other than a box keeps its entry.
AbsSyn::AModule boxes(std::vector<std::string> names) {
  AbsSyn::AModule p{"m", {}};
  for (const std::string& n : names) p.decls.push_back(orvotest::tree::box(n, orvotest::tree::unfair({})));
  p.decls.push_back(orvotest::tree::fun("f", {}, orvotest::tree::num(1)));
  return p;
}

// Each insert returns a new environment, hence the assignment in the loop. The schemes bind no
// variables.
TEnv envOf(std::vector<std::pair<std::string, TypeP>> entries) {
  TEnv env;
  for (auto& [k, t] : entries) env = env.insert(k, TypeScheme{{}, t});
  return env;
}

// A key without an entry gives the marker type {absent}, so a missing entry shows up as a failed
// comparison with a readable text instead of a null access.
TypeP typeIn(const TEnv& env, const std::string& key) {
  const TypeScheme* s = env.find(key);
  return s ? s->type : TypeP(data("{absent}"));
}

}  // namespace

TEST(BundleTypes, GeneratedNameTests) {
  struct Case {
    TypeP t;
    bool bundle, wire;
  };
  // A digit has to follow the prefix: ?bundle0 counts as a bundle, ?bundle and ?bundlex1 do not.
  // Only the outermost constructor is looked at, so a function whose result is a bundle is not one
  // itself.
  for (const Case& c : std::vector<Case>{
           {data("?bundle2intbool", {I, B}), true, false},
           {data("?bundle0"), true, false},
           {data("?bundle"), false, false},
           {data("?bundlex1"), false, false},
           {data("?wire1int", {I}), false, true},
           {data("?wire"), false, false},
           {data("?wireA"), false, false},
           {var("a"), false, false},
           {arrow(I, data("?bundle1int")), false, false},
           {tuple({I, B}), false, false},
           {I, false, false},
       }) {
    EXPECT_EQ(TraMonad::isBundleTy(c.t), c.bundle) << tyText(c.t);
    EXPECT_EQ(TraMonad::isWireTy(c.t), c.wire) << tyText(c.t);
  }
}

TEST(BundleTypes, TupleTyInfo) {
  using Info = std::optional<std::vector<TypeP>>;
  struct Case {
    TypeP t;
    Info info;
  };
  // A tuple of one tuple is looked through: ((int,bool)) gives int and bool, also when the inner
  // one has a generated ?tuple name. A tuple of one int gives just int, as there is no inner tuple
  // to open. The name tuple2 without its question mark is no tuple.
  for (const Case& c : std::vector<Case>{
           {tuple({I, B}), std::vector{I, B}},
           {data("?tuple2intbool", {I, B}), std::vector{I, B}},
           {tuple({tuple({I, B})}), std::vector{I, B}},
           {tuple({data("?tuple2intnat", {I, N})}), std::vector{I, N}},
           {tuple({I}), std::vector{I}},
           {data("?bundle2intbool", {I, B}), std::nullopt},
           {data("tuple2"), std::nullopt},
           {I, std::nullopt},
       })
    EXPECT_EQ(TraMonad::tupleTyInfo(c.t), c.info) << tyText(c.t);
}

TEST(BundleTypes, BoxesTypedFromBundleToBundle) {
  TypeP pair = data("?tuple2intbool", {I, B});
  struct Case {
    const char* what;
    TypeP boxTy;
    TypeP expected;
  };
  for (const Case& c : std::vector<Case>{
           {"a generated pair to a single type", arrow(pair, I), arrow(bundleTyOver({I, B}), bundleTyOver({I}))},
           {"a tuple domain reduced first", arrow(tuple({I, B}), tuple({N, I})),
            arrow(bundleTyOver({I, B}), bundleTyOver({N, I}))},
           {"a one-element tuple of a pair unwrapped", arrow(tuple({tuple({I, B})}), B),
            arrow(bundleTyOver({I, B}), bundleTyOver({B}))},
           {"sizes stripped", arrow(tuple({sized(TagKind::Tint, 8)}), sized(TagKind::Tint, 16)),
            arrow(bundleTyOver({I}), bundleTyOver({I}))},
       }) {
    // f gets a pair as its domain, just as a box may, so its unchanged type shows that the kind of
    // declaration decides and not the form of the type.
    TEnv env = fixTEnv_after_trafos_but_before_printing(boxes({"b"}), envOf({{"b", c.boxTy}, {"f", arrow(pair, I)}}));
    EXPECT_EQ(typeIn(env, "b"), c.expected) << c.what;
    EXPECT_EQ(typeIn(env, "?_b_arg_00"), asTarrow(c.expected)->domain) << c.what;
    EXPECT_EQ(typeIn(env, "f"), arrow(pair, I)) << "a function keeps its type: " << c.what;
    // The three entries are b, f and the added ?_b_arg_00, so nothing else has come in and nothing
    // is lost.
    EXPECT_EQ(env.size(), 3u) << c.what;
  }
}

TEST(BundleTypes, EntriesKeptAndUnchanged) {
  TEnv plain = envOf({{"f", arrow(tuple({I, B}), I)}});
  EXPECT_TRUE(fixTEnv_after_trafos_but_before_printing(boxes({}), plain).sameAs(plain));
  // The entry's nat differs from the bundle of int and bool that this box's domain gives, so
  // finding nat afterwards shows that an argument entry already present is not overwritten.
  TEnv own = envOf({{"b", arrow(tuple({I, B}), I)}, {"?_b_arg_00", N}});
  EXPECT_EQ(typeIn(fixTEnv_after_trafos_but_before_printing(boxes({"b"}), own), "?_b_arg_00"), N);
}

TEST(BundleTypes, Stops) {
  const std::string p = "PANIC: fixTEnv_after_trafos_but_before_printing: ";
  auto stop = [](std::vector<std::pair<std::string, TypeP>> entries) {
    return orvotest::fatalText([&] { fixTEnv_after_trafos_but_before_printing(boxes({"b"}), envOf(entries)); });
  };
  // A single argument needs its tuple too: int -> bool stops here, while the table above accepts a
  // one-element tuple of int.
  EXPECT_EQ(stop({{"b", arrow(I, B)}}),
            p + "domain of type of box 'b' not a tuple: " + TrafosAux::showTy(arrow(I, B)));
  EXPECT_EQ(stop({{"b", I}}), p + "no/illegal type of box 'b' :: int");
  // A box without an entry stops with the same message as one whose type is no function, with a
  // placeholder where the type would be.
  EXPECT_EQ(stop({}), p + "no/illegal type of box 'b' :: {- no type -}");
}

}  // namespace bundle_types_test
