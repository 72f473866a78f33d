// The builtins a program uses, closed over the dependency table, repeats
// dropped and generated: every function the generated code calls is
// defined once, and every constructor it builds or matches is one that the
// generated unions declare for the program's types.
#include <algorithm>
#include <map>

#include "builtins/mk_to_fct_decls.h"
#include "builtins/needed_builtins.h"
#include "gen_fixture.h"
#include "printer/builtin_fct_names.h"
#include "printer/red_ty.h"
#include "trafo_state/derived_types.h"
#include "trafo_state/recording.h"
#include "trafo_state/required_builtins.h"
#include "trafo_state/vector_types.h"

namespace closure_test {

using namespace genterms;

namespace {

const std::set<std::string> operators = {"+", "-", "==", "<", ">=", "<=", "&&"};

// The list and vector types inside t, recorded as the scan records them.
void recordTypes(TraMonad::TraM& m, const TypeP& t) {
  if (const Tarrow* a = asTarrow(t)) {
    recordTypes(m, a->domain);
    recordTypes(m, a->range);
    return;
  }
  if (TypeDefs::isListTy(t)) TraMonad::addListTy(m, TypeDefs::baseTy(t));
  if (const Tcon* c = asTcon(t); c && c->tag.kind == TagKind::Tvector) TraMonad::addVectorTy(m, t);
  if (const Tcon* c = asTcon(t))
    for (const TypeP& arg : c->args) recordTypes(m, arg);
}

TEST(BuiltinClosure, EveryCalledFunctionAndConstructorIsDeclared) {
  const TypeP L = list(intTy()), V3 = vec(3, intTy()), VL = vec(3, L), V234 = vec(2, vec(3, vec(4, intTy())));
  const std::vector<BuiltinUse> uses = {
      {"length", arrow(L, intTy())},        {"length", arrow(list(L), intTy())},
      {"length", arrow(V3, intTy())},       {"update", fn({V3, intTy(), intTy(), V3})},
      {"update", fn({VL, intTy(), L, VL})}, {"update", fn({V234, intTy(), vec(3, vec(4, intTy())), V234})},
      {"length", arrow(V3, intTy())},
  };
  TraMonad::BuiltinGenerator gen{
      [](const BuiltinUse& u) { return Builtins::neededBuiltinFcts(u.first, u.second); },
      [](const std::string& name, const TypeScheme& scheme, const TypeP& t) {
        return Builtins::mkBuiltinFct(Builtins::compilerBuiltinTable(), name, scheme, t);
      },
      [](const TypeP&, const TypeP&) { return AbsSyn::Decls{}; },
  };
  auto [generatedDecls, state] = TraMonad::runTraMonad(TraMonad::initialTRAS(), [&](TraMonad::TraM& m) {
    for (const BuiltinUse& u : uses) {
      TraMonad::addBuiltinFct(m, u.first, u.second);
      recordTypes(m, u.second);
    }
    return TraMonad::required_builtin_fcts(m, gen);
  });
  TraMonad::TraM m{state};
  AbsSyn::Decls unions = TraMonad::mkVectorTys(m);
  for (const AbsSyn::DeclP& d : TraMonad::mkListTys(m)) unions.push_back(d);
  std::set<std::string> declared;
  for (const AbsSyn::DeclP& d : unions)
    for (const AbsSyn::Constr& c : std::get<AbsSyn::UnionD>(d->v).constrs) declared.insert(c.name);

  std::map<std::string, int> defined;
  for (const AbsSyn::DeclP& d : generatedDecls)
    if (const auto* f = AbsSyn::as<AbsSyn::FunD>(d)) ++defined[f->name];
  for (const auto& [name, count] : defined) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(defined.size(), 12u);  // lengthAcc, length, mkVector and update, each at three types
  const UsedNames used = usedNames(generatedDecls);
  for (const std::string& f : used.applied) EXPECT_TRUE(operators.count(f) || defined.count(f)) << f;
  for (const std::string& c : used.constructors) EXPECT_TRUE(declared.count(c)) << c;
  // the vectors of vectors, of lists and the lists of lists among them
  for (const char* c : {"?V2_3_4_1int", "?V3_4_1int", "?V4_1int", "?V3_1list1int", "?C1list1int", "?N1list1int"})
    EXPECT_TRUE(used.constructors.count(c)) << c;
}

TEST(BuiltinClosure, EveryCalledConversionFunctionIsDefinedOnce) {
  // The coercions of a program, repeated, of sizes that merge, and ones
  // that change nothing; every function that the data-type reduction calls
  // for them is defined once, the others not at all.
  const TypeP L = list(intTy());
  const std::vector<std::pair<TypeP, TypeP>> coercions = {
      {intTy(), floatTy()},
      {sizedInt(8), floatTy()},
      {sizedInt(16), floatTy()},
      {natTy(), intTy()},
      {intTy(), floatTy()},
      {L, data("?list1int", {intTy()})},
      {vec(3, intTy()), vec(3, intTy())},
      {data("Color"), data("Color")},
      {boolTy(), tuple({intTy(), boolTy()})},
  };
  TraMonad::BuiltinGenerator gen{nullptr, nullptr, Builtins::mkToFctDecls};
  AbsSyn::Decls decls = TraMonad::runTraMonad(TraMonad::initialTRAS(), [&](TraMonad::TraM& m) {
                          for (const auto& c : coercions) TraMonad::addCoercion(m, c);
                          return TraMonad::mkCoercionFcts(m, gen);
                        }).first;
  std::vector<std::string> defined;
  for (const AbsSyn::DeclP& d : decls)
    if (const auto* f = AbsSyn::as<AbsSyn::FunD>(d)) defined.push_back(f->name);
  std::sort(defined.begin(), defined.end());
  EXPECT_EQ(defined, (std::vector<std::string>{"boolTotuple2intbool", "intTofloat", "natToint"}));
  for (const auto& [from, to] : coercions) {
    const std::string called = TrafosAux::coercionFctName(from, to);
    const bool changes = TrafosAux::tyname(TrafosAux::redTy(from)) != TrafosAux::tyname(TrafosAux::redTy(to));
    EXPECT_EQ(std::count(defined.begin(), defined.end(), called), changes ? 1 : 0) << called;
  }
}

}  // namespace

}  // namespace closure_test
