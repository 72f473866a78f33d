#include "driver/option_pragma.h"

#include <gtest/gtest.h>

#include "syntax/fatal.h"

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
      {"{-# POAMC_OPTS: -v,\nRAX5_OPTS: -x #-}", {{"POAMC_OPTS", "-v"}, {"\nRAX5_OPTS", "-x"}}},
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

TEST(OptionPragma, Display) {
  EXPECT_EQ(showPragmas({{"POAMC_OPTS", "-v"}, {"K\n", "a\"b"}}), "[(\"POAMC_OPTS\",\"-v\"),(\"K\\n\",\"a\\\"b\")]");
}

}  // namespace
