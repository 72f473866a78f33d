/*
 * Pins the text that showArgs gives for the driver's options, a record in the style of Haskell's
 * show. Unset texts appear as Nothing and set ones as Just with a quoted, escaped string.
 */
#include "driver/args.h"

#include <gtest/gtest.h>

#include "fatal_text.h"

namespace args_test {

using namespace orvo;

TEST(ShowArgs, Defaults) {
  EXPECT_EQ(showArgs(defaultArgs),
            "Args {bytecode = False, disassemble = False, showAST = False, showComp = False, doCPP = False, doTC = "
            "True, doNP = True, doInfer = False, analyseThis = Nothing, doCosts = True, ignoreLevel = False, "
            "floatIndex = False, emitBuiltins = True, liftFcts = True, tailCalls = True, zop_hack = False, "
            "experimental = False, vecdef_hack = False, debug = False, filename = Nothing, rax5prg = Nothing, "
            "rax5opts = Nothing, compileLevel = FullOrvo, help = False, verbose = False, version = False}");
}

TEST(ShowArgs, TextsAreQuotedWithEscapes) {
  Args a = defaultArgs;
  a.filename = "a \"b\"\\c.orvo";
  a.rax5prg =
      "\x0e"
      "H\t\x7f";
  // The literal is split because "1" is a hex digit and would otherwise join the \xa9 escape. The
  // two bytes are UTF-8 for code point 233, so one decimal escape is expected.
  a.rax5opts =
      "\xc3\xa9"
      "1";
  a.compileLevel = OrvoLevel::PROrvo;
  std::string shown = showArgs(a);
  EXPECT_NE(shown.find("filename = Just \"a \\\"b\\\"\\\\c.orvo\""), std::string::npos) << shown;
  // The \& keeps \SO followed by H from reading as the escape \SOH; below it likewise parts \233
  // from the digit 1.
  EXPECT_NE(shown.find("rax5prg = Just \"\\SO\\&H\\t\\DEL\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("rax5opts = Just \"\\233\\&1\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("compileLevel = PROrvo,"), std::string::npos) << shown;
}

TEST(ShowArgs, NeedsTheLevel) {
  Args a = defaultArgs;
  // An unknown level can be stored without an error; it fails only when the level is shown.
  a.compileLevel = LevelRequest::named("Fool");
  EXPECT_EQ(orvotest::fatalText([&] { showArgs(a); }), "unrecognised level: Fool");
}

}  // namespace args_test
