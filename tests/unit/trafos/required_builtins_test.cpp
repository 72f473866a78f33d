/*
 * Checks how the builtin uses recorded in a state become generated declarations: repeats at one
 * type are dropped, and auxiliary builtins come ahead of those that need them. stateOf fills the
 * state, required_builtin_fcts runs over it inside runTraMonad, and FakeGenerator both supplies
 * the dependencies and logs its calls. The tests can therefore compare names, types and order
 * without real generated code.
 */
#include "trafo_state/required_builtins.h"

#include <gtest/gtest.h>

#include "../typing/terms.h"
#include "fake_generator.h"
#include "state_fixture.h"

namespace required_builtins_test {

using namespace typeterms;
using namespace TraMonad;
using namespace trafostest;
using Texts = std::vector<std::string>;

namespace {

// The builtin uses generated, as "name@type".
Texts generatedUses(std::vector<BuiltinUse> recorded, std::map<std::string, Texts> deps) {
  FakeGenerator fake{std::move(deps), {}};
  AbsSyn::Decls ds = runTraMonad(stateOf({.builtins = recorded}), [&](TraM& m) {
                       return required_builtin_fcts(m, fake.generator());
                     }).first;
  Texts out;
  for (const AbsSyn::DeclP& d : ds) out.push_back(std::get<AbsSyn::IdE>(std::get<AbsSyn::ExprD>(d->v).exp->v).name);
  // Ties one declaration to each generator call, so a declaration that was dropped or made twice
  // shows up here even if the names look right.
  EXPECT_EQ(out.size(), fake.calls.size());
  return out;
}

TEST(RequiredBuiltins, Table) {
  TypeP i2i = arrow(intTy(), intTy()), n2n = arrow(natTy(), natTy());
  // Only direct needs are listed: g reaches aux2 through h, so the unfolding has to follow
  // dependencies of dependencies.
  std::map<std::string, Texts> deps{{"f", {"aux"}}, {"g", {"aux", "h"}}, {"h", {"aux2"}}};
  struct Case {
    std::string what;
    std::vector<BuiltinUse> recorded;  // oldest first
    Texts generated;
  };
  // The last row shows that work starts from the newest use: f, recorded after g, comes out first
  // with its aux. Then g follows, its own aux already present, so only aux2, h and g are added.
  for (const Case& c : std::vector<Case>{
           {"none", {}, {}},
           {"twice at one type, once at another",
            {{"f", i2i}, {"f", n2n}, {"f", i2i}},
            {"aux@int->int", "f@int->int", "aux@nat->nat", "f@nat->nat"}},
           {"an auxiliary one used first by the program", {{"aux", i2i}, {"f", i2i}}, {"aux@int->int", "f@int->int"}},
           {"an auxiliary one used later by the program", {{"f", i2i}, {"aux", i2i}}, {"aux@int->int", "f@int->int"}},
           {"a shared auxiliary one ahead of the first",
            {{"g", i2i}, {"f", i2i}},
            {"aux@int->int", "f@int->int", "aux2@int->int", "h@int->int", "g@int->int"}},
       })
    EXPECT_EQ(generatedUses(c.recorded, deps), c.generated) << c.what;
}

TEST(RequiredBuiltins, SchemesAndTraces) {
  FakeGenerator fake{{{"length", {"lengthAux"}}}, {}};
  TRAS s = stateOf({.builtins = {{"length", arrow(list(intTy()), intTy())}}});
  runTraMonad(s, [&](TraM& m) { return required_builtin_fcts(m, fake.generator()); });
  // The use type is the same for both, but the scheme handed over differs: length gets t0->int and
  // its auxiliary gets plain int.
  EXPECT_EQ(fake.calls, (Texts{"lengthAux@[int]->int scheme int", "length@[int]->int scheme t0->int"}));
  tcterms::expectTrace(
      [] {
        FakeGenerator traced{{{"length", {"lengthAux"}}}, {}};
        // With no recorded uses both headings are still written, each with an empty body, and no
        // generator lines follow.
        runTraMonad(initialTRAS(), [&](TraM& m) { return required_builtin_fcts(m, traced.generator()); });
        runTraMonad(stateOf({.builtins = {{"length", arrow(list(intTy()), intTy())}}}),
                    [&](TraM& m) { return required_builtin_fcts(m, traced.generator()); });
      },
      "..%+ required_builtin_fcts, before unfolding dependencies =\n\n"
      "..%+ required_builtin_fcts, after unfolding dependencies =\n\n"
      "..%+ required_builtin_fcts, before unfolding dependencies =\n"
      "length :: [int] ->int\n\n"
      "..%+ required_builtin_fcts, after unfolding dependencies =\n"
      "lengthAux :: [int] ->int\n"
      "length :: [int] ->int\n\n"
      "..%+ builtin fct 'lengthAux' :: [int] ->int\n    poly type: ([],int)\n"
      "..%+ builtin fct 'length' :: [int] ->int\n    poly type: ([Sym 0,Sym 1],t0->int)\n");
}

}  // namespace

}  // namespace required_builtins_test
