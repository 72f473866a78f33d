#include "driver/option_pragma.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "syntax/fatal.h"

namespace orvo {
// googletest finds this through the namespace of its argument, so it has to stand in orvo. The
// line is added because showPragmas leaves it out.
void PrintTo(const PragmaEntry& e, std::ostream* os) { *os << showPragmas({e}) << " at line " << e.line; }
}  // namespace orvo

namespace option_pragma_test {

using namespace orvo;

namespace {

using Entries = std::vector<PragmaEntry>;

TEST(OptionPragma, Entries) {
  const std::pair<std::string, Entries> cases[] = {
      {"{-# POAMC_OPTS: -v #-}\nmodule m\n", {{"POAMC_OPTS", "-v"}}},
      {"   {-# POAMC_OPTS: -v #-}", {{"POAMC_OPTS", "-v"}}},
      {"\n{-# POAMC_OPTS: -v #-}", {}},
      {"\t{-# POAMC_OPTS: -v #-}", {}},
      {"{-#POAMC_OPTS:-v#-}", {{"POAMC_OPTS", "-v"}}},
      {"{-# POAMC_OPTS: -v, RAX5_OPTS: -x #-}", {{"POAMC_OPTS", "-v"}, {"RAX5_OPTS", "-x"}}},
      {"{-# POAMC_OPTS: -v; RAX5_OPTS: -x; #-}", {{"POAMC_OPTS", "-v"}, {"RAX5_OPTS", "-x"}}},
      {"{-# RAX5_OPTS : a:b  , K  :  v w  #-}", {{"RAX5_OPTS", "a:b"}, {"K", "v w"}}},
      {"{-# POAMC_OPTS: -v,\nRAX5_OPTS: -x #-}", {{"POAMC_OPTS", "-v"}, {"\nRAX5_OPTS", "-x", 2}}},
      {"{-# A: 1,\n\n B: 2\n #-}", {{"A", "1"}, {"\n\n B", "2\n", 3}}},
      {"{-# A: 1 {-# B: 2 #-}", {{"A", "1 {-"}, {"# B", "2"}}},
      {"{-# A: 1 ,{-# B: 2 #-}", {{"A", "1"}, {"B", "2"}}},
      {"{-# POAMC_OPTS: -v\nmodule m\n", {}},
      {"{-# POAMC_OPTS: -v, x\nf :: Int\n", {}},
      {"{-# POAMC_OPTS: -v, x: y\n#-}", {{"POAMC_OPTS", "-v"}, {"x", "y\n"}}},
      {"{-# POAMC_OPTS: a#b #-}", {}},
      {"{-# POAMC_OPTS: a#b: c #-}", {{"POAMC_OPTS", "a"}, {"#b", "c"}}},
      {"{-##-}", {}},
      {"{-#", {}},
      {"", {}},
      {"{-# K:", {}},
      {"module m", {}},
  };
  for (const auto& [text, entries] : cases) EXPECT_EQ(pragmaEntries(text), entries) << text;
}

TEST(OptionPragma, ApplyOverridesInOrderAndStopsAtAnUnknownKey) {
  Args cmd = defaultArgs;
  cmd.rax5opts = "cmd";
  cmd.verbose = true;
  // The later RAX5_OPTS entry wins over both "one" and "cmd". The key with the line break in front
  // is an unknown one, so neither its -C nor the -b after it may show in the result.
  Args a = applyPragmaOptions(cmd, {{"RAX5_OPTS", "one"},
                                    {"POAMC_OPTS", "-vD"},
                                    {"POAMC_OPTS", "--level=HW"},
                                    {"RAX5_OPTS", "two"},
                                    {"POAMC_OPTS", "--nt"},
                                    {"\nPOAMC_OPTS", "-C"},
                                    {"POAMC_OPTS", "-b"}});
  EXPECT_EQ(a.rax5opts, "two");
  EXPECT_TRUE(a.verbose && a.debug && !a.doTC);
  EXPECT_EQ(a.compileLevel.level(), OrvoLevel::HWOrvo);
  EXPECT_FALSE(a.doCPP || a.bytecode);
}

TEST(OptionPragma, OneOptionWordPerEntry) {
  // Not split at blanks: -v, then "- -t" gives the unknown "- " and the
  // ambiguous --t, so -t is not applied.
  Args noTC = defaultArgs;
  // doTC is on by default, so it has to be off here for an applied -t to be seen.
  noTC.doTC = false;
  Args a = applyPragmaOptions(noTC, {{"POAMC_OPTS", "-v -t"}});
  EXPECT_TRUE(a.verbose);
  EXPECT_FALSE(a.doTC);
  a = applyPragmaOptions(defaultArgs, {{"POAMC_OPTS", "-lHW"}});
  EXPECT_EQ(a.compileLevel.level(), OrvoLevel::HWOrvo);
  a = applyPragmaOptions(defaultArgs, {{"POAMC_OPTS", "-l HW"}});
  EXPECT_THROW(a.compileLevel.level(), Fatal);
  // Help, version, unknown options and plain words have no visible effect here.
  a = applyPragmaOptions(defaultArgs, {{"POAMC_OPTS", "-h"}, {"POAMC_OPTS", "-q"}, {"POAMC_OPTS", "x.orvo"}});
  EXPECT_TRUE(a.help);
  a = applyPragmaOptions(defaultArgs, {{"POAMC_OPTS", "-l"}});
  EXPECT_EQ(a.compileLevel.level(), OrvoLevel::FullOrvo);
}

// The program to run is the user's choice: a pragma naming one stops the
// run, whatever form of the option it writes; the words for it stay.
TEST(OptionPragma, RefusesTheAnalysisProgram) {
  Args named = defaultArgs;
  named.filename = "prog.orvo";
  const std::string refusal =
      "prog.orvo:3: the option pragma may not set --rax5-prg, which names a program to run; give it on the command "
      "line";
  // A shortened name and an empty argument are refused like the full form. The 3 is the line of
  // the entry and turns up after the file name in the message.
  for (const char* value : {"--rax5-prg=sh", "--rax5-p=sh", "--rax5-prg="})
    EXPECT_EQ(orvotest::fatalText([&] {
                applyPragmaOptions(named, {{"POAMC_OPTS", "-R-c"}, {"RAX5_OPTS", "x"}, {"POAMC_OPTS", value, 3}});
              }),
              refusal)
        << value;
  // Without its argument it sets nothing, as any option missing one.
  Args a = applyPragmaOptions(named, {{"POAMC_OPTS", "--rax5-prg"}, {"RAX5_OPTS", "touch x"}, {"POAMC_OPTS", "-R-c"}});
  EXPECT_EQ(a.rax5prg, std::nullopt);
  EXPECT_EQ(a.rax5opts, "touch x");
  // Everything after the R is its optional argument, so "-R-c" asks for the analysis "-c".
  EXPECT_EQ(a.analyseThis, "-c");
}

TEST(OptionPragma, Display) {
  EXPECT_EQ(showPragmas({{"POAMC_OPTS", "-v"}, {"K\n", "a\"b"}}), "[(\"POAMC_OPTS\",\"-v\"),(\"K\\n\",\"a\\\"b\")]");
}

}  // namespace

}  // namespace option_pragma_test
