// orvoc's argument scan.
#include "orvoc/options.h"

#include <gtest/gtest.h>

#include "orvoc/stop.h"

namespace options_test {

using orvoc::Key;
using orvoc::Options;
using orvoc::parseArgs;

namespace {

// Also checks the exit status of each Stop; the text "(no stop)" matches no expected message, so
// words that are wrongly accepted fail the comparison.
std::string stopText(const std::vector<std::string>& words) {
  try {
    parseArgs(words);
  } catch (const orvoc::Stop& stop) {
    EXPECT_EQ(stop.status(), 1);
    return stop.what();
  }
  return "(no stop)";
}

}  // namespace

// The dot in "old.d/prog" belongs to the directory and gives the file no type. "-boxed" shows that
// "-box" must match as a whole word, and "-cc" in last place is invalid because its value is
// missing. With "-x" before "-help" the scan stops at the bad word first.
TEST(OrvocOptions, BadArgumentsStop) {
  const struct {
    std::vector<std::string> words;
    std::string text;
  } cases[] = {
      {{"a.orvo", "b.orvo"}, "Please specify only one orvo file\n"},
      {{"notes.txt"}, "Unknown input file type: 'notes.txt'"},
      {{"Makefile"}, "Unknown input file type: 'Makefile'"},
      {{"old.d/prog"}, "Unknown input file type: 'old.d/prog'"},
      {{"-x"}, "Invalid option -x\n"},
      {{"-boxed"}, "Invalid option -boxed\n"},
      {{"p.orvo", "-cc"}, "Invalid option -cc\n"},
      {{"-x", "-help"}, "Invalid option -x\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(stopText(c.words), c.text) << c.words.front();
}

TEST(OrvocOptions, FilesKeyValuesAndSwitches) {
  // A word after a key or number option is taken as its value even if it starts with a dash, as
  // "-3" and "-O1" do. File words may stand anywhere between the options and are sorted by their
  // endings.
  Options o = parseArgs({"-cc", "clang", "dir/p.orvo", "b.o", "a.c", "-oam2cconfig", "/cfg", "-oam2c", "/bin/x",
                         "-box", "-lots", "12x", "-mh", "junk", "-N", "-3", "-cflags", "-O1", "-cflags", "-O2", "z.c"});
  EXPECT_EQ(o.filename, "dir/p.orvo");
  EXPECT_EQ(o.cfiles, (std::vector<std::string>{"a.c", "z.c"}));
  EXPECT_EQ(o.ofiles, std::vector<std::string>{"b.o"});
  EXPECT_EQ(at(o.keyValues, Key::CC), "clang");
  EXPECT_EQ(at(o.keyValues, Key::OAM2CCONFIG), "/cfg");
  EXPECT_EQ(at(o.keyValues, Key::OAM2C), "/bin/x");
  EXPECT_EQ(at(o.keyValues, Key::CFLAGS), "-O2");  // the later one wins
  // A key that was not given has no value, which differs from an empty one.
  EXPECT_FALSE(at(o.keyValues, Key::POAMC));
  EXPECT_TRUE(o.unboxed);
  // The digits at the start of "12x" count and the rest is ignored.
  EXPECT_EQ(o.lots, 12);
  EXPECT_EQ(o.mh, 0);  // no number
  EXPECT_EQ(o.superstepSleepTime, -3);
  // The later "-nub" undoes "-box".
  EXPECT_FALSE(parseArgs({"-box", "-nub"}).unboxed);
}

TEST(OrvocOptions, HelpEndsTheScan) {
  for (std::string word : {"-h", "-help", "--help", "--hx", "-hq"}) {
    // The invalid "-x" after the help word causes no Stop, since the scan has ended, while "-lots
    // 7" before it keeps its effect.
    Options o = parseArgs({"-lots", "7", word, "-x"});
    EXPECT_TRUE(o.help) << word;
    EXPECT_EQ(o.lots, 7);
  }
}

TEST(OrvocOptions, LargeNumbersOfExtraFiles) {
  std::vector<std::string> words;
  for (int i = 0; i < 150; ++i) words.push_back("f" + std::to_string(i) + ".c");
  EXPECT_EQ(parseArgs(words).cfiles.size(), 150u);
}

}  // namespace options_test
