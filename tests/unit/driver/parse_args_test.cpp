/*
 * Runs parseArgs on lists of command line words and checks the arguments it builds, the words it
 * leaves over and the messages it collects. Most of this is one table whose rows test the fields
 * they care about with a predicate, while left-over words and messages must match in full. A level
 * is stored as written and judged when level() is called. Help takes another path: parseArgs
 * raises a Fatal holding the messages and the usage, so those cases go through usageErrorText.
 */
#include "driver/parse_args.h"

#include <gtest/gtest.h>

#include <functional>

#include "driver/option_table.h"
#include "fatal_text.h"
#include "syntax/fatal.h"

namespace parse_args_test {

using namespace orvo;

namespace {

using Words = std::vector<std::string>;

// An empty nonOptions or messages list is an expectation too: the row fails if any word is left
// over or any message is given.
struct Case {
  Words words;
  std::function<bool(const Args&)> holds;
  Words nonOptions;
  Words messages;
};

// Raises Fatal for an unknown level, so a row may use it only where the level is a valid one.
std::string levelOf(const Args& a) { return showLevel(a.compileLevel.level()); }

TEST(ParseArgs, OptionsOverridesAndMessages) {
  // A required argument takes the next word whatever it looks like: in {"--level", "-v"} the level
  // becomes "-v" and verbose stays off. The rest of a cluster gets a dash of its own, so "-v-nt"
  // is read as -v and --nt, and "-v-" as -v and "--", which ends the options and leaves "-D" over.
  // A letter may be several bytes long: the two bytes \xc3\xa9 are reported as one option, and the
  // v after them still counts. Messages quote an option as it was typed, such as `--vers', not by
  // its full name.
  const Case cases[] = {
      {{}, [](const Args& a) { return showArgs(a) == showArgs(defaultArgs); }, {}, {}},
      {{"-x", "prog.orvo"},
       [](const Args& a) { return showArgs(a) == showArgs(defaultArgs); },
       {"prog.orvo"},
       {"unrecognized option `-x'\n"}},
      {{"a.orvo", "-v", "b.orvo", "-D"}, [](const Args& a) { return a.verbose && a.debug; }, {"a.orvo", "b.orvo"}, {}},
      {{"-vD"}, [](const Args& a) { return a.verbose && a.debug; }, {}, {}},
      {{"-vxD"}, [](const Args& a) { return a.verbose && a.debug; }, {}, {"unrecognized option `-x'\n"}},
      {{"-", "--", "-v", "--nt"}, [](const Args& a) { return !a.verbose && a.doTC; }, {"-", "-v", "--nt"}, {}},
      // Required arguments: attached, next word, after "=", missing.
      {{"-lHW"}, [](const Args& a) { return levelOf(a) == "HWOrvo"; }, {}, {}},
      {{"-vl", "PR", "x"}, [](const Args& a) { return a.verbose && levelOf(a) == "PROrvo"; }, {"x"}, {}},
      {{"--lev=HO"}, [](const Args& a) { return levelOf(a) == "HOOrvo"; }, {}, {}},
      {{"--level", "-v"}, [](const Args& a) { return !a.verbose; }, {}, {}},
      {{"-l"},
       [](const Args& a) { return levelOf(a) == "FullOrvo"; },
       {},
       {"option `-l' requires an argument level\n"}},
      {{"--rax5-p"},
       [](const Args& a) { return !a.rax5prg; },
       {},
       {"option `--rax5-p' requires an argument analysis program\n"}},
      {{"--rax5-prg", "my prog", "--rax5-opts=-a -b"},
       [](const Args& a) { return a.rax5prg == "my prog" && a.rax5opts == "-a -b"; },
       {},
       {}},
      // The optional argument never takes the next word.
      {{"-R"}, [](const Args& a) { return a.doInfer && a.analyseThis == "H"; }, {}, {}},
      {{"-Rspace"}, [](const Args& a) { return a.doInfer && a.analyseThis == "space"; }, {}, {}},
      {{"--resource-analysis=space"}, [](const Args& a) { return a.analyseThis == "space"; }, {}, {}},
      {{"--res=", "x"}, [](const Args& a) { return a.analyseThis == ""; }, {"x"}, {}},
      {{"-R", "space"}, [](const Args& a) { return a.analyseThis == "H"; }, {"space"}, {}},
      {{"--resource-analysis", "space"}, [](const Args& a) { return a.analyseThis == "H"; }, {"space"}, {}},
      // Long prefixes.
      {{"--verb"}, [](const Args& a) { return a.verbose && !a.version; }, {}, {}},
      {{"--verbose=yes"},
       [](const Args& a) { return !a.verbose; },
       {},
       {"option `--verbose' doesn't allow an argument\n"}},
      {{"--vers=1"}, [](const Args& a) { return !a.version; }, {}, {"option `--vers' doesn't allow an argument\n"}},
      {{"--ver"},
       [](const Args& a) { return !a.verbose && !a.version; },
       {},
       {"option `--ver' is ambiguous; could be one of:\n  -v  --verbose  be verbose\n  -V  --version  only show "
        "version\n"}},
      {{"--bogus=1", "--nope"},
       [](const Args&) { return true; },
       {},
       {"unrecognized option `--bogus'\n", "unrecognized option `--nope'\n"}},
      // Argument and ambiguity messages first, then unknown options, each in word order.
      {{"-q", "--ver", "--zz", "-vl"},
       [](const Args& a) { return a.verbose; },
       {},
       {"option `--ver' is ambiguous; could be one of:\n  -v  --verbose  be verbose\n  -V  --version  only show "
        "version\n",
        "option `-l' requires an argument level\n", "unrecognized option `-q'\n", "unrecognized option `--zz'\n"}},
      {{"-\xc3\xa9v"}, [](const Args& a) { return a.verbose; }, {}, {"unrecognized option `-\xc3\xa9'\n"}},
      // What follows a letter without argument is read as a word of its own.
      {{"-v-nt"}, [](const Args& a) { return a.verbose && !a.doTC; }, {}, {}},
      {{"-x-verb"}, [](const Args& a) { return a.verbose; }, {}, {"unrecognized option `-x'\n"}},
      {{"-v-", "-D"}, [](const Args& a) { return a.verbose && !a.debug; }, {"-D"}, {}},
      // Later options win.
      {{"-t", "--nt"}, [](const Args& a) { return !a.doTC; }, {}, {}},
      {{"--nt", "-t"}, [](const Args& a) { return a.doTC; }, {}, {}},
      {{"--tuka", "-F"}, [](const Args& a) { return a.floatIndex; }, {}, {}},
      {{"-F", "--tuka"}, [](const Args& a) { return !a.floatIndex; }, {}, {}},
      {{"--tuka", "--nL"}, [](const Args& a) { return !a.liftFcts; }, {}, {}},
      {{"--nL", "--tuka"}, [](const Args& a) { return a.liftFcts; }, {}, {}},
      {{"-X", "--nX"}, [](const Args& a) { return !a.experimental; }, {}, {}},
      {{"--tuka"},
       [](const Args& a) {
         // doInfer is on here while analyseThis stays unset; with -R alone the latter becomes "H".
         return a.doCPP && a.doTC && !a.doNP && a.doInfer && !a.floatIndex && a.emitBuiltins && a.liftFcts &&
                a.zop_hack && !a.experimental && a.vecdef_hack && !a.analyseThis;
       },
       {},
       {}},
      {{"-abcdCHXr", "--il", "--nC", "--nB", "--nT", "--nc", "--vecdef"},
       [](const Args& a) {
         // None of the eight letters takes an argument, so reading goes on through the whole
         // cluster.
         return a.showAST && a.bytecode && a.showComp && a.disassemble && a.doCPP && a.zop_hack && a.experimental &&
                a.doInfer && a.ignoreLevel && !a.doCosts && !a.emitBuiltins && !a.tailCalls && !a.doNP && a.vecdef_hack;
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    // The brackets keep the words apart in a failure report, so that {"-l", "HW"} and {"-l HW"}
    // look different.
    std::string label;
    for (const auto& w : c.words) label += "[" + w + "]";
    ParsedArgs p = parseArgs(c.words);
    EXPECT_TRUE(c.holds(p.args)) << label;
    EXPECT_EQ(p.nonOptions, c.nonOptions) << label;
    EXPECT_EQ(p.messages, c.messages) << label;
  }
}

TEST(ParseArgs, UnknownLevelIsKeptUntilNeeded) {
  // parseArgs has to return normally here; it stands outside the EXPECT_THROW, so an exception
  // from it would fail the test.
  ParsedArgs p = parseArgs({"-l", "Fool"});
  EXPECT_THROW(p.args.compileLevel.level(), Fatal);
}

std::string usageErrorText(const Words& words) {
  // When nothing is raised, fatalText gives "no error", which then fails the comparison.
  return orvotest::fatalText([&] { parseArgs(words); });
}

TEST(ParseArgs, HelpRaisesTheUsageWithTheMessages) {
  EXPECT_EQ(usageErrorText({"-h"}), "user error (" + usageText() + ")");
  EXPECT_EQ(usageErrorText({"prog.orvo", "-?"}), "user error (" + usageText() + ")");
  // The messages come in the same order as without help: the missing argument of -l first, then
  // the unknown -x, although -x is the first word. "--he" is enough to select help.
  EXPECT_EQ(usageErrorText({"-x", "--he", "-l"}),
            "user error (option `-l' requires an argument level\nunrecognized option `-x'\n" + usageText() + ")");
}

}  // namespace

}  // namespace parse_args_test
