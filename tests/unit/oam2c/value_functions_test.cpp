// The generated print, compare and copy functions and the heap sizes of
// value types.
#include <gtest/gtest.h>

#include <sstream>

#include "fatal_text.h"
#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/ubcmp.h"
#include "oam2c/ubcopy.h"
#include "oam2c/ubprint.h"
#include "oam2c/ubsize.h"
#include "oam_text.h"
#include "run_tool.h"

namespace value_functions_test {

using namespace oam2c;
using orvotest::fatalText;

namespace {

// Sets up one test: stub macros, the union table, and fresh numbering for the print, compare and
// copy functions. Each stub expands to a C comment with the macro's name and the function number,
// so the expected output shows which macro was chosen for which type. Without the resets, types
// from an earlier test would keep their numbers and the output would lack their functions.
void program(const std::string& unions) {
  orvotest::Sandbox box;
  box.write("m.txt",
            "<MACRO> dump.i\n/* dump.i <idx> */\n</MACRO>\n"
            "<MACRO> dump.s\n/* dump.s <idx> */\n</MACRO>\n"
            "<MACRO> dump.l\n/* dump.l <sub> <idx> */\n</MACRO>\n"
            "<MACRO> cmp.i\n/* cmp.i <idx> */\n</MACRO>\n"
            "<MACRO> cmp.s\n/* cmp.s <idx> */\n</MACRO>\n"
            "<MACRO> CallPrim \"==.i\"\n/* ==.i <idx> */\n</MACRO>\n"
            "<MACRO> CallPrim \"<.w\"\n/* <.w <idx> */\n</MACRO>\n"
            "<MACRO> CallPrim \"==.x\"\n/* ==.x <idx> */\n</MACRO>\n");
  loadMacros(box.dir() + "/m.txt");
  initUnions(oam2ctest::read(unions));
  resetPrint();
  resetCmp();
  resetCopy();
}

}  // namespace

TEST(ValueFunctions, PrintTupleAndUnions) {
  program(
      "Union \"E\" 0\nUnionC \"E\" \"Red\" \"t0\"\nUnionC \"E\" \"Blue\" \"t0\"\n"
      "Union \"M\" 0\nUnionC \"M\" \"None\" \"t0\"\nUnionC \"M\" \"Some\" \"t1i\"\n");
  std::ostringstream o;
  EXPECT_EQ(makePrint(&o, parseType("t2i32s")), 0);
  // The i32 field was numbered 1 within the tuple, and a plain i finds that same function: the
  // size plays no part in printing. The string s8 is matched to s likewise.
  EXPECT_EQ(makePrint(&o, parseType("i")), 1);
  // With no stream nothing can be written, which is fine for a type whose function exists already.
  EXPECT_EQ(makePrint(nullptr, parseType("s8")), 2);
  // The prototype of dump0 comes out before its parts and its body after them.
  EXPECT_EQ(o.str(),
            "static void dump0(FILE *file, HEAP v);\n"
            "/* dump.i 1 */\n"
            "/* dump.s 2 */\n"
            "static void dump0(FILE *file, HEAP v) {\n\tfprintf(file, \"(\");\n\tdump1(file, v.hp[0]);\n"
            "\tfprintf(file, \", \");\n\tdump2(file, v.hp[1]);\n\tfprintf(file, \")\");\n}\n");
  o.str("");
  // E has constants alone, so the printer switches on the tags 1 and 5. M has a single wrap
  // without a tag: a value that is no pointer must be None, and the field of Some sits in cell 0.
  makePrint(&o, parseType("(E)"));
  makePrint(&o, parseType("(M)"));
  EXPECT_EQ(o.str(),
            "static void dump3(FILE *file, HEAP v);\n"
            "static void dump3(FILE *file, HEAP v) { /* union 'E' type */\n\t\tswitch(v.lv) {\n"
            "\t\t\tcase 1: fprintf(file, \"Red\"); break;\n\t\t\tcase 5: fprintf(file, \"Blue\"); break;\n"
            "\t\t\tdefault: fprintf(file, \"ERR(tag=%d)\", v.lv);\n\t\t}\n}\n"
            "static void dump4(FILE *file, HEAP v);\n"
            "static void dump4(FILE *file, HEAP v) { /* union 'M' type */\n\tif(!ISPTR(v)) {\n"
            "\t\tfprintf(file, \"None\");\n\t\treturn;\n\t}\n\t\t\tfputs(\"(Some\", file);\n"
            "\t\t\tfputs(\" \", file);\n\t\t\tdump1(file, v.hp[0]);\n\t\t\tfputs(\")\", file);\n}\n");
  EXPECT_EQ(fatalText([] { makePrint(nullptr, parseType("t1b")); }),
            "internal error: no value function written for type 't1b'");
  std::ostringstream ignored;
  EXPECT_EQ(fatalText([&] { makePrint(&ignored, parseType("?")); }), "invalid type in print");
}

TEST(ValueFunctions, MutuallyRecursiveUnionsAreDeclaredFirst) {
  // A contains B and B contains A, so no order of the bodies puts every callee first; prototypes
  // have to come ahead.
  program(
      "Union \"A\" 0\nUnionC \"A\" \"Wrap\" \"t1(B)\"\n"
      "Union \"B\" 0\nUnionC \"B\" \"Back\" \"t1(A)\"\nUnionC \"B\" \"End\" \"t0\"\n");
  std::ostringstream o;
  makeCmp(&o, "(A)");
  std::string c = o.str();
  EXPECT_LT(c.find("static res_e cmp0(HEAP x, HEAP y, boolean less);"), c.find("cmpLater(cmp0,"));
  EXPECT_LT(c.find("cmpLater(cmp0,"), c.find("static res_e cmp0(HEAP x, HEAP y, boolean less) {"));
  // A has one wrapping constructor and no constants: no tag to order by.
  const std::string walk = "\tif(!cmpWalking()) return cmpWalk(cmp";
  EXPECT_NE(c.find("/* union 'A' type */\n" + walk + "0, x, y, less);\n\tuint16 ex = ordFor(x, -1);\n"),
            std::string::npos)
      << c;
  // B has the constant End at position 1, with the tag 4 * 1 + 1 = 5, which is the number passed
  // to ordFor.
  EXPECT_NE(c.find("/* union 'B' type */\n" + walk + "1, x, y, less);\n\tuint16 ex = ordFor(x, 5);\n"),
            std::string::npos)
      << c;
  o.str("");
  makeWireCopy(&o, parseType("(A)"));
  c = o.str();
  // Copy functions are numbered from 1, so A is copy1 and B is copy2.
  EXPECT_LT(c.find("void copy1(HEAP **hp, HEAP *dest, HEAP src);"), c.find("void copy2(HEAP **hp"));
  // The body of copy2 calls copy1 before copy1 is defined.
  EXPECT_LT(c.find("copy1(hp, &result.hp[0], src.hp[0]);"), c.find("void copy1(HEAP **hp, HEAP *dest, HEAP src) {"))
      << c;
}

TEST(ValueFunctions, Copies) {
  program("");
  std::ostringstream o;
  // Simple values need no copy function: the answer is -1 and the output stays empty.
  EXPECT_EQ(makeWireCopy(&o, parseType("i32")), -1);
  EXPECT_EQ(makeWireCopy(&o, parseType("t0")), -1);
  EXPECT_EQ(o.str(), "");
  EXPECT_EQ(makeWireCopy(&o, parseType("t2ii")), 1);
  EXPECT_EQ(makeWireCopy(&o, parseType("s")), 2);
  // Two simple fields can be copied in one block. A string's length in bytes is rounded up to
  // cells and one cell is added for the length itself: with cells of 4 bytes, 10 characters take
  // 13 / 4 = 3, plus 1, so 4. Both compare with copyLimit before moving the heap pointer.
  EXPECT_EQ(o.str(),
            "void copy1(HEAP **hp, HEAP *dest, HEAP src);\n"
            "void copy1(HEAP **hp, HEAP *dest, HEAP src) { /* simple tuple */\n\tHEAP result;\n"
            "\tif(*hp + 2 > copyLimit) throwException(WireOverflow);\n"
            "\tresult.hp = *hp;\n\t*dest = result;\n\t(*hp) += 2;\n\tmemcpy(result.hp, src.hp, sizeof(HEAP)*2);\n}\n"
            "void copy2(HEAP **hp, HEAP *dest, HEAP src);\n"
            "void copy2(HEAP **hp, HEAP *dest, HEAP src) { /* string */\n"
            "\tuint32 size = (src.hp[0].lv+sizeof(HEAP)-1)/sizeof(HEAP) + 1;\n\tHEAP result;\n"
            "\tif(*hp + size > copyLimit) throwException(WireOverflow);\n"
            "\tresult.hp = *hp;\n\t*dest = result;\n\t(*hp) += size;\n"
            "\tmemcpy(result.hp, src.hp, sizeof(HEAP)*size);\n}\n");
  o.str("");
  EXPECT_EQ(makeWireCopy(&o, parseType("ls")), 3);
  // The short and the long spelling of a list lead to the same function.
  EXPECT_EQ(makeWireCopy(&o, parseType("(list:s)")), 3);
  // The head is copied by a call, the tail by jumping back with new `dest` and `src`, so the C
  // stack does not grow with the length of the list.
  EXPECT_EQ(o.str(),
            "void copy3(HEAP **hp, HEAP *dest, HEAP src);\n"
            "void copy3(HEAP **hp, HEAP *dest, HEAP src) { /* union 'list' type */\n\tHEAP result;\ntailrecurse:\n"
            "\tif(!ISPTR(src)) { *dest = src; return; }\n"
            "\t\t\tif(*hp + 2 > copyLimit) throwException(WireOverflow);\n"
            "\t\t\tresult.hp = *hp;\n\t\t\t*dest = result;\n\t\t\t(*hp) += 2;\n"
            "\t\t\tcopy2(hp, &result.hp[0], src.hp[0]);\n"
            "\t\t\tdest = &result.hp[1];\n\t\t\tsrc = src.hp[1];\n\t\t\tgoto tailrecurse;\n}\n");
  EXPECT_EQ(fatalText([&] { makeWireCopy(&o, parseType("?")); }), "invalid type in copy");
}

TEST(ValueFunctions, ComparisonCalls) {
  program("");
  std::ostringstream o;
  // Simple types go straight to a primitive's macro with the number 0, and the empty tuple is
  // compared like an int. The tuple t2is needs functions of its own first; the call through ==.x
  // then carries the number of its cmp0.
  makeCmpCall(o, "==", "i");
  makeCmpCall(o, "<", "n32");  // a nat is ordered as a word
  makeCmpCall(o, "==", "t0");
  makeCmpCall(o, "==", "t2is");
  EXPECT_EQ(o.str(),
            "/* ==.i 0 */\n/* <.w 0 */\n/* ==.i 0 */\n"
            "static res_e cmp0(HEAP x, HEAP y, boolean less);\n/* cmp.i 1 */\n/* cmp.s 2 */\n"
            // The parts are left to the walk, the first pushed last.
            "static res_e cmp0(HEAP x, HEAP y, boolean less) {\n"
            "\tif(!cmpWalking()) return cmpWalk(cmp0, x, y, less);\n"
            "\tcmpLater(cmp2, x.hp[1], y.hp[1]);\n\tcmpLater(cmp1, x.hp[0], y.hp[0]);\n\treturn RES_EQ;\n}\n"
            "/* ==.x 0 */\n");
  EXPECT_EQ(fatalText([] { makeCmp(nullptr, "?"); }), "internal error: no value function written for type '?'");
}

TEST(ValueFunctions, HeapSizes) {
  // T contains itself and so has no bound. P has two constructors with fields, so its values need
  // a tag.
  program("Union \"T\" 0\nUnionC \"T\" \"Node\" \"t2(T)(T)\"\nUnionC \"T\" \"Leaf\" \"t0\"\n"
          "Union \"P\" 0\nUnionC \"P\" \"Pt\" \"t2ii\"\nUnionC \"P\" \"Q\" \"t1i\"\n");
  struct Case {
    const char* type;
    int unboxed, boxed;
  };
  // Unboxed, v3i takes three cells and one more, and (P) takes the two fields of its largest
  // constructor plus the tag. Lists, unknown types and a tuple holding a function have no fixed
  // size and give -1.
  const Case cases[] = {{"t2ii", 2, 8},  {"s10", 4, 5}, {"li", -1, -1}, {"v3i", 4, 11},
                        {"(P)", 3, 8},   {"?", -1, -1}, {"t2imii", -1, -1}};
  for (const Case& c : cases) {
    settings.unboxed = true;
    EXPECT_EQ(sizeofType(parseType(c.type)), c.unboxed) << c.type;
    settings.unboxed = false;
    EXPECT_EQ(sizeofType(parseType(c.type)), c.boxed) << c.type;
  }
  // `settings` is global; leaving it changed would alter the tests that run later in this process.
  settings = Settings();
  testing::internal::CaptureStdout();
  // The search through T is cut off at a depth limit, which reports the assumption on stdout and
  // answers -1 instead of recursing on.
  EXPECT_EQ(sizeofType(parseType("(T)")), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "sizeofType(..) - recursed too deep, so assuming unbounded recursive type..\n");
  EXPECT_EQ(fatalText([] { sizeofType(parseType("a0")); }), "unexpected type in size");
  EXPECT_EQ(sizeofType(nullptr), -1);
}

}  // namespace value_functions_test
