// The resource-analysis path in-process, with boxing scripted: the gates of
// its dumps, the count of type fixes, the printing environment and the
// lifting from the prepared program.
#include "driver/compile_main.h"

#include <gtest/gtest.h>

#include <regex>

#include "driver/build_info.h"
#include "driver/front_end.h"
#include "driver/read_imports.h"
#include "driver/run_analysis.h"
#include "driver/tc_dumps.h"
#include "fatal_text.h"
#include "run_tool.h"
#include "syntax/queries.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"
#include "tree_builder.h"

namespace compile_main_test {

using namespace orvo;

namespace {

const std::string hello = ORVO_EXAMPLES "/hello.orvo";

// What one run left behind: the two output streams of compileMain alone, and the fatal message,
// which is "no error" when nothing was thrown.
struct Outcome {
  std::string out, err, fatal;
  std::vector<std::string> boxed;  // name and size of each program boxed
};

// compileMain on the file as compileFile calls it; the boxing pass gives
// each program back and asks, for the whole program, to lift `lift`.
Outcome analyse(const Args& args, const std::string& path, const Bindings& lift = {},
                const TypeDefs::TSubst& checkerSubst = {}) {
  // Fresh names are numbered by global counters, so without the reset a run's output would depend
  // on the tests before it.
  resetFreshNameCountersForTests();
  // Whatever the front end and the checker write to stderr is captured and dropped, leaving r.err
  // to compileMain. This capture must end before the next begins, as googletest allows only one
  // per stream at a time.
  testing::internal::CaptureStderr();
  const AbsSyn::AModule front = frontEnd(args, {"", readProgram(path, orvotest::readFile(path))});
  const Typing::GlobalTcResult checked = Typing::t_global_decls(false, front, false);
  const TypeEnvs envs = typeEnvs(args, checked);
  testing::internal::GetCapturedStderr();
  Outcome r;
  BoxingPass boxing = [&](const Typing::TEnv&, const AbsSyn::AModule& p) {
    r.boxed.push_back(p.name + ":" + std::to_string(p.decls.size()));
    return std::pair(p, p.name == "???" ? Bindings{} : lift);
  };
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // fatalText turns a fatal error into a string, so control always reaches the two calls below
  // that end the captures.
  r.fatal = orvotest::fatalText([&] {
    // An empty checkerSubst means the checker's own final substitution. The type environment uses
    // the latter in either case.
    compileMain(args, path, analysisTypeEnv(envs, finalSubst(checked)), checked.groups, checked.program,
                checkerSubst.size() ? checkerSubst : finalSubst(checked), boxing);
  });
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

Args analysis(bool verbose = false, bool showAST = false, bool debug = false) {
  Args a;
  a.doInfer = true;
  a.verbose = verbose;
  a.showAST = showAST;
  a.debug = debug;
  return a;
}

// The places of the texts in out, in order; npos for one missing or out of
// order.
std::vector<size_t> placesInOrder(const std::string& out, const std::vector<std::string>& texts) {
  std::vector<size_t> at;
  size_t from = 0;
  for (const std::string& t : texts) {
    // The search resumes after the previous hit, which is what enforces the order. A missing text
    // leaves the start where it was, so later texts are still looked for and a failure points at
    // the right one.
    size_t p = out.find(t, from);
    at.push_back(p);
    if (p != std::string::npos) from = p + t.size();
  }
  return at;
}

bool allFound(const std::vector<size_t>& at) {
  for (size_t p : at)
    if (p == std::string::npos) return false;
  return true;
}

TEST(CompileMain, PrintsTheTransformedProgramAndCountsTheScansFixes) {
  // The checker's substitution is not what is counted.
  TypeDefs::TSubst checker = TypeDefs::TSubst().insert(TypeDefs::mkIdName("a"), TypeDefs::intTy());
  Outcome r = analyse(analysis(), hello, {}, checker);
  EXPECT_EQ(r.fatal, "no error");
  EXPECT_EQ(r.err, "Number of type fixes: 0\n");
  ASSERT_EQ(r.boxed.size(), 1u) << "one boxing, no lifting";
  EXPECT_NE(r.boxed[0].substr(0, 4), "???:");
  const std::string dashes = std::string(50, '-') + "\n";
  // Needed before the substr below, whose start would wrap around if the output were shorter than
  // the line of dashes.
  ASSERT_GE(r.out.size(), dashes.size());
  // The 27 characters are the whole heading, so nothing may be printed ahead of the program in a
  // quiet run.
  EXPECT_EQ(r.out.substr(0, 27), "-- AST in geek-normal-form ");
  EXPECT_EQ(r.out.substr(r.out.size() - dashes.size()), dashes);
  EXPECT_NE(r.out.find("<<Just"), std::string::npos) << "types are printed";
  EXPECT_NE(r.out.find("-- Functions"), std::string::npos);
}

TEST(CompileMain, VerboseLinesAndDumpsByTheirGates) {
  const std::vector<std::string> verboseLines = {
      "-- " + std::string(75, '=') + "\n##'' scanit-constructed local substitution: fromList []\n-- " +
          std::string(75, '=') + "\n",
      "#### te after adding constants, local subst etc fromList [",
      "(\"HASCONSTANTS\",([],int))",
      "## CompileMain sees these topLevelConstants from TraMonad: []\n"
      "## CompileMain sees these hasConstants from TraMonad: []\n"
      "## CompileMain sees these lifted functions: [",
      "## CompileMain sees these builtin functions: [",
      "-- done; "};
  const std::vector<std::string> dumps = {
      std::string("-- AST after letnf (version") + compilerRevision + ") ---------------\n",
      std::string("-- AST after init_trafos (version") + compilerRevision + ") ---------------\n\n",
      std::string("-- AST after boxifyModule (version") + compilerRevision + ") ---------------\n\n",
      "-- lifted fcts (liftFctsAfterBoxifyIterated) 0 lifted fcts in total---------------\n",
      std::string("-- AST after trafos (version") + compilerRevision + "); ",
      "-- User TEnv (tenv_final) is:(\"?B0\","};

  Outcome verbose = analyse(analysis(true), hello);
  EXPECT_TRUE(allFound(placesInOrder(verbose.out, verboseLines))) << verbose.out;
  EXPECT_EQ(verbose.out.find("-- AST after"), std::string::npos) << "no dump without -a";
  // The number of declarations is read from the output rather than fixed here, and the closing
  // line must repeat it. Changing the example program therefore does not break this check.
  std::smatch count;
  ASSERT_TRUE(std::regex_search(verbose.out, count, std::regex(" ([0-9]+) declarations in total -")));
  const std::string done = "-- done; " + count[1].str() + " declarations in final AST\n";
  EXPECT_EQ(verbose.out.substr(verbose.out.size() - done.size()), done);

  Outcome all = analyse(analysis(true, true), hello);
  // Entry 0 is the dump after letnf, entry 1 the one after init_trafos and the last the user type
  // environment; the comparisons below rely on that order in the list.
  std::vector<size_t> at = placesInOrder(all.out, dumps);
  EXPECT_TRUE(allFound(at)) << all.out;
  // letnf's dump before the substitution lines, the others after them.
  EXPECT_LT(at[0], all.out.find("##'' scanit-constructed"));
  EXPECT_GT(at[1], all.out.find("## CompileMain sees these builtin functions"));
  EXPECT_LT(at.back(), all.out.find("-- AST in geek-normal-form"));

  // With showAST but not verbose, the output opens with the final program, so none of the dumps
  // came before it.
  Outcome quiet = analyse(analysis(false, true), hello);
  EXPECT_EQ(quiet.out.substr(0, 27), "-- AST in geek-normal-form ") << "the dumps need -v";
}

TEST(CompileMain, DebugDumpsComeFirstAndTheProgramIsPrintedWithoutTypes) {
  Outcome r = analyse(analysis(false, false, true), hello);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(r.out.rfind("--- User type env at start of doInferenceWith:\n(\"WITHTYPES\",([],int))\n", 0), 0u)
      << r.out;
  std::vector<size_t> at =
      placesInOrder(r.out, {std::string(22, '-') + "\n\n--- SCCs:", "-- AST in geek-normal-form", "-- Functions"});
  EXPECT_TRUE(allFound(at)) << r.out;
  // Only the part between the two headings is checked for type marks; the next check shows that
  // the same section has them when debug is off.
  const std::string functions = r.out.substr(at[2], r.out.find("-- Boxes") - at[2]);
  EXPECT_EQ(functions.find("<<"), std::string::npos) << functions;
  const std::string typed = analyse(analysis(), hello).out;
  EXPECT_NE(typed.find("<<Just (int {size 32})>>", typed.find("-- Functions")), std::string::npos);
}

TEST(CompileMain, FunctionsToLiftAreMarkedInThePreparedProgram) {
  // The scripted pass asks to lift fac, so a second boxing run follows on a program holding just
  // its copy.
  const Bindings lift = {{"fac", TypeDefs::intTy()}};
  Outcome r = analyse(analysis(true, true), hello, lift);
  EXPECT_EQ(r.fatal, "no error");
  ASSERT_EQ(r.boxed.size(), 2u);
  EXPECT_EQ(r.boxed[1], "???:1");
  EXPECT_NE(r.out.find("-- lifted fcts (liftFctsAfterBoxifyIterated) 1 lifted fcts in total"), std::string::npos);
  // Searching from this heading on makes sure the copy is found in the dump of lifted functions
  // and not in some earlier mention.
  const size_t copies = r.out.find("-- lifted fcts");
  EXPECT_NE(r.out.find("fac_LIFTED", copies), std::string::npos);
  // Boxing as scripted calls no copy, so the assembly prunes it.
  const size_t trafos = r.out.find("-- AST after trafos");
  // The copy may turn up after the type environment heading or not at all, since npos is larger
  // than any position. Either way it is absent from the dumped program between the two headings.
  EXPECT_GT(r.out.find("fac_LIFTED", trafos), r.out.find("-- User TEnv", trafos));
}

TEST(CompileMain, BindingsLeftByTheLetNormalFormStopTheRun) {
  using namespace orvotest::tree;
  // Bindings still left over at the top level have no place in the module, so they are fatal, and
  // the message lists them in order with their type annotations. An empty list passes.
  Trafos::Letnf<AbsSyn::AModule> left{{{"x", num(1)}, {"y", id("x")}}, AbsSyn::AModule{"m", {}}};
  EXPECT_EQ(orvotest::fatalText([&] { letNormalProgram(left); }),
            "PANIC: non-empty binding list after letnf[(\"x\",1<<Nothing>>),(\"y\",x<<Nothing>>)]");
  EXPECT_EQ(orvotest::fatalText([&] { letNormalProgram({{}, AbsSyn::AModule{"m", {}}}); }), "no error");
}

}  // namespace

namespace {

// The checker's entries under its final substitution, their own quantified
// variables left alone; a declared type wins.
TEST(AnalysisTypeEnv, SettlesOpenSizesAndKeepsQuantifiedVariables) {
  using namespace TypeDefs;
  const TName size = mkIdName("#2.0"), a = mkIdName("a");
  const TypeP open = mkTcon(TagKind::Tint, {mkTvar(size)}), settled = mkTcon(TagKind::Tint, {mkTcon(mkTsize(2))});
  // The substitution also maps a to int, so replacing variables blindly would turn id into a
  // function on int.
  TSubst final = TSubst().insert(size, mkTcon(mkTsize(2))).insert(a, intTy());
  TypeEnvs envs;
  envs.checker = Typing::TEnv()
                     .insert("sumAll", {{}, mkArrowTy({mkListTy(open)}, open)})
                     .insert("id", {{a}, mkArrowTy({mkTvar(a)}, mkTvar(a))})
                     .insert("f", {{}, open});
  // f is open in the checker's environment and int in the declared one. Were the checker's entry
  // to win, f would come out as the settled int of size 2.
  envs.declared = Typing::TEnv().insert("f", {{}, intTy()});
  const Typing::TEnv env = analysisTypeEnv(envs, final);
  EXPECT_EQ(env.find("sumAll")->type, mkArrowTy({mkListTy(settled)}, settled));
  EXPECT_EQ(env.find("id")->type, mkArrowTy({mkTvar(a)}, mkTvar(a)));
  EXPECT_EQ(env.find("f")->type, intTy());
}

}  // namespace

}  // namespace compile_main_test
