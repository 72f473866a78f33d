/*
 * Checks how the box and wire tables are built from OAM text, including default sizes, warnings,
 * fatal messages and listings. A test passes text to tablesOf, which loads a device file, filters
 * the instructions and fills the global tables, and then reads those tables through allBoxes,
 * allWires or findBox. The tables outlive the call, but the global settings are put back to their
 * defaults before it returns. A test that calls a function depending on the settings afterwards
 * must therefore set them again.
 */
#include "oam2c/boxes.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "oam2c/filter.h"
#include "oam2c/log.h"
#include "oam_text.h"
#include "run_tool.h"

namespace boxes_test {

using namespace oam2c;
using orvotest::fatalText;

namespace {

// Builds the tables of an OAM text with a small device file; returns what
// the run wrote on standard error.
std::string tablesOf(const std::string& text, Settings with = Settings()) {
  orvotest::Sandbox box;
  // The sandbox gives this run its own device file, so results do not depend on an installed one.
  // The patterns typed::*, irq* and port* let the tests vary the device name.
  box.write("io.txt",
            "stream, std_in, stdin, STREAMIN,\n"
            "stream, std_out, stdout, , STREAMOUT\n"
            "stream, typed::*, x, STREAMIN, STREAMOUT\n"
            "interrupt, irq*, x, INTERRUPT,\n"
            "memory, port*, x, MMAPIN, MMAPOUT\n");
  loadIO(box.dir() + "/io.txt");
  settings = with;
  InstrList list = oam2ctest::read(text);
  // Capture begins after loading and reading, so the returned text holds only what the steps below
  // write.
  testing::internal::CaptureStderr();
  // Runs on return and on a throw alike, so that a test expecting a fatal error does not pass its
  // settings on to the next one.
  struct Restore {
    ~Restore() { settings = Settings(); }
  } restore;
  try {
    // The union table comes before the boxes because a wire's type can name a union, as (U) does
    // in the error cases.
    filter(list);
    initUnions(list);
    initBoxes(list);
  } catch (...) {
    // The test library allows one capture of standard error at a time, so it has to end before the
    // exception leaves; otherwise the next call could not start its own.
    testing::internal::GetCapturedStderr();
    throw;
  }
  return testing::internal::GetCapturedStderr();
}

Settings boxed() {
  Settings s;
  s.unboxed = false;
  return s;
}

// Flags and device are printed only when set, so an expected line without +init also asserts that
// there is no initialiser.
std::string boxLine(const BoxInfo* b) {
  return *b->name + " " + std::to_string(b->type) + " heap=" + std::to_string(b->heapSize) +
         " stack=" + std::to_string(b->stackSize) + (b->initilizer ? " +init" : "") + (b->handler ? " +handler" : "") +
         (b->fair ? " +fair" : "") + (b->hasDevice ? " <" + b->device + ">" : "");
}

// Source first, then destination, which is the reverse of a Wire line in OAM text.
std::string wireLine(const WireInfo* w) {
  return *w->fromBox->name + "." + std::to_string(w->fromPos) + "->" + *w->toBox->name + "." +
         std::to_string(w->toPos) + " heap=" + std::to_string(w->heapSize);
}

template <class T, class F>
std::vector<std::string> lines(const std::vector<T*>& items, F f) {
  std::vector<std::string> out;
  for (const T* i : items) out.push_back(f(i));
  return out;
}

}  // namespace

TEST(BoxTable, BoxesFlagsAndOrder) {
  // The table is ordered by ascending type, and the three boxes of type 1 stand in reverse order
  // of the text. Sizes of 0 become 10000. The label my_box_init marks an initialiser although the
  // Box line says x, while C has none because only C_init2 exists. A box is fair when its code
  // contains Reorder, which C lacks. A port without a width gets p8, and an explicit p16 is kept.
  std::string err = tablesOf(
      "Stream \"out\" Out \"s_write\" \"std_out\" 0 1 0\n"
      "Box \"A\" \"A\" 100 50 1 1 1 \"A_init\" \"A_handler\"\n"
      "Box \"my_box\" \"my_box\" 0 0 0 15 1 \"x\" \"y\"\n"
      "Interrupt \"tick\" In \"s_read\" \"irq3\" 0 1 250\n"
      "MMap \"reg\" In \"s_read\" \"port7\" 0 1 0\n"
      "MMap \"reg2\" Out \"s_write\" \"port8:p16\" 0 1 0\n"
      "Stream \"in\" In \"s_read\" \"std_in\" 0 1 0\n"
      "Box \"C\" \"C\" 1 1 0 0 0 \"C_init\" \"C_handler\"\n"
      "Label \"A_init\"\nLabel \"A_handler\"\nLabel \"C_init2\"\nLabel \"my_box_init\"\n"
      "Label \"A\"\nCopyInput 0\nCheckOutputs\nReorder\nSchedule\n"
      "Label \"my_box\"\nCheckOutputs\nReorder\nSchedule\n"
      "Label \"C\"\nCheckOutputs\nSchedule\n");
  EXPECT_EQ(lines(allBoxes(), boxLine),
            (std::vector<std::string>{"C 1 heap=1 stack=1", "my_box 1 heap=10000 stack=10000 +init +fair",
                                      "A 1 heap=100 stack=50 +init +handler +fair", "in 2 heap=0 stack=0 <std_in>",
                                      "out 3 heap=0 stack=0 <std_out>", "tick 4 heap=0 stack=0 <irq3>",
                                      "reg 9 heap=0 stack=0 <port7:p8>", "reg2 10 heap=0 stack=0 <port8:p16>"}));
  // A box's number is its position in the table order above, not in the text.
  EXPECT_EQ(getBoxNumber(findBox("C")), 0);
  EXPECT_EQ(getBoxNumber(findBox("A")), 2);
  EXPECT_EQ(findBox("tick")->timeout, 250);
  EXPECT_NE(err.find("WARNING: output 14 of 'my_box' is unwired\n"), std::string::npos);
  // Fifteen outputs, as my_box has, are still accepted; sixteen is the first count that stops the
  // run.
  EXPECT_EQ(fatalText([] { tablesOf("Box \"b\" \"b\" 1 1 0 16 1 \"i\" \"h\"\n"); }),
            "more than 15 output wires for box 'b' (16) - sorry, can't compile with current RTS");
  EXPECT_EQ(fatalText([] { tablesOf("Box \"b\" \"b\" 1 1 0\n"); }), "malformed Box at OAM line 1");
}

TEST(BoxTable, WireSizes) {
  const std::string boxes =
      "Box \"b\" \"b\" 1 1 4 4 1 \"i\" \"h\"\n"
      "Stream \"in\" In \"s_read\" \"std_in\" 0 1 0\n"
      "Stream \"out\" Out \"s_write\" \"std_out\" 0 1 0\n"
      "Interrupt \"irq\" In \"s_read\" \"irq1\" 0 1 0\n"
      "MMap \"reg\" In \"s_read\" \"port1\" 0 1 0\n";
  // In unboxed code the type decides the size: t2ii needs 2 whatever the text says, and a plain i
  // goes by value with no heap, except towards the output stream, where it gets 50. The list type
  // li has no bound, so the 7 given in the text is kept. The wire from an unknown box draws
  // warnings and is left out of the table.
  std::string err = tablesOf(boxes +
                             "Wire \"b\" 0 \"in\" 0 16 0 \"t2ii\"\n"
                             "Wire \"b\" 1 \"irq\" 0 8 0 \"i\"\n"
                             "Wire \"b\" 2 \"reg\" 0 8 0 \"i\"\n"
                             "Wire \"out\" 0 \"b\" 0 10 0 \"i\"\n"
                             "Wire \"b\" 3 \"b\" 1 7 0 \"li\"\n"
                             "Wire \"b\" 3 \"nowhere\" 0 1 0 \"i\"\n");
  EXPECT_EQ(lines(allWires(), wireLine), (std::vector<std::string>{"b.1->b.3 heap=7", "b.0->out.0 heap=50",
                                                                  "reg.0->b.2 heap=0", "irq.0->b.1 heap=0",
                                                                  "in.0->b.0 heap=2"}));
  EXPECT_EQ(err,
            "WARNING: poamc/oam2c disagree on wire sizes: in.0->b.0  poamc=16 oam2c=2 type=t2ii\n"
            "WARNING: poamc/oam2c disagree on wire sizes: irq.0->b.1  poamc=8 oam2c=value type=i\n"
            "WARNING: poamc/oam2c disagree on wire sizes: reg.0->b.2  poamc=8 oam2c=value type=i\n"
            "WARNING: poamc/oam2c disagree on wire sizes: b.0->out.0  poamc=10 oam2c=value type=i\n"
            "WARNING: poamc/oam2c disagree on wire sizes: b.1->b.3  poamc=7 oam2c=unbounded type=li\n"
            "WARNING: can't wire to unknown output box 'nowhere'\n"
            "WARNING: input 3 of 'b' was already wired to 'b'\n"
            "WARNING: output 2 of 'b' is unwired\n"
            "WARNING: output 3 of 'b' is unwired\n");
  // Boxed code needs no type and takes the stated 60 as it is.
  tablesOf(boxes + "Wire \"out\" 0 \"b\" 0 60 0 NullT\n", boxed());
  EXPECT_EQ(allWires().front()->heapSize, 60);
  // Without a figure: the default, unless -mw says otherwise.
  Settings mw = boxed();
  mw.minWireSize = 20;
  const char* untyped = "Wire \"b\" 1 \"b\" 0 0 0 NullT\n";
  for (auto [with, size] : {std::pair{boxed(), 10000}, {mw, 20}}) {
    tablesOf(boxes + untyped, with);
    EXPECT_EQ(allWires().front()->heapSize, size);
  }
  // A list has no bound to compute a size from, so with a stated size of 0 unboxed code also falls
  // back to 10000, or to the 20 set as minimum.
  tablesOf(boxes + "Wire \"b\" 1 \"b\" 0 0 0 \"li\"\n");
  EXPECT_EQ(allWires().front()->heapSize, 10000);
  tablesOf(boxes + "Wire \"b\" 1 \"b\" 0 0 0 \"li\"\n", mw);
  EXPECT_EQ(allWires().front()->heapSize, 20);
}

TEST(BoxTable, WireErrors) {
  const std::string boxes =
      "Box \"b\" \"b\" 1 1 1 1 1 \"i\" \"h\"\n"
      "Stream \"in\" In \"s_read\" \"std_in\" 0 1 0\n"
      "Stream \"out\" Out \"s_write\" \"std_out\" 0 1 0\n";
  Settings mw0 = boxed();
  // With a minimum of 0 there is no fallback left for a wire whose text gives no size either, so
  // that case must stop.
  mw0.minWireSize = 0;
  struct Case {
    std::string wire;
    Settings with;
    const char* error;
  };
  const Case cases[] = {
      {"Wire \"b\" 0 \"b\" 0 4 0 NullT\n", Settings(), "no type for wire b.0->b.0"},
      {"Wire \"b\" 0 \"b\" 0 0 0 NullT\n", mw0, "no size for wire b.0-> b.0 - specify a '-mw<size>'?"},
      {"Wire \"out\" 0 \"in\" 0 4 0 \"i\"\n", Settings(), "wiring io boxes 'out' & 'in' directly together doesn't work"},
      {"Wire \"b\" 0 \"b\" 0 4 0 \"t2imii\"\n", Settings(), "unsupported type 't2imii' on wire b.0->b.0"},
      {"Wire \"b\" 0 \"b\" 0 4 0 \"(U)\"\nUnion \"U\" 0\nUnionC \"U\" \"F\" \"t1l?\"\n", Settings(),
       "unsupported type '(U)' on wire b.0->b.0"},
      {"Wire \"b\" 0 \"b\" 0 4\n", Settings(), "malformed Wire at OAM line 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(fatalText([&] { tablesOf(boxes + c.wire, c.with); }), c.error) << c.wire;
  // Boxed code copies any value.
  EXPECT_EQ(fatalText([&] { tablesOf(boxes + "Wire \"b\" 0 \"b\" 0 4 0 \"t2imii\"\n", boxed()); }), "no error");
}

TEST(BoxTable, Listings) {
  // The wire from in has no type in its own line, and the listing shows it with i, the part after
  // typed:: in the device name. The second Wire line names the input stream as its destination and
  // adds nothing to the listing.
  tablesOf(
      "Box \"b\" \"b\" 5 6 1 1 1 \"b_init\" \"h\"\n"
      "Stream \"in\" In \"s_read\" \"typed::i\" 0 1 9\n"
      "Label \"b_init\"\nMkInt 1\nSchedule\n"
      "Wire \"b\" 0 \"in\" 0 16 0\n"
      "Wire \"in\" 0 \"b\" 0 16 3 \"i\"\n",
      Settings());
  testing::internal::CaptureStdout();
  dumpBoxes();
  dumpWires();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Boxes:\n\tbox b heap=5 stack=6 ins=1 outs=1 +init\n"
            "\tstream from <typed> as in heap=0 stack=0 ins=0 outs=1 timeout=9\n"
            "Wires:\n\tin.0->b.0 heap=0 type=i\n");
}

TEST(BoxTable, ProgramSizes) {
  const char* text = "Box \"b\" \"b\" 100 50 0 0 1 \"i\" \"h\"\nBox \"c\" \"c\" 10 70 0 0 1 \"i\" \"h\"\n";
  Settings m32c;
  m32c.arch = "m32c";
  tablesOf(text, m32c);
  // tablesOf has already restored the defaults, and programSizes reads the current settings, so
  // the architecture must be set once more.
  settings = m32c;
  ProgramSizes s = programSizes();
  // For this architecture the sizes are the largest of any box, each taken on its own: stack 70
  // comes from c and heap 100 from b.
  EXPECT_EQ(std::vector<int>({s.stack, s.heap, s.wire}), std::vector<int>({70, 100, 0}));
  // The tables are not rebuilt here; under the default settings the same boxes give 10000 for
  // both, since their own figures are smaller.
  settings = Settings();
  s = programSizes();
  EXPECT_EQ(std::vector<int>({s.stack, s.heap, s.wire}), std::vector<int>({10000, 10000, 0}));
  settings.minStackSize = 20000;
  EXPECT_EQ(programSizes().stack, 20000);
  // These assignments bypass the restoring in tablesOf, so the test has to undo them for those
  // that run after it.
  settings = Settings();
}

}  // namespace boxes_test
