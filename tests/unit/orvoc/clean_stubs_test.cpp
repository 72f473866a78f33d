// Tidying the foreign-call stub file.
#include "orvoc/clean_stubs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "orvoc/stop.h"

namespace {

std::string clean(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  orvoc::cleanStubText(in, out);
  return out.str();
}

}  // namespace

TEST(CleanStubs, RewritesIncludeAndDropsTableCountAndComments) {
  std::string table = "CCALL ccalls[] = {";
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
  EXPECT_EQ(clean(""), "/* This file has been cleaned up by orvoc */\n");
}

TEST(CleanStubs, LastLineWithoutNewline) {
  for (auto [text, index] : {std::pair<std::string, int>{"x", 0}, {"a\nb\nc", 2}}) {
    try {
      clean(text);
      ADD_FAILURE() << text;
    } catch (const orvoc::Stop& stop) {
      EXPECT_EQ(stop.what(), std::to_string(index) + ": Input line too long to parse\n");
      EXPECT_EQ(stop.status(), 1);
    }
  }
}
