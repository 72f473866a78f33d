// Programs through the front end, the type checker, the renaming and the
// let-normal form: the renaming gives the program back, the let-normal
// program has only names in operand positions, and its text is golden.
#include <gtest/gtest.h>

#include <set>

#include "golden.h"
#include "normal_form/letnf.h"
#include "normal_form/rnm.h"
#include "printer/show_annot.h"
#include "program_pipeline.h"
#include "syntax/state.h"
#include "syntax/traversal.h"

namespace fixtures_test {

using namespace AbsSyn;

namespace {

// Outside patterns every operand is a name; every generated name is bound
// once.
class NormalForm {
 public:
  // Of a clause or a rule just the right-hand side is visited, since patterns may nest
  // constructors and literals freely. A box body is a variant, so the generic lambda picks the
  // matching instance of rules.
  void decl(const DeclP& d) {
    if (const auto* m = as<MFunD>(d)) {
      for (const auto& c : m->clauses) exp(c.second);
    } else if (const auto* f = as<FunD>(d)) {
      exp(f->body);
    } else if (const auto* b = as<BoxD>(d)) {
      std::visit([&](const auto& body) { rules(body); }, *b->body);
    } else {
      // Among declarations, the name of a FunD0 is the one recorded as a binding; the other kinds
      // reaching this branch just have their children visited.
      if (const auto* f = as<FunD0>(d)) bound(f->name);
      forEachChild(d, orvo::overloaded{[&](const ExpP& e) { exp(e); }, [&](const DeclP& x) { decl(x); }});
    }
  }

 private:
  template <class B>
  void rules(const B& body) {
    // The second rule list exists in some box bodies only, and the requires test drops that loop
    // for the others at compile time.
    for (const Match& r : body.rules) exp(r.second);
    if constexpr (requires { body.rules2; })
      for (const Match& r : body.rules2) exp(r.second);
  }

  // The set lives as long as the checker, so a generated name must be unique over all declarations
  // given to one NormalForm, not just within one function.
  void bound(const std::string& name) {
    if (name.starts_with("?")) {
      EXPECT_TRUE(names_.insert(name).second) << name << " bound twice";
    }
  }

  // With constantToo a constructor without arguments passes as well, which is allowed for
  // conditions and for the elements of an EVectorE.
  static void name(const ExpP& e, bool constantToo = false) {
    const auto* c = as<ConstrE>(e);
    EXPECT_TRUE(is<IdE>(e) || (constantToo && c && c->args.empty())) << ShowAnnot::ashow(e);
  }
  static void names(const Exps& es) {
    for (const ExpP& e : es) name(e);
  }

  // The checks look at the direct operands, then the walk goes on into the children. A case
  // returns early, because forEachChild would hand its patterns to exp and a pattern such as a
  // constructor over a literal would fail as an operand.
  void exp(const ExpP& e) {
    if (const auto* x = as<ApE>(e)) names(x->args);
    if (const auto* x = as<ApETC>(e)) names(x->args);
    if (const auto* x = as<ConstrE>(e)) names(x->args);
    if (const auto* x = as<TupleE>(e)) names(x->components);
    if (const auto* x = as<VectorE>(e)) names(x->elements);
    if (const auto* x = as<EListE>(e)) names(x->elements);
    if (const auto* x = as<CoerceE>(e)) name(x->exp);
    if (const auto* x = as<IfE>(e)) name(x->cond, true);
    if (const auto* x = as<EVectorE>(e))
      for (const ExpP& v : x->elements) name(v, true);
    if (const auto* c = as<CaseE>(e)) {
      name(c->scrutinee);
      for (const Match& r : c->rules) exp(r.second);
      return;
    }
    forEachChild(e, orvo::overloaded{[&](const ExpP& x) { exp(x); }, [&](const DeclP& d) { decl(d); }});
  }

  std::set<std::string> names_;
};

void letNormal(const std::string& path, const std::string& golden) {
  AModule typed = trafostest::typedProgram(path).program;
  EXPECT_EQ(Trafos::rnm(Trafos::Scope(), typed), typed);
  // The capture starts after the type checking and the renaming, so the text compared below comes
  // from letnf alone.
  testing::internal::CaptureStderr();
  auto [bindings, out] = Trafos::letnf(typed);
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(bindings.empty());
  // One deprecation line is expected for each ConstantD, so two constants give the line twice.
  // Comparing the whole text also rules out other warnings.
  size_t constants = 0;
  for (const DeclP& d : typed.decls) constants += is<ConstantD>(d);
  std::string line = "WARNING: 'constant' deprecated, use 'macro' instead\n";
  std::string expected;
  for (size_t i = 0; i < constants; ++i) expected += line;
  EXPECT_EQ(warnings, expected);
  // One checker takes all declarations, so that a name bound in two of them is noticed.
  NormalForm check;
  for (const DeclP& d : out.decls) check.decl(d);
  orvotest::expectGolden(ShowAnnot::ashow(out) + "\n", golden);
}

TEST(LetNormalForm, Hello) { letNormal(ORVO_EXAMPLES "/hello.orvo", "trafos/hello.letnf"); }
TEST(LetNormalForm, Fixture) { letNormal(ORVO_FIXTURES "/trafos/letnf.orvo", "trafos/letnf.letnf"); }

}  // namespace

}  // namespace fixtures_test
