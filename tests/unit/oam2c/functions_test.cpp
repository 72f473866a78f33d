/*
 * Checks the numbers and kinds that the translator gives to strings, constructors, exceptions and
 * functions, by scanning a program and then looking names up. The scans fill global tables which
 * the lookups read, so a scan has to come first, and a new scan replaces what the last one found.
 * Several expected numbers run against the order of the text, because names met later get the
 * lower numbers.
 */
#include "oam2c/functions.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "oam2c/typing.h"
#include "oam_text.h"

namespace functions_test {

using namespace oam2c;
using orvotest::fatalText;

TEST(Numberings, StringsConstructorsExceptions) {
  // The repeated "a" is entered once. Exceptions known to the runtime keep fixed numbers whether
  // or not the program mentions them, as StackOverflow shows. The program's own constructors and
  // exceptions share one series from 32: Leaf, met after Mine, gets 32 and Mine gets 33.
  initStrings(oam2ctest::read(
      "MkString \"a\"\nMatchString \"b\"\nMkString \"a\"\n"
      "MkCon \":\" 2\nMkCon \"[]\" 0\nRaise \"MatchFail\"\nRaise \"Mine\"\nMkCon \"Leaf\" 0\nMatchExn \"Mine\"\n"
      "Raise \"Timeout\"\nExtension.WithinHeap \"HeapOverflow\" 1\n"));
  EXPECT_EQ(findStringNumber("a"), 1);
  EXPECT_EQ(findStringNumber("b"), 0);
  EXPECT_EQ(findStringNumber("c"), -1);
  EXPECT_EQ(findConstructorNumber(":"), 1);
  EXPECT_EQ(findConstructorNumber("[]"), 0);
  EXPECT_EQ(findExceptionNumber("MatchFail"), 11);
  EXPECT_EQ(findExceptionNumber("StackOverflow"), 8);
  EXPECT_EQ(findExceptionNumber("EndOfFile"), 20);
  EXPECT_EQ(findConstructorNumber("Leaf"), 32);
  EXPECT_EQ(findExceptionNumber("Mine"), 33);
  EXPECT_EQ(findExceptionNumber("Timeout"), 19);  // the runtime's ExpressionWithin
  EXPECT_EQ(constructorCount(), 2);
  // Scanning an empty program clears the numbering left by the previous one.
  initStrings({});
  EXPECT_EQ(constructorCount(), 0);
}

TEST(Numberings, TimeoutAndTheLanguagesOwnExceptions) {
  InstrList list = oam2ctest::read(
      "UnionC \"#exception\" \"Timeout\" \"t1t0\"\nUnionC \"#exception\" \"Mine\" \"t1t0\"\n"
      "Raise \"undefined\"\nMatchExn \"Overflow\"\nRaise \"Overflow\"\nMatchExn \"Timeout\"\n");
  // Exception numbers and union tags are separate series, so one name has two unrelated values:
  // Overflow is exception 32 but has tag 17. The program uses Overflow and undefined without
  // declaring them, and they are still given tags and the type t1t0. Underflow is neither declared
  // nor used, so it is not found.
  initUnions(list);
  initStrings(list);
  EXPECT_EQ(findExceptionNumber("Timeout"), 19);
  EXPECT_EQ(findExceptionNumber("undefined"), 33);
  EXPECT_EQ(findExceptionNumber("Overflow"), 32);
  EXPECT_EQ(findUnionC("Timeout"), findUnionC("ExpressionWithin"));
  EXPECT_EQ(tagForUnionC(findUnionC("Timeout")), 12);
  EXPECT_EQ(tagForUnionC(findUnionC("Mine")), 16);
  EXPECT_EQ(tagForUnionC(findUnionC("Overflow")), 17);
  EXPECT_EQ(tagForUnionC(findUnionC("undefined")), 18);
  EXPECT_EQ(findUnionC("Underflow"), nullptr);
  EXPECT_EQ(showType(findUnionC("undefined")->type), "t1t0");
}

TEST(Numberings, Functions) {
  testing::internal::CaptureStdout();
  // Reading happens inside the capture because it is the reader that prints the munged names.
  initFunctions(oam2ctest::read(
      "Box \"b\" \"b\" 1 1 0 0 1 \"b_init\" \"b_handler\"\n"
      "Stream \"s\" In \"s_read\" \"x\" 0 1 0\n"
      "Function \"f\" \"f_0\" \"f_1\" \"f_2\"\n"
      "Rule \"b\" \"b_0\"\n"
      "Rule \"empty\" \n"
      "Function \"b_handler\" \"b_handler_0\"\n"
      "Function \"my_handler\" \"my_handler_0\"\n"
      "Label \"b_init\"\nLabel \"s_init\"\nLabel \"f_my_init\"\nLabel \"b_initial\"\n"
      "Function \"c_g\" \"c_g_0\"\nFunction \"c_do\" \"c_do_1\"\n"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Munged label name: \"c_do\" -> \"Mc_do\"\n"
                                                    "Munged label name: \"c_do_1\" -> \"Mc_do_1\"\n");
  struct Case {
    const char* name;
    FuncKind kind;
    int size;
  };
  // The kind depends on more than the name. The handler of b is a box handler because b is a box,
  // while my_handler has no box and is a plain function. An init label counts for the box b and
  // the stream s, but not for the function f. A "c_" prefix is dropped, so c_g is found as g.
  const Case cases[] = {{"f", funcinfo_function, 3},         {"b", funcinfo_boxRule, 1},
                        {"empty", funcinfo_boxRule, 0},       {"b_handler", funcinfo_boxHandler, 1},
                        {"my_handler", funcinfo_function, 1}, {"b_init", funcinfo_boxInit, 0},
                        {"s_init", funcinfo_boxInit, 0},      {"g", funcinfo_function, 1}};
  for (const Case& c : cases) {
    FuncInfo* f = findFuncInfo(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->type, c.kind) << c.name;
    EXPECT_EQ(f->size, c.size) << c.name;
  }
  EXPECT_EQ(findFuncInfo("f_my_init"), nullptr);
  EXPECT_EQ(findFuncInfo("b_initial"), nullptr);
  EXPECT_EQ(findFunctionNumber("f"), 8);
  EXPECT_EQ(findFunctionNumber("Mdo"), 0);  // c_do, rewritten by the reader to Mc_do
  testing::internal::CaptureStdout();
  dumpFunctions();
  // The dump runs from number 0 upwards, the reverse of the program, which puts f last as number
  // 8. Mdo shows 2 rules although one is listed: the size is the number at the end of the rule
  // name plus one, so c_do_1 gives 2.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Functions:\n\tfunction Mdo rules=2\n\tfunction g rules=1\n\tbox(init) s_init rules=0\n"
            "\tbox(init) b_init rules=0\n\tfunction my_handler rules=1\n\tbox(handler) b_handler rules=1\n"
            "\tbox(rule) empty rules=0\n\tbox(rule) b rules=1\n\tfunction f rules=3\n");
}

TEST(Numberings, RuleCountMustBeWritten) {
  // The size is read from the digits after the last underscore, so a name without an underscore,
  // with a letter there or with nothing there is refused. The first letter of the text picks the
  // instruction name expected in the message.
  for (const char* text : {"Function \"f\" \"f\"\n", "Function \"f\" \"f_x\"\n", "Rule \"b\" \"b_\"\n"})
    EXPECT_EQ(fatalText([&] { initFunctions(oam2ctest::read(text)); }),
              std::string("malformed ") + (text[0] == 'F' ? "Function" : "Rule") + " at OAM line 1")
        << text;
}

}  // namespace functions_test
