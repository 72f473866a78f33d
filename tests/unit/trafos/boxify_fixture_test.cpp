// Boxing of programs through the passes before it: the front end, the
// checker, the renaming, the let-normal form, the scan and the set-up.
#include <gtest/gtest.h>

#include "printer/show_annot.h"
#include "syntax/type_text.h"
#include "program_pipeline.h"
#include "boxing/box_forms.h"
#include "boxing/boxify.h"

namespace boxify_fixture_test {

using namespace AbsSyn;

namespace {

struct BoxedProgram {
  AModule program;
  Trafos::LiftRequests requests;
  std::string text;
};

BoxedProgram boxed(const std::string& name) {
  trafostest::FakeGenerator gen;
  auto [env, program] = trafostest::setUp(trafostest::scanned(std::string(ORVO_FIXTURES) + name), {false, true}, gen);
  auto [out, requests] = Trafos::boxify(env, std::nullopt, program);
  return {out, requests, ShowAnnot::ashow(out) + "\n" + Trafos::requestsText(requests)};
}

TEST(BoxifyFixture, BoxesAndFunctions) {
  BoxedProgram r = boxed("/trafos/boxify.orvo");
  std::vector<std::string> names;
  for (const DeclP& d : r.program.decls) {
    EXPECT_FALSE(is<MFunD>(d)) << r.text;
    if (const auto* b = as<BoxD>(d)) {
      names.push_back(b->name);
      const Matches& rules = std::visit([](const auto& body) -> const Matches& { return body.rules; }, *b->body);
      ASSERT_EQ(rules.size(), 1u) << r.text;
      EXPECT_TRUE(is<UndefE>(rules[0].first));
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"pass", "add"}));
  // Both boxes call step at their result bundle; the sum is wrapped.
  ASSERT_EQ(r.requests.size(), 2u) << r.text;
  for (const auto& [f, t] : r.requests) EXPECT_EQ(f + " " + TypeDefs::tyText(t), "step (?bundle1int (int {size 32}))");
  EXPECT_EQ(r.text, boxed("/trafos/boxify.orvo").text);
}

TEST(BoxifyFixture, TheReductionFixtureBoxesWithoutAStop) {
  BoxedProgram r = boxed("/trafos/red_dt.orvo");
  EXPECT_TRUE(r.requests.empty()) << r.text;
  EXPECT_EQ(r.text, boxed("/trafos/red_dt.orvo").text);
}

}  // namespace

}  // namespace boxify_fixture_test
