/*
 * Loads a table of devices from a temporary file and looks entries up by kind, name and direction.
 * Each line gives a kind, a name, a C value and the types for input and output, where an empty
 * type means that direction is not offered. The table is global and stays loaded for all the
 * lookups that follow.
 */
#include "oam2c/io.h"

#include <gtest/gtest.h>

#include "fatal_text.h"
#include "run_tool.h"

namespace io_test {

using namespace oam2c;
using orvotest::fatalText;

TEST(IoFile, Lookups) {
  orvotest::Sandbox box;
  box.write("io.txt",
            "# devices\n"
            " stream, hidden, x, STREAMIN, STREAMIN\n"
            "\n"
            "stream, std_out, stdout, , STREAMOUT\n"
            "stream , std_in ,stdin, STREAMIN ,\n"
            "interrupt, irq*, x, INTERRUPT, INTERRUPT  \n"
            "memory, port*, (*(volatile char*)0x3e0), MMAPIN, MMAPOUT\n"
            "stream, twice, first, , EXIT\n"
            "stream, twice, second, STREAMIN, EXIT\n"
            "streams, odd, x, CLOCK, CLOCK\n");
  loadIO(box.dir() + "/io.txt");
  struct Case {
    const char* kind;
    const char* name;
    bool out;
    BoxInfoKind type;
    const char* value;
  };
  // A name ending in a star matches by prefix, and the value is then the name asked for, not the
  // one in the file: irq7 gives "irq7", not "x". When a name is listed twice, the first line
  // decides.
  const Case found[] = {
      {"stream", "std_out", true, boxinfo_streamout, "stdout"},
      {"stream", "std_in", false, boxinfo_streamin, "stdin"},
      {"interrupt", "irq7", false, boxinfo_interrupt, "irq7"},
      {"memory", "port1", true, boxinfo_mmapout, "port1"},
      {"stream", "twice", true, boxinfo_exit, "first"},
  };
  for (const Case& c : found) {
    IoInfo info;
    EXPECT_EQ(findIOInfo(c.kind, c.name, c.out, info), c.type) << c.name;
    EXPECT_EQ(info.value, c.value) << c.name;
  }
  struct Bad {
    const char* kind;
    const char* name;
    bool out;
    const char* error;
  };
  // The first line named "twice" has no input type, and the search does not go on to the second,
  // which has one. Names without a star must match in full, so both "std" and "std_out_2" fail.
  // The line for "hidden" starts with a space and is skipped, and the kind "streams" does not
  // answer for "stream".
  const Bad bad[] = {
      {"stream", "std_out", false, "io 'stream' 'std_out' is specifed with wrong direction"},
      {"stream", "twice", false, "io 'stream' 'twice' is specifed with wrong direction"},
      {"stream", "std", true, "unknown io 'stream' 'std'"},
      {"stream", "std_out_2", true, "unknown io 'stream' 'std_out_2'"},
      {"stream", "hidden", false, "unknown io 'stream' 'hidden'"},
      {"stream", "odd", false, "unknown io 'stream' 'odd'"},
  };
  for (const Bad& c : bad) {
    IoInfo info;
    EXPECT_EQ(fatalText([&] { findIOInfo(c.kind, c.name, c.out, info); }), c.error);
  }
  // Type names are case sensitive, and an unknown one gives boxinfo_none instead of a fatal error.
  EXPECT_EQ(parseIOType("MMAPOUT"), boxinfo_mmapout);
  EXPECT_EQ(parseIOType("mmapout"), boxinfo_none);
  EXPECT_EQ(fatalText([] { loadIO("/nonexistent/io.txt"); }), "unable to open io file </nonexistent/io.txt>");
}

}  // namespace io_test
