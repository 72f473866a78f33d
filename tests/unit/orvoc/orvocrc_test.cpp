// Lines of the orvocrc file.
#include "orvoc/orvocrc.h"

#include <gtest/gtest.h>

#include <sstream>

#include "orvoc/stop.h"

namespace orvocrc_test {

using orvoc::Key;
using orvoc::KeyValues;

namespace {

// Parses the text as an orvocrc file; pass std::nullopt as the prefix for the case where no
// installation was found.
KeyValues read(const std::string& text, std::optional<std::string> prefix = "/opt/x") {
  std::istringstream in(text);
  return orvoc::readOrvocrc(in, prefix);
}

}  // namespace

TEST(Orvocrc, KeysValuesAndIgnoredLines) {
  // A key counts when it starts in column one, so the indented CC line and the one after "#" are
  // ignored, as is COMPILER, which begins with no key. The first CC value is replaced by the
  // second.
  KeyValues v = read(
      "POAMCFLAGS -C\n"
      "OAM2CCONFIG @INSTALL_PREFIX@/share/oam2c\n"
      "OAM2C\t\t@INSTALL_PREFIX@/bin/oam2c @INSTALL_PREFIX@  \n"
      " CC indented\n"
      "# CC in a comment\n"
      "COMPILER x\n"
      "CC first\n"
      "CC second\n"
      "LIBS\n"
      "CFLAGSX -O2\n");
  // POAMCFLAGS also begins with the key POAMC, so the longer key must be tried first; otherwise
  // POAMC would get the value "FLAGS -C". OAM2CCONFIG and OAM2C depend on the same order.
  EXPECT_EQ(at(v, Key::POAMCFLAGS), "-C");
  EXPECT_FALSE(at(v, Key::POAMC));
  EXPECT_EQ(at(v, Key::OAM2CCONFIG), "/opt/x/share/oam2c");
  EXPECT_EQ(at(v, Key::OAM2C), "/opt/x/bin/oam2c /opt/x  ");  // trailing blanks kept
  EXPECT_EQ(at(v, Key::CC), "second");
  EXPECT_EQ(at(v, Key::LIBS), "");
  EXPECT_EQ(at(v, Key::CFLAGS), "X -O2");  // keys match as prefixes
  EXPECT_FALSE(at(v, Key::LDFLAGS));
}

TEST(Orvocrc, PrefixGoesInAsOneShellWord) {
  KeyValues v = read("POAMC @INSTALL_PREFIX@/bin/poamc\nRTSINCLUDES -I@INSTALL_PREFIX@/include\n", "/opt/it's; x");
  // Inside single quotes a quote cannot be escaped, so the word is closed, an escaped quote added
  // and the word opened again.
  EXPECT_EQ(at(v, Key::POAMC), "'/opt/it'\\''s; x'/bin/poamc");
  EXPECT_EQ(at(v, Key::RTSINCLUDES), "-I'/opt/it'\\''s; x'/include");
}

TEST(Orvocrc, LongLinesAreReadWhole) {
  // Only the start of a line can name a key, however long the line.
  std::string filler(1999, 'x');
  // CC stands 2,006 characters into its line and LIBS 1,999 into the next. A reader that cut lines
  // into pieces could find them at the start of a piece.
  KeyValues v = read("CFLAGS " + filler + "CC evil\n" + filler + "LIBS evil\n");
  EXPECT_EQ(at(v, Key::CFLAGS), filler + "CC evil");
  EXPECT_FALSE(at(v, Key::CC));
  EXPECT_FALSE(at(v, Key::LIBS));
}

TEST(Orvocrc, PrefixMarkWithoutInstallation) {
  // A missing prefix matters when the mark is used, so a file without the mark still reads.
  EXPECT_EQ(at(read("CC gcc\n", std::nullopt), Key::CC), "gcc");
  try {
    read("CC gcc\nPOAMC @INSTALL_PREFIX@/bin/poamc\n", std::nullopt);
    FAIL();
  } catch (const orvoc::Stop& stop) {
    EXPECT_STREQ(stop.what(), "orvocrc uses @INSTALL_PREFIX@ but no installation prefix was found\n");
    EXPECT_EQ(stop.status(), 1);
  }
}

}  // namespace orvocrc_test
