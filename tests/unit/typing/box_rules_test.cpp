/*
 * Checks the typing of box rules and exception handlers. Box rules pair their patterns with the
 * box's input types and must agree on one result type; handlers type their pattern by the
 * exception they name and must agree likewise. Both run in a checker whose type environment and
 * table of globals are set up here, and helpers reduce each run to the resulting type's text or
 * the error message.
 */
#include "typing/box_rules.h"

#include <gtest/gtest.h>

#include "checking.h"
#include "tree_builder.h"

namespace box_rules_test {

using namespace tcterms;
namespace tr = orvotest::tree;
using AbsSyn::ExpP;
using AbsSyn::Handler;
using Typing::BoxRule;

namespace {

const TypeP boolT = base(TagKind::Tbool), charT = base(TagKind::Tchar);
// Types and kinds are kept apart: env gives the type an exception carries, globals says whether a
// name is an exception. f has a type here but is a function there, so a handler naming it fails on
// its kind.
const TEnv env = TEnv()
                     .insert("yes", scheme(boolT))
                     .insert("letter", scheme(charT))
                     .insert("Oops", scheme(charT))
                     .insert("Div", scheme(boolT))
                     .insert("f", scheme(boolT));
const GlobalEnv globals = GlobalEnv().insert("Oops", GlExn{}).insert("Div", GlExn{}).insert("f", GlFun{0});

class BoxRules : public TcTest {};

// Returns the type's text on success and the error message otherwise. typed, if given, receives
// the annotated rules and is left untouched when checking fails.
std::string rulesType(const std::vector<BoxRule>& rules, std::vector<TypeP> inputs,
                      std::vector<BoxRule>* typed = nullptr) {
  std::string type;
  std::string r = outcome(env, globals, [&](TcM& m) {
    auto [t, rs] = t_box_rules(m, rules, inputs);
    type = tyText(t);
    if (typed) *typed = rs;
  });
  return r == "ok" ? type : r;
}

TEST_F(BoxRules, Table) {
  ExpP x = tr::id("x"), y = tr::id("y");
  struct Case {
    const char* what;
    std::vector<BoxRule> rules;
    std::string result;
  } cases[] = {
      {"one rule", {{{x}, x}}, "bool"},
      {"rules agree", {{{x}, tr::id("yes")}, {{y}, y}}, "bool"},
      {"results differ, reported at the first result",
       {{{x}, tr::id("yes", tr::at(3, 9))}, {{y}, tr::id("letter")}},
       "tc (roundabout 3:9 mismatching constructor names or arg-list lengths): can't unify: bool with char"},
      {"pattern against its input",
       {{{tr::num(1)}, tr::id("yes")}},
       "tc (roundabout ?:? mismatching constructor names or arg-list lengths): can't unify: bool with int"},
      {"a rule's variables are not the next's", {{{x}, x}, {{y}, x}}, "tc (roundabout ?:?): unknown identifier: x"},
      {"no rules", {}, "expected tuple pattern to match tuple type declaration in box definition"},
  };
  for (const Case& c : cases) {
    // Set before each row, so that the 3:9 of the row with differing results does not show up in
    // the rows after it.
    tcLocated("?:?");
    EXPECT_EQ(rulesType(c.rules, {boolT}), c.result) << c.what;
  }
}

TEST_F(BoxRules, PatternsPairedWithInputs) {
  std::vector<BoxRule> typed;
  ExpP x = tr::id("x"), y = tr::id("y"), z = tr::id("z");
  // Patterns and inputs are paired up to the shorter of the two. In the first rule x gets bool, y
  // gets char and z is dropped; in the second the char input goes unused. The results y and letter
  // are both char.
  EXPECT_EQ(rulesType({{{x, y, z}, y}, {{x}, tr::id("letter")}}, {boolT, charT}, &typed), "char");
  ASSERT_EQ(typed.size(), 2u);
  ASSERT_EQ(typed[0].first.size(), 2u);
  EXPECT_EQ(recordedText(typed[0].first[0]), "bool");
  EXPECT_EQ(recordedText(typed[0].first[1]), "char");
  EXPECT_EQ(typed[1].first.size(), 1u);
  EXPECT_EQ(recordedText(typed[1].second), "char");
}

// The result type has the current and then the saved substitution applied;
// the annotations only the saved one.
TEST_F(BoxRules, SubstitutionsOfTheResults) {
  std::string type, first, second;
  TEnv open = env.insert("u", scheme(fresh(50))).insert("w", scheme(fresh(52)));
  outcome(open, globals, [&](TcM& m) {
    // This saved substitution has to be in place before the rules are checked, as it is applied to
    // their results.
    tcSetField3(m, TSubst().insert(mkSymName(52), charT));
    auto [t, rs] = t_box_rules(m, {{{tr::id("x")}, tr::id("u")}, {{tr::id("x")}, tr::id("w")}}, {boolT});
    type = tyText(t);
    first = recordedText(rs[0].second);
    second = recordedText(rs[1].second);
  });
  // The rules' results t50 and t52 must agree, so the current substitution leads t50 to t52 and
  // the saved one then takes t52 to char. Taking t50 through the saved one first would stop at
  // t52. The first annotation stays t50 because the saved substitution has no entry for it.
  EXPECT_EQ(type, "char");
  EXPECT_EQ(first, "t50");
  EXPECT_EQ(second, "char");
}

// "absent" is returned when checking succeeds without yielding a type, which keeps that case apart
// from an error message.
std::string handlersType(const std::vector<Handler>& hs, TcState* state = nullptr) {
  std::string type = "absent";
  std::string r = outcome(
      env, globals,
      [&](TcM& m) {
        if (std::optional<TypeP> t = t_handlers(m, hs).first) type = tyText(*t);
      },
      state);
  return r == "ok" ? type : r;
}

TEST_F(BoxRules, Handlers) {
  // Used as both pattern and result, so the resulting type is the one the exception carries.
  ExpP c = tr::id("c");
  struct Case {
    const char* what;
    std::vector<Handler> handlers;
    std::string result;
  } cases[] = {
      {"pattern bound at the exception's type", {{"Oops", c, c}}, "char"},
      {"handlers agree", {{"Oops", c, tr::id("yes")}, {"Div", c, c}}, "bool"},
      {"handlers differ",
       {{"Oops", c, c}, {"Div", c, c}},
       "tc (roundabout ?:? mismatching constructor names or arg-list lengths): can't unify: char with bool"},
      {"a function", {{"f", c, c}}, "tried to use non-exception as exception: \"f\""},
      {"unbound", {{"Nope", c, c}}, "tried to use non-exception as exception: \"Nope\""},
  };
  for (const Case& k : cases) {
    tcLocated("?:?");
    EXPECT_EQ(handlersType(k.handlers), k.result) << k.what;
  }
  TcState state;
  EXPECT_EQ(handlersType({}, &state), "absent");
  // An empty handler list must leave the state alone: no type variable is drawn and nothing is
  // unified.
  EXPECT_EQ(state.counter, 0);
  EXPECT_EQ(state.subst.size(), 0u);
}

TEST_F(BoxRules, ExceptionWithoutAType) {
  // Bare is an exception in globals but has no type in env, so it passes the kind check and fails
  // at the type lookup, with another message than a name that is no exception.
  std::string r = outcome(env, globals.insert("Bare", GlExn{}), [&](TcM& m) {
    t_handlers(m, {{"Bare", tr::id("c"), tr::id("c")}});
  });
  EXPECT_EQ(r, "tc (roundabout ): unknown identifier: Bare");
}

}  // namespace

}  // namespace box_rules_test
