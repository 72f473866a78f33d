/*
 * Pushes small OAM programs through all the filter passes at once and compares the resulting
 * listing, the verbose counts or the fatal message. Since no pass can be run alone here, each
 * expected text is the combined effect of the passes, and a change in one of them may show up in a
 * case named after another. Instructions are removed, merged or moved, so both their presence and
 * their order are checked.
 */
#include "oam2c/filter.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "oam2c/log.h"
#include "oam_text.h"

namespace filter_test {

using namespace oam2c;
using orvotest::fatalText;

namespace {

// The filter edits the list in place, so the same list is printed afterwards.
std::string filtered(const std::string& text) {
  InstrList list = oam2ctest::read(text);
  filter(list);
  return oam2ctest::show(list);
}

}  // namespace

TEST(Filter, Passes) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  // Some results need tracing. Of two adjacent tuple and unpack pairs, one remains. A MaybeConsume
  // adds 1000 to its input, so inputs 0, 1 and 2 become 0 1001 2, and the set moves behind
  // MatchedRule. MatchAvailable belongs to the pattern after it: the patterns MatchInt, MatchNone
  // and MatchVar are inputs 0, 1 and 2, which gives AvailSet 0 2. A label ends the removal of dead
  // code, so Push 2 after "g" survives. A second output check in a box becomes a jump to the exit
  // label placed before the first.
  const Case cases[] = {
      {"tuple and unpack", "MkTuple 2\nUnpack 2 \"#tuple\"\nMkTuple 2\nUnpack 2 \"#tuple\"\n",
       "\tMkTuple 2\n\tUnpack 2 \"#tuple\"\n"},
      {"empty initialiser", "Label \"b_init\"\nSchedule\nLabel \"b_initx\"\nSchedule\n",
       "Label \"b_initx\"\n\tSchedule\n"},
      {"output check with reorder", "Label \"b\"\nCopyInput 0\nCheckOutputs\nWrite 0\nReorder\nSchedule\nLabel \"c\"\n",
       "Label \"b\"\n\tExtension.CopyAllInputs\nLabel \"b_exit\"\n\tExtension.CheckOutputs&Reorder\nLabel \"c\"\n"},
      {"output check alone", "Label \"b\"\nCopyInput 0\nCheckOutputs\nSchedule\nReturn\n",
       "Label \"b\"\n\tExtension.CopyAllInputs\nLabel \"b_exit\"\n\tCheckOutputs\n\tReturn\n"},
      {"after a tail call", "TailCall \"f\" 1 0 2\nPush 1\nLabel \"g\"\nPush 2\nRequire \"b\" True\n",
       "\tTailCall \"f\" 1 0 2\nLabel \"g\"\n\tPush 2\n"},
      {"system functions",
       "Label \"s_read\"\nInput\nLabel \"inner\"\nSchedule\nLabel \"s_endoffile\"\nRaise \"EndOfFile\"\n"
       "Label \"s_read2\"\nReturn\n",
       "Label \"inner\"\nLabel \"s_read2\"\n\tReturn\n"},
      {"inputs", "Label \"b\"\nCopyInput 2\nCopyInput 1\nCopyInput 0\nPush 1\n",
       "Label \"b\"\n\tExtension.CopyAllInputs\n\tPush 1\n"},
      {"consume", "MatchRule\nConsume 0\nMaybeConsume 1\nConsume 2\nMatchedRule\n",
       "\tMatchRule\n\tMatchedRule\n\tExtension.ConsumeSet 0 1001 2\n"},
      {"available inputs", "MatchRule\nMatchAvailable\nMatchInt 1\nMatchNone\nMatchAvailable\nMatchVar 0\n",
       "\tExtension.AvailSet 0 2\n\tMatchRule\n\tMatchInt 1\n\tMatchNone\n\tMatchVar 0\n"},
      {"matching", "MatchRule\nMatchAvailable\nMatchAny\nConsume 0\nMatchedRule\nPush 1\n",
       "\tExtension.AvailSet 0\n\tMatchRule\n\tMatchedRule\n\tExtension.ConsumeSet 0\n\tPush 1\n"},
      {"two output checks", "Label \"b\"\nCopyInput 0\nIf \"l\"\nCheckOutputs\nSchedule\nLabel \"l\"\nCheckOutputs\n",
       "Label \"b\"\n\tExtension.CopyAllInputs\n\tIf \"l\"\nLabel \"b_exit\"\n\tCheckOutputs\nLabel \"l\"\n"
       "\tGoto \"b_exit\"\n"},
      {"box without inputs", "Box \"a\" \"a\" 1 1 1 0 1 \"a_init\" \"a_handler\"\nLabel \"a\"\nPush 1\nCheckOutputs\n",
       "Box \"a\" \"a\" 1 1 1 0 1 \"a_init\" \"a_handler\"\nLabel \"a\"\n\tPush 1\nLabel \"a_exit\"\n\tCheckOutputs\n"},
      {"space bounds", "WithinSpace 10 20 \"\"\nDoneWithinSpace \"\"\nWithinSpace 1 2 \"E\"\n",
       "\tExtension.WithinHeap \"HeapOverflow\" 10\n\tExtension.WithinStack \"StackOverflow\" 20\n"
       "\tExtension.DoneWithinStack\n\tExtension.DoneWithinHeap\n\tExtension.WithinHeap \"E\" 1\n"
       "\tExtension.WithinStack \"E\" 2\n"},
      {"time bound", "Within \"h_t\" 5\nDoneWithin\nLabel \"h_t\"\nRaiseWithin\nMkTuple 0\nRaise \"Timeout\"\n",
       "\tWithin \"ExpressionWithin\" 5\n\tDoneWithin\n\tRaise \"Timeout\"\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(filtered(c.in), c.out) << c.name;
}

TEST(Filter, Counts) {
  // The counts are printed only in verbose mode. The flag is global and is cleared right after the
  // run, so that later tests print nothing extra.
  settings.verbose = true;
  testing::internal::CaptureStdout();
  filtered("MkTuple 1\nUnpack 1 \"#tuple\"\nLabel \"b\"\nCopyInput 1\nCopyInput 0\nCheckOutputs\nWrite 0\nSchedule\n");
  settings.verbose = false;
  // The units differ between passes. The two CopyInput lines count as one optimization because
  // they form one run, whereas Write and Schedule behind the output check count as two removed
  // instructions.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\t1 x Peephole optimization of [mktuple, unpack]\n"
            "\t0 x Deadcode removal of empty _init calls\n"
            "\t2 x Deadcode removal of trailing code of checkoutputs and tailcall\n"
            "\t0 x Deadcode removal of system functions\n"
            "\t1 x Optimization of copyinput\n"
            "\t0 x Optimization of consume\n"
            "\t0 x Optimization of match avail\n"
            "\t0 x Optimization of matching\n"
            "\t0 x Optimization of box output\n"
            "\t0 x Fixing of within\n");
}

TEST(Filter, Errors) {
  struct Case {
    const char* in;
    const char* error;
  };
  // Inputs must be copied in descending order down to 0: after 2 the next has to be 1, and both
  // another instruction and the end of the program count as a gap. A time bound needs an existing
  // label whose code has the full handler shape; leaving out the MkTuple 0 is enough to reject it.
  // An output check needs a box around it, because the exit label is named after that box.
  const Case cases[] = {
      {"CopyInput 2\nCopyInput 0\n", "CopyInput - out of order instructions. Expected 1 found 0"},
      {"CopyInput 2\nCopyInput 1\nPush 1\n", "CopyInput - missing instructions. Expected 0"},
      {"CopyInput 1\n", "CopyInput - missing instructions. Expected 0"},
      {"Within \"h\" 5\nLabel \"h\"\nRaiseWithin\nRaise \"Timeout\"\n", "Within - invalid handler"},
      {"Within \"nowhere\" 5\n", "Within - invalid handler"},
      {"Push 1\nCheckOutputs\n", "output check outside a box at OAM line 2"},
      {"CopyInput\n", "malformed CopyInput at OAM line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { filtered(c.in); }), c.error) << c.in;
}

}  // namespace filter_test
