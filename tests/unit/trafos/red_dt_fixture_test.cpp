// Data-type reduction of a program through the passes before it: the front
// end, the checker, the renaming, the let-normal form, the scan and the
// set-up without the builtins' definitions.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "printer/show_annot.h"
#include "program_pipeline.h"
#include "syntax/annotations.h"
#include "syntax/traversal.h"
#include "translation/translate.h"

namespace red_dt_fixture_test {

using namespace AbsSyn;

namespace {

// The program as boxing hands it over, every declaration reduced, shown.
struct Reduced {
  AModule program, reduced;
  std::string text;
};

// The generator's marker declarations (untyped ExprDs) stand for builtins
// and are left out.
bool isMarker(const DeclP& d) {
  const auto* x = std::get_if<ExprD>(&d->v);
  return x && !getAType(x->exp);
}

Reduced reducedFixture(const std::string& path) {
  trafostest::FakeGenerator gen;
  auto [env, program] = trafostest::setUp(trafostest::scanned(path), {false, true}, gen);
  Decls out;
  for (const DeclP& d : program.decls)
    if (!isMarker(d)) out.push_back(Trafos::redDTDecl(env, d));
  AModule reduced{program.name, out};
  return {program, reduced, ShowAnnot::ashow(reduced)};
}

// Fresh names numbered again in the order they first appear.
std::string renumbered(const std::string& text) {
  static const std::regex fresh(R"(\?[A-Za-z]+_[0-9]+)");
  std::map<std::string, std::string> seen;
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), fresh), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    auto pos = seen.emplace(it->str(), "?n_" + std::to_string(seen.size() + 1)).first;
    out += pos->second;
    last = (*it)[0].second;
  }
  return out.append(last, text.cend());
}

void collectConstructors(const ExpP& e, std::set<std::string>& out) {
  if (const auto* c = as<ConstrE>(e)) out.insert(c->constr);
  forEachChild(e, [&](const ExpP& child) { collectConstructors(child, out); });
}

TEST(RedDTFixture, GeneratedConstructorsBelongToGeneratedUnions) {
  Reduced r = reducedFixture(ORVO_FIXTURES "/trafos/red_dt.orvo");
  std::set<std::string> declared, applied;
  for (const DeclP& d : r.program.decls)
    if (const auto* u = std::get_if<UnionD>(&d->v))
      for (const Constr& c : u->constrs) declared.insert(c.name);
  for (const DeclP& d : r.reduced.decls) forEachChild(d, [&](const ExpP& e) { collectConstructors(e, applied); });
  EXPECT_FALSE(applied.empty()) << r.text;
  for (const std::string& c : applied)
    if (c.starts_with("?")) {
      EXPECT_TRUE(declared.count(c)) << c << " in\n" << r.text;
    }
  EXPECT_EQ(renumbered(r.text), renumbered(reducedFixture(ORVO_FIXTURES "/trafos/red_dt.orvo").text));
}

}  // namespace

}  // namespace red_dt_fixture_test
