// Tidying the foreign-call stub file.
#include "orvoc/clean_stubs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "file_limit.h"
#include "orvoc/stop.h"
#include "run_tool.h"

namespace clean_stubs_test {

namespace {

// Runs the text through the stream version, so these tests need no file; a Stop thrown by it
// passes on to the caller.
std::string clean(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  orvoc::cleanStubText(in, out);
  return out.str();
}

}  // namespace

// Shows that where a line stands decides its fate. The first line's am.h becomes ccall.h and loses
// its comment, while a later am.h line stays as it is. A comment line is dropped when it starts in
// column one and kept when it is indented.
TEST(CleanStubs, RewritesIncludeAndDropsTableCountAndComments) {
  std::string table = "CCALL ccalls[] = {";
  // Puts all 300 entries on one line of about 6,700 characters, which must be dropped whole.
  for (int i = 0; i < 300; ++i) table += "{\"f" + std::to_string(i) + "\", &ccall_f" + std::to_string(i) + "}, ";
  std::string stub = "CCALL1(ccall_f, f, TOCINT, \"-\", FROMCINT, \"-\")";
  EXPECT_EQ(clean("#include \"am.h\" /* @NOTE: for eoami use \"ccall.h\" */\n"
                  "#include \"math.h\"\n" +
                  stub + "\n" + table + "};\n" +
                  "unsigned nccalls = sizeof(ccalls)/sizeof(CCALL);\n"
                  "/* a comment */\n"
                  " /* indented: kept */\n"
                  "#include \"am.h\"\n"
                  "\n"),
            "#include \"ccall.h\"\n"
            "#include \"math.h\"\n" +
                stub +
                "\n"
                " /* indented: kept */\n"
                "#include \"am.h\"\n"
                "\n"
                "/* This file has been cleaned up by orvoc */\n");
  // Empty input is no error: the closing comment is still written.
  EXPECT_EQ(clean(""), "/* This file has been cleaned up by orvoc */\n");
}

TEST(CleanStubs, LastLineWithoutNewline) {
  // The index counts lines from zero, so in "a\nb\nc" the unfinished line c is reported as 2.
  for (auto [text, index] : {std::pair<std::string, int>{"x", 0}, {"a\nb\nc", 2}}) {
    try {
      clean(text);
      // Reached when nothing was thrown; ADD_FAILURE lets the loop go on to the next text.
      ADD_FAILURE() << text;
    } catch (const orvoc::Stop& stop) {
      EXPECT_EQ(stop.what(), std::to_string(index) + ": Input line too long to parse\n");
      EXPECT_EQ(stop.status(), 1);
    }
  }
}

namespace {

// Gives the message of the Stop, or "no error" when the file was tidied.
std::string cleanFailure(const std::string& path) {
  try {
    orvoc::cleanStubs(path);
  } catch (const orvoc::Stop& stop) {
    return stop.what();
  }
  return "no error";
}

}  // namespace

TEST(CleanStubs, InPlaceAndNothingLeftBehind) {
  orvotest::Sandbox box;
  box.write("orvostubs.c", "#include \"am.h\" /* x */\nint f;\n");
  orvoc::cleanStubs(box.dir() + "/orvostubs.c");
  EXPECT_EQ(box.read("orvostubs.c"), "#include \"ccall.h\"\nint f;\n/* This file has been cleaned up by orvoc */\n");
  // The directory listing would show a temporary or backup file left behind.
  EXPECT_EQ(box.names(), std::vector<std::string>{"orvostubs.c"});
  std::string path = box.dir() + "/none.c";
  EXPECT_EQ(cleanFailure(path), "Unable to use '" + path + "'\n");
}

// A failure while tidying, of the text or of the disk, puts the original back.
TEST(CleanStubs, AFailureKeepsTheOriginal) {
  orvotest::Sandbox box;
  std::string path = box.dir() + "/orvostubs.c";
  box.write("orvostubs.c", "int f;\nint g;");
  // The first line is read without trouble, so the failure comes in the middle of the work.
  EXPECT_EQ(cleanFailure(path), "1: Input line too long to parse\n");
  EXPECT_EQ(box.read("orvostubs.c"), "int f;\nint g;");
  EXPECT_EQ(box.names(), std::vector<std::string>{"orvostubs.c"});

  std::string big(100000, 'x');
  // The newline makes the text valid, so that the failure comes from the 4096-byte limit on
  // writing 100,000 characters.
  box.write("orvostubs.c", big + "\n");
  std::string message;
  orvotest::withFileSizeLimit(4096, [&] { message = cleanFailure(path); });
  EXPECT_EQ(message, "Unable to create new '" + path + "'\n");
  EXPECT_EQ(box.read("orvostubs.c"), big + "\n");
  EXPECT_EQ(box.names(), std::vector<std::string>{"orvostubs.c"});
}

}  // namespace clean_stubs_test
