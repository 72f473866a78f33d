// The set-up of the transformation state on hand-made programs: the
// checks, the order of the new program, the entries of the new type
// environment, the options and the traces.
#include "trafo_state/init_trafos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "../printer/type_terms.h"
#include "fake_generator.h"
#include "fatal_text.h"
#include "syntax/annotations.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "trafo_state/recording.h"
#include "tree_builder.h"

namespace init_trafos_test {

using namespace typeterms;
using namespace orvotest::tree;
using TraMonad::TrafoOptions;
using Typing::TEnv;
using Typing::TypeScheme;
using Ty = TypeDefs::TypeP;

namespace {

const Ty I = intTy(), B = boolTy();

DeclP unionD(std::string name, std::vector<Constr> cs) { return mkDecl(UnionD{std::move(name), {}, std::move(cs)}); }
// Declarations hold syntax types such as intT(), whereas the environment holds the checker's types
// such as I.
DeclP exnD(std::string name) { return mkDecl(ExnD{std::move(name), intT()}); }

// Unlike a finished environment this one has no LIFTED_FCTS entry, since adding it is part of what
// init_trafos does.
TEnv envOf(std::vector<std::pair<std::string, Ty>> entries) {
  TEnv env;
  for (auto& [k, t] : entries) env = env.insert(k, TypeScheme{{}, t});
  return env;
}

// The new environment and program as returned, next to the state left behind, so that a test can
// check that both were also stored there.
struct Prepared {
  TEnv env;
  AModule program;
  TraMonad::TRAS state;
};

// init_trafos on the state s with the fake generator.
Prepared run(const TraMonad::TRAS& s, const TEnv& te, Decls decls, TrafoOptions args = {},
          trafostest::FakeGenerator* fake = nullptr) {
  // A test that wants to look at the generator's calls passes its own fake; otherwise a local one
  // serves for this single run.
  trafostest::FakeGenerator own;
  trafostest::FakeGenerator& gen = fake ? *fake : own;
  auto [result, state] = TraMonad::runTraMonad(s, [&](TraMonad::TraM& m) {
    return TraMonad::init_trafos(m, args, gen.generator(), te, AModule{"m", std::move(decls)});
  });
  return {result.first, result.second, state};
}

// The names are the variables of the entry's type scheme. A missing key and an entry with no names
// both give an empty list, so tests that care about the difference look at the entry itself.
std::vector<std::string> namesIn(const TEnv& env, const std::string& key) {
  std::vector<std::string> out;
  if (const TypeScheme* s = env.find(key))
    for (const TypeDefs::TName& n : s->vars) out.push_back(std::get<TypeDefs::Id>(n).name);
  return out;
}

// Unions and exceptions have their names read directly, and an expression declaration is shown as
// "marker", the word the test of the builtins looks for.
std::vector<std::string> declNames(const AModule& p) {
  std::vector<std::string> out;
  for (const DeclP& d : p.decls) {
    if (const auto* u = as<UnionD>(d))
      out.push_back(u->name);
    else if (const auto* e = as<ExnD>(d))
      out.push_back(e->name);
    else
      out.push_back(is<ExprD>(d) ? "marker" : nameofD(d));
  }
  return out;
}

// Records the functions and builtins in the given order, repeats included, on top of the initial
// state and keeps just the resulting state.
TraMonad::TRAS recorded(std::vector<std::string> lifted, std::vector<TraMonad::BuiltinUse> builtins = {}) {
  return TraMonad::runTraMonad(TraMonad::initialTRAS(), [&](TraMonad::TraM& m) {
           for (const std::string& f : lifted) TraMonad::addLiftedFct(m, f);
           for (const auto& [name, t] : builtins) TraMonad::addBuiltinFct(m, name, t);
         })
      .second;
}

}  // namespace

TEST(InitTrafos, MissingFunctionTypesStopBeforeAnyRecord) {
  // None of the three declarations has a type at first, yet the message lists f and g alone, in
  // program order, as it covers FunD and MFunD.
  Decls ds{fun("f", {}, num(1)), constant("c", num(1)), mfun("g", {{{}, num(1)}})};
  EXPECT_EQ(orvotest::fatalText([&] { run(TraMonad::initialTRAS(), TEnv(), ds); }),
            "init_trafos: missing types for some FunD/MFunD:\nunknown type for FunD f\nunknown type for MFunD g\n");
  // Once f and g have a type the first check passes. The constant c is still without one, and the
  // run ends in a panic instead of the collected message.
  EXPECT_EQ(orvotest::fatalText([&] { run(TraMonad::initialTRAS(), envOf({{"f", I}, {"g", I}}), ds); }),
            "PANIC: argTypesOpt: unknown type");
}

TEST(InitTrafos, NewProgramAndEnvironment) {
  // The body of f carries the marker because f is recorded as lifted below, and fixing a lifted
  // function without it is fatal.
  Decls ds{unionD("U", {Constr{"A", {}}, Constr{"Bc", {intT()}}}),
           exnD("E"),
           fun("f", {id("x")}, setAFunProp(ifE(id("x"), num(1), num(2)), I)),
           constant("c", num(1)),
           box("b", unfair({}))};
  // CONSTANTS is filled in beforehand, with an odd type, to see whether the set-up overwrites it.
  TEnv te = envOf({{"f", arrow(B, I)}, {"c", tuple({I, I})}, {"E", I}, {"CONSTANTS", B}});
  // f is recorded three times and must be listed once. g has no declaration in the program and is
  // listed all the same.
  TraMonad::TRAS s = recorded({"f", "g", "f", "f"});
  Prepared r = run(s, te, ds);
  std::vector<std::string> names = declNames(r.program);
  // The slices below take three names from the front and five from the back, which needs at least
  // five names.
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"?uunit", "?tuple0", "?bundle0"}));
  // The program's own declarations close the new program in their old order, after the generated
  // ones.
  EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()), (std::vector<std::string>{"U", "E", "f", "c", "b"}));
  EXPECT_EQ(names.size(), 5u + 3u + 3u)
      << "the unit declarations, ?tuple1bool, ?bundle1bool and its ?wire1bool of f's argument";
  // E is declared but not raised, so its entry is dropped from the environment.
  EXPECT_EQ(r.env.find("E"), nullptr);
  // The tuple type of the constant is replaced by the generated data type, named like the union
  // for two ints.
  EXPECT_EQ(r.env.find("c")->type, data("?tuple2intint", {I, I}));
  EXPECT_EQ(namesIn(r.env, "LIFTED_FCTS"), (std::vector<std::string>{"f", "g"}));
  EXPECT_EQ(namesIn(r.env, "GLOBALS"), (std::vector<std::string>{"f"}));
  EXPECT_EQ(namesIn(r.env, "BOXES"), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(namesIn(r.env, "CONSTANTS").empty()) << "an entry already there stays";
  EXPECT_EQ(r.env.find("CONSTANTS")->type, B);
  EXPECT_NE(r.env.find("?uunit"), nullptr);
  EXPECT_NE(r.env.find("Bc"), nullptr);
  // The program's own declarations fixed with the new environment.
  EXPECT_EQ(tyText(*getAType(as<IfE>(as<FunD>(r.program.decls[names.size() - 3])->body)->then_)), "int");
  // Stored in the state.
  EXPECT_TRUE(r.state.trasTEnv == r.env);
  EXPECT_EQ(*r.state.trasAST, r.program);

  // The first option switches the builtins and the second the lifted functions; with the second
  // off the list is empty despite the recorded names.
  EXPECT_TRUE(namesIn(run(s, te, ds, {true, false}).env, "LIFTED_FCTS").empty());
}

TEST(InitTrafos, MergeKeepsTheEarlierValueOnlyOverAnEmptyNameList) {
  // Both unions declare a constructor K, so two entries compete for one key. Without arguments the
  // candidates are U1 and U2 and the earlier one stays; with an int argument they are int->U1 and
  // int->U2 and the later one wins.
  auto typeOfK = [](std::vector<AbsSyn::TypeP> args) {
    Decls ds{unionD("U1", {Constr{"K", args}}), unionD("U2", {Constr{"K", args}})};
    return tyText(run(TraMonad::initialTRAS(), TEnv(), ds).env.find("K")->type);
  };
  EXPECT_EQ(typeOfK({}), "U1");
  EXPECT_EQ(typeOfK({intT()}), "int->U2");
}

TEST(InitTrafos, BuiltinsOnlyWithEmitBuiltins) {
  TraMonad::TRAS s = recorded({}, {{"length", arrow(list(I), I)}});
  trafostest::FakeGenerator off, on;
  // The builtin is recorded in the state, but with the first option off the generator is not asked
  // for it.
  run(s, TEnv(), {}, {false, true}, &off);
  EXPECT_TRUE(off.calls.empty());
  std::vector<std::string> names = declNames(run(s, TEnv(), {}, {true, true}, &on).program);
  // The program is empty, so the one call belongs to the recorded length.
  EXPECT_EQ(on.calls.size(), 1u);
  EXPECT_NE(std::find(names.begin(), names.end(), "marker"), names.end());
}

TEST(InitTrafos, RaisedExceptionsGetTheirUnionAndFunction) {
  Ty excns = data("?excns");
  // The annotations are set by hand, as no type checker runs here: the raised value and the call
  // both have the type ?excns, although f and g return int.
  ExpP raised = setAType(constr("E", {setAType(id("v"), I)}), excns);
  ExpP call = setAType(ap("raiseException", {raised}), excns);
  Decls ds{exnD("E"), exnD("Never"), fun("f", {id("v")}, call), fun("g", {id("v")}, call)};
  TEnv te = envOf({{"f", arrow(I, I)}, {"g", arrow(I, I)}, {"E", I}, {"Never", B}});
  Prepared r = run(TraMonad::initialTRAS(), te, ds);
  std::vector<std::string> names = declNames(r.program);
  // The union and the functions for raising follow the three unit declarations and precede the
  // program's own.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
            (std::vector<std::string>{"?uunit", "?tuple0", "?bundle0", "?excns", "raiseException", "raiseException"}));
  // E is raised in both f and g but becomes one constructor. Never is declared and not raised, so
  // it is in neither the union nor the environment.
  const auto& u = std::get<UnionD>(r.program.decls[3]->v);
  ASSERT_EQ(u.constrs.size(), 1u);
  EXPECT_EQ(u.constrs[0].name, "E");
  EXPECT_EQ(r.env.find("raiseException")->type, arrow(excns, excns));
  // The entry for E changes from the type of its argument, int, to that of a constructor,
  // int->?excns. The result is written as a type variable of that name, not as the data type used
  // for raiseException.
  EXPECT_EQ(r.env.find("E")->type, arrow(I, mkTvar(mkIdName("?excns"))));
  EXPECT_EQ(r.env.find("Never"), nullptr);
  // Without a raise nothing is added.
  EXPECT_EQ(declNames(run(TraMonad::initialTRAS(), te, {exnD("E")}).program).size(), 4u);
}

TEST(InitTrafos, BuiltinReportOnlyWithTheDebugSwitch) {
  // The three records cover the outcomes of the report: a name the initial environment lacks, a
  // known name whose type bool does not unify, and the same name with a fitting type.
  TraMonad::TRAS s = recorded({}, {{"noSuchBuiltin", I}, {"length", B}, {"length", arrow(list(I), I)}});
  std::ostringstream quiet;
  std::streambuf* old = std::cerr.rdbuf(quiet.rdbuf());
  run(s, TEnv(), {}, {false, true});
  // The old buffer goes back before quiet is destroyed, or std::cerr would keep writing to a dead
  // buffer.
  std::cerr.rdbuf(old);
  EXPECT_EQ(quiet.str(), "");
  // The statement runs in a child process, so the debug switch and the redirected std::cerr do not
  // reach other tests. The report lands in a local buffer there, and the exit code carries the
  // result back: 0 if each expected piece was found. The second run starts from an empty state to
  // get the count 0 beside the count 3.
  EXPECT_EXIT(
      {
        orvo::setDebugSwitch();
        std::ostringstream written;
        std::cerr.rdbuf(written.rdbuf());
        run(s, TEnv(), {}, {false, true});
        run(TraMonad::initialTRAS(), TEnv(), {});
        const std::string w = written.str();
        bool ok = w.find("..%% init_trafos: number of builtin-fcts = 3\n") != std::string::npos &&
                  w.find("..%% init_trafos: Found builtin-fct 'length' :: bool\n            type scheme in initial "
                         "environment is ([") != std::string::npos &&
                  w.find("\n       TSub = \ncannot unify: ") != std::string::npos &&
                  w.find("\n       TSub = \n") != w.rfind("\n       TSub = \ncannot unify: ") &&
                  w.find("..%% init_trafos: Found builtin-fct 'noSuchBuiltin' :: int\n            type scheme in "
                         "initial environment is NONE\n") != std::string::npos &&
                  w.find("..%% init_trafos: number of builtin-fcts = 0\n") != std::string::npos &&
                  w.find(".. fixing AST now ...\n") != std::string::npos;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace init_trafos_test
