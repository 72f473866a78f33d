// The set-up of the transformation state on a program through the front
// end, the type checker, the renaming, the let-normal form and the first
// scan: the new program and environment are golden, and the options show
// in the lifted functions and the builtin generator's calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_generator.h"
#include "golden.h"
#include "normal_form/scan.h"
#include "printer/show_annot.h"
#include "printer/tenv_text.h"
#include "program_pipeline.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "trafo_state/init_trafos.h"

namespace init_fixture_test {

using namespace AbsSyn;
using Typing::TEnv;

namespace {

std::vector<std::string> namesIn(const TEnv& env, const std::string& key) {
  std::vector<std::string> out;
  if (const Typing::TypeScheme* s = env.find(key))
    for (const TypeDefs::TName& n : s->vars) out.push_back(std::get<TypeDefs::Id>(n).name);
  return out;
}

std::vector<std::string> unionNames(const AModule& p) {
  std::vector<std::string> out;
  for (const DeclP& d : p.decls)
    if (const auto* u = as<UnionD>(d)) out.push_back(u->name);
  return out;
}

TEST(InitTrafosFixture, BoxFunctionUnionConstantAndExceptions) {
  trafostest::Scanned s = trafostest::scanned(ORVO_FIXTURES "/trafos/init.orvo");
  trafostest::FakeGenerator gen;
  auto [env, program] = trafostest::setUp(s, {}, gen);
  EXPECT_EQ(gen.calls, std::vector<std::string>{"?excns->int"}) << "the program uses no builtin";
  orvotest::expectGolden(ShowAnnot::ashow(program) + "\n\n" + TrafosAux::auxListCaf(env), "trafos/init.setup");

  std::vector<std::string> unions = unionNames(program);
  ASSERT_GE(unions.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(unions.begin(), unions.begin() + 4),
            (std::vector<std::string>{"?uunit", "?tuple0", "?bundle0", "?excns"}));
  EXPECT_EQ(nameofD(program.decls[4]), "raiseException");
  EXPECT_NE(std::find(unions.begin(), unions.end(), "Shape"), unions.end());
  EXPECT_EQ(env.find("Unused"), nullptr);
  EXPECT_EQ(namesIn(env, "LIFTED_FCTS"), std::vector<std::string>{"limit"});
  EXPECT_EQ(s.state.liftedFcts.size(), 3u) << "recorded once per rule";
  for (const char* key : {"GLOBALS", "BOXES", "CONSTANTS", "HASCONSTANTS"}) EXPECT_NE(env.find(key), nullptr) << key;
  EXPECT_EQ(namesIn(env, "BOXES"), std::vector<std::string>{"mix"});
  EXPECT_EQ(namesIn(env, "CONSTANTS"), std::vector<std::string>{"ORIGIN"});
  EXPECT_EQ(TypeDefs::asTcon(env.find("ORIGIN")->type)->tag.name, "?tuple2intint");

  trafostest::FakeGenerator quiet;
  auto [envOff, programOff] = trafostest::setUp(s, {false, false}, quiet);
  // Only the coercion of the raise's value is generated.
  EXPECT_EQ(quiet.calls, std::vector<std::string>{"?excns->int"});
  EXPECT_TRUE(namesIn(envOff, "LIFTED_FCTS").empty());
}

}  // namespace

}  // namespace init_fixture_test
