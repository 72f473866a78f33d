/*
 * Loads macro files written to a temporary directory, then looks macros up or expands them with
 * values. Loading fills a global table which findMacro, isMacro and expandMacro read, so a load
 * has to come before them. The tests fix the details of the file format that generated C code
 * depends on, such as kept blank lines and indentation.
 */
#include "oam2c/macros.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fatal_text.h"
#include "run_tool.h"

namespace macros_test {

using namespace oam2c;
using orvotest::fatalText;

namespace {

// The file is needed only during the load: the sandbox goes away on return, and the tests use the
// macros afterwards.
void load(const std::string& text) {
  orvotest::Sandbox box;
  box.write("m.txt", text);
  loadMacros(box.dir() + "/m.txt");
}

std::string expand(const std::string& name, const std::vector<MacroValue>& values = {}) {
  std::ostringstream out;
  expandMacro(out, name, values);
  return out.str();
}

}  // namespace

TEST(Macros, FileFormat) {
  load(
      "comment outside\n"
      "<MACRO> A\n"
      "<MACRO>B\n"
      "x = <int>;   \n"
      "\n"
      "  y;\n"
      "</MACRO>\n"
      "<MACRO> Dropped\n"
      "gone\n"
      "<MACRO> CallPrim \"+.i\"\n"
      "plus\n"
      "</MACRO>\n"
      "</MACRO>\n"
      "<MACRO> Open\n"
      "never closed\n");
  // Names on consecutive lines share one body. Trailing spaces are cut, while indentation and
  // empty lines stay. A name is the whole rest of its line, quotes and spaces included. The
  // surplus closing line is ignored, and a macro that is still open at the end of the file is not
  // defined.
  EXPECT_EQ(findMacro("A"), "x = <int>;\n\n  y;\n");
  EXPECT_EQ(findMacro("B"), findMacro("A"));
  EXPECT_EQ(findMacro("CallPrim \"+.i\""), "plus\n");
  EXPECT_EQ(findMacro("Dropped"), "plus\n");  // a second name line starts the body afresh
  EXPECT_FALSE(isMacro("Open"));
  EXPECT_EQ(fatalText([] { findMacro("Open"); }), "missing macro 'Open'");
}

TEST(Macros, Expansion) {
  load(
      "<MACRO> M\nx = <int>; <stdio.h> <size>\n</MACRO>\n"
      "<MACRO> C\n<size>:<tag>:<size> <f> <c> <s>\n</MACRO>\n");
  // Without values the body is copied as it is. With values, a placeholder that was given none
  // stays in the text and <size> brings a warning, while <stdio.h> does not. Each value prints by
  // its type, so the double 2.5 becomes 2.500000.
  EXPECT_EQ(expand("M"), "x = <int>; <stdio.h> <size>\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(expand("M", {{"int", 5}}), "x = 5; <stdio.h> <size>\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: Possibly unexpanded <size> in macro M\n");
  EXPECT_EQ(expand("C", {{"size", 3}, {"tag", 9}, {"f", 2.5}, {"c", 'q'}, {"s", "str"}}), "3:9:3 2.500000 q str\n");
}

TEST(Macros, Errors) {
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "<MACRO> N" + std::to_string(i) + "\n";
  struct Case {
    std::string text;
    const char* error;
  };
  // A line may have at most 1999 characters including its newline: 1998 letters load below, and
  // 1999 are too long. A last line without a newline gets the same message, since the newline is
  // what shows that a line was read completely.
  const Case cases[] = {
      {eleven + "b\n</MACRO>\n", "too many names for a macro"},
      {"<MACRO> A\n<MACRO> A\nb\n</MACRO>\n", "duplicate macro name 'A'"},
      {"<MACRO> A\nb\n</MACRO>\n<MACRO> A\nc\n</MACRO>\n", "duplicate macro name 'A'"},
      {"<MACRO> A\n" + std::string(1999, 'x') + "\n</MACRO>\n", "macro file line too long to parse"},
      {"<MACRO> A\nb\n</MACRO>", "macro file line too long to parse"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { load(c.text); }), c.error) << c.text.substr(0, 40);
  EXPECT_EQ(fatalText([] { load("<MACRO> A\n" + std::string(1998, 'x') + "\n</MACRO>\n"); }), "no error");
  EXPECT_EQ(fatalText([] { loadMacros("/nonexistent/m.txt"); }), "unable to open macro file </nonexistent/m.txt>");
}

TEST(Macros, LongBodies) {
  std::string body;
  // A hundred lines of 151 characters make a body of 15100, far beyond the limit for one line, so
  // the body must grow without being cut.
  for (int i = 0; i < 100; ++i) body += std::string(150, 'a' + i % 26) + "\n";
  load("<MACRO> Big\n" + body + "</MACRO>\n");
  EXPECT_EQ(findMacro("Big"), body);
}

}  // namespace macros_test
