// File names in the command texts orvoc hands to the shell.
#include "orvoc/shell_word.h"

#include <gtest/gtest.h>

namespace shell_word_test {

TEST(ShellWord, QuotesOnlyWhatTheShellWouldChange) {
  const std::pair<std::string, std::string> cases[] = {
      {"prog.orvo", "prog.orvo"},
      {"dir/a_b-c+1.o", "dir/a_b-c+1.o"},
      {"", "''"},
      {"my prog.orvo", "'my prog.orvo'"},
      {"a;b$(c)`d`*?~&|<>", "'a;b$(c)`d`*?~&|<>'"},
      {"it's", "'it'\\''s'"},
      {"new\nline", "'new\nline'"},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(orvoc::shellWord(text), word);
  EXPECT_EQ(orvoc::fileWord("-x.oam"), "./-x.oam");
  EXPECT_EQ(orvoc::fileWord("-my x"), "'./-my x'");
}

}  // namespace shell_word_test
