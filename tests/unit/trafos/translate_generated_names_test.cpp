// The names translated calls and constructor applications use are the names
// the builtin generation and the generated data types define, at the types
// the generators are given: the definitions come from the generators here,
// not from the naming function.
#include <gtest/gtest.h>

#include <set>

#include "../typing/terms.h"
#include "builtins/builtin_table.h"
#include "builtins/mk_builtin_fct.h"
#include "printer/red_ty.h"
#include "syntax/annotations.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "trafo_state/generated_unions.h"
#include "trafo_state/vector_types.h"
#include "translation/translate.h"
#include "tree_builder.h"
#include "typing/global_decls.h"

namespace translate_generated_names_test {

using namespace typeterms;
namespace tree = orvotest::tree;
using AbsSyn::ExpP;

namespace {

ExpP typed(ExpP e, TypeP t) { return AbsSyn::setAType(e, t); }

const Typing::TEnv& noConstants() {
  static const Typing::TEnv env = Typing::TEnv().insert("CONSTANTS", {{}, intTy()});
  return env;
}

// The names the declarations of builtin b at instance type t define, with
// the scheme the transformation state passes: the entry of b ("append" is
// "++" in the source), the plain int for a name the environment lacks.
std::set<std::string> definedBy(const std::string& b, const TypeP& t) {
  static const Typing::TEnv builtins = Typing::builtinTypeEnv(false);
  const Typing::TypeScheme* found = builtins.find(b == "append" ? "++" : b);
  Typing::TypeScheme scheme = found ? *found : Typing::TypeScheme{{}, intTy()};
  std::set<std::string> out;
  for (const AbsSyn::DeclP& d : Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), b, scheme, t))
    out.insert(AbsSyn::nameofD(d));
  return out;
}

// The constructor names of a generated data type.
std::set<std::string> constructorsOf(const AbsSyn::DeclP& d) {
  std::set<std::string> out;
  for (const AbsSyn::Constr& c : std::get<AbsSyn::UnionD>(d->v).constrs) out.insert(c.name);
  return out;
}

// The builtin call b(args) of result type res, translated in its own type.
std::string calledName(const std::string& b, const std::vector<TypeP>& args, const TypeP& res) {
  AbsSyn::Exps es;
  for (size_t i = 0; i < args.size(); ++i) es.push_back(typed(tree::id("a" + std::to_string(i)), args[i]));
  ExpP got = Trafos::translateExp(noConstants(), res, typed(tree::ap(b, es), res));
  return std::get<AbsSyn::ApE>(got->v).name;
}

std::string constrName(const ExpP& e) { return std::get<AbsSyn::ConstrE>(e->v).constr; }

struct Call {
  std::string builtin;
  std::vector<TypeP> args;
  TypeP res;
};

TEST(TranslateGeneratedNames, BuiltinCallsNameTheGeneratedDefinitions) {
  TypeP L = list(intTy()), inc = arrow(intTy(), intTy());
  for (const Call& c : std::vector<Call>{
           {"length", {L}, intTy()},
           {"length", {vec(3, intTy())}, intTy()},
           {"append", {L, L}, L},
           {"@", {L, intTy()}, intTy()},
           {"@", {vec(4, boolTy()), intTy()}, boolTy()},
           {"vecmap", {vec(3, intTy()), arrow(intTy(), boolTy())}, vec(3, boolTy())},
           {"vecdef", {intTy(), inc}, vec(3, intTy())},
           {"vecdef", {intTy(), inc}, vec(5, intTy())},
       }) {
    std::string name = calledName(c.builtin, c.args, c.res);
    SCOPED_TRACE(c.builtin + " as " + name);
    std::set<std::string> defined = definedBy(c.builtin, TypeDefs::mkArrowTy(c.args, c.res));
    EXPECT_TRUE(defined.contains(name));
  }
}

// Under the vecdef-hack switch the generation runs under "vecdef_HACK" but
// its definition keeps the vecdef name the call uses; sizes 3 and 5 differ.
TEST(TranslateGeneratedNames, VecdefUnderTheHackSwitch) {
  TypeP inc = arrow(intTy(), intTy());
  std::string three = calledName("vecdef", {intTy(), inc}, vec(3, intTy()));
  std::string five = calledName("vecdef", {intTy(), inc}, vec(5, intTy()));
  EXPECT_NE(three, five);
  EXPECT_EXIT(
      {
        orvo::setVecdefHackSwitch();
        bool same = calledName("vecdef", {intTy(), inc}, vec(3, intTy())) == three &&
                    calledName("vecdef", {intTy(), inc}, vec(5, intTy())) == five &&
                    definedBy("vecdef_HACK", TypeDefs::mkArrowTy({intTy(), inc}, vec(3, intTy()))).contains(three) &&
                    definedBy("vecdef_HACK", TypeDefs::mkArrowTy({intTy(), inc}, vec(5, intTy()))).contains(five);
        std::exit(same ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(TranslateGeneratedNames, ConstructorsOfTheGeneratedTypes) {
  TypeP L = list(intTy()), listInt = data("?list1int", {intTy()});
  ExpP cell = typed(tree::ap(":", {typed(tree::id("h"), intTy()), typed(tree::id("t"), L)}), L);
  std::set<std::string> listConstrs = constructorsOf(TraMonad::mkNList({intTy()}));
  EXPECT_TRUE(listConstrs.contains(constrName(Trafos::translateExp(noConstants(), listInt, cell))));
  EXPECT_TRUE(listConstrs.contains(constrName(Trafos::translateExp(noConstants(), L, tree::ap("[]", {})))));
  EXPECT_TRUE(listConstrs.contains(constrName(Trafos::translateExp(noConstants(), listInt, tree::constr("[]", {})))));

  TypeP pair = tuple({intTy(), natTy()});
  ExpP t = tree::tuple({typed(tree::id("x"), intTy()), typed(tree::id("n"), natTy())});
  ExpP tupled = Trafos::translateExp(noConstants(), TrafosAux::redTy(pair), t);
  EXPECT_TRUE(constructorsOf(TraMonad::mkNTuple({intTy(), natTy()})).contains(constrName(tupled)));

  TypeP v3 = vec(3, intTy());
  AbsSyn::Exps elements;
  for (const char* x : {"a", "b", "c"}) elements.push_back(typed(tree::id(x), intTy()));
  ExpP built = Trafos::translateExp(noConstants(), TrafosAux::redTy(v3), typed(tree::vec(elements), v3));
  const auto* let = AbsSyn::as<AbsSyn::GLetE>(built);
  ASSERT_NE(let, nullptr);
  EXPECT_TRUE(constructorsOf(TraMonad::mkVectorTy(v3)).contains(constrName(let->body)));
}

}  // namespace

}  // namespace translate_generated_names_test
