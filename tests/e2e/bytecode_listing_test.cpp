// poamc -d: the listing of a byte-code file.
#include <gtest/gtest.h>

#include <initializer_list>

#include "run_tool.h"

using orvotest::poamc;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

std::string bytes(std::initializer_list<int> bs) {
  std::string out;
  for (int b : bs) out += static_cast<char>(b);
  return out;
}

// Strings "a", "bc" and a text with a line break; one float; no doubles.
const std::string tables = bytes({0, 3, 1, 'a', 2, 'b', 'c', 3, 'x', '\n', 'y', 0, 1, 3}) + "1.5" + bytes({0, 0});

TEST(BytecodeListing, EverySection) {
  Sandbox box;
  box.write("prog.boam", tables +
                             // Box 0 with no handler, Rule 0 [5,9], Require 0 [True,False]
                             bytes({0, 0, 0, 3, 0, 0, 0, 52, 58, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2,
                                    3,  4, 5, 0, 0, 0, 0, 255, 255, 255, 255, 61, 0, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0,
                                    0,  9, 63, 0, 0, 0, 0, 2, 0, 0, 0, 2}) +
                             // MkInt -1, CallPrim 3, MkNone, CallVarF 1 2 3, Stream with direction In
                             bytes({0, 0, 0, 5, 0, 0, 0, 38, 10, 255, 255, 255, 255, 26, 3, 15, 69, 3, 1, 2,
                                    59, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0,
                                    0, 3}));
  const RunResult r = box.run(poamc(), {"-d", "-b", "prog.boam"});
  EXPECT_EQ(r.out,
            "\nStrings:\n0) a\n1) bc\n2) x\ny\n"
            "\nFloats:\n0) 1.5\n"
            "\nDoubles:\n"
            "\nPseudo nInstructions:\n0) Box 0 0 1 2 3 4 5 0 4294967295\n1) Rule 0 [5,9]\n2) Require 0 True False\n"
            "\nInstructions:\n0) MkInt (-1)\n1) CallPrim 3 NullT\n2) MkNone (-1)\n3) CallVarF 1 2 3\n"
            "4) Stream 1 In 0 0 1 2 3\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(box.exists("prog.oam"));
}

TEST(BytecodeListing, EmptySectionsKeepTheirHeadings) {
  Sandbox box;
  box.write("two.boam", bytes({0, 2, 1, 'a', 2, 'b', 'c', 0, 0, 0, 0}) + std::string(16, '\0'));
  const RunResult r = box.run(poamc(), {"-d", "two.boam"});
  EXPECT_EQ(r.out, "\nStrings:\n0) a\n1) bc\n\nFloats:\n\nDoubles:\n\nPseudo nInstructions:\n\nInstructions:\n");
  EXPECT_EQ(r.status, 0);
}

TEST(BytecodeListing, MalformedFileShowsWhatCameBefore) {
  Sandbox box;
  box.write("bad.boam", tables + bytes({0, 0, 0, 2, 0, 0, 0, 2, 27, 8}) + bytes({0, 0, 0, 0, 0, 0, 0, 0}));
  const RunResult bad = box.run(poamc(), {"-d", "bad.boam"});
  EXPECT_EQ(bad.out, "\nStrings:\n0) a\n1) bc\n2) x\ny\n\nFloats:\n0) 1.5\n\nDoubles:\n\nPseudo nInstructions:\n0) Return\n");
  EXPECT_EQ(bad.err, "poamc: unrecognised bytecode: 8\n");
  EXPECT_EQ(bad.status, 1);

  box.write("cut.boam", bytes({0, 2, 1, 'a', 5, 'b'}));
  const RunResult cut = box.run(poamc(), {"-d", "cut.boam"});
  EXPECT_EQ(cut.out, "\nStrings:\n0) a\n");
  EXPECT_EQ(cut.err, "poamc: truncated byte-code file: a table's string at byte 5\n");
  EXPECT_EQ(cut.status, 1);

  const RunResult missing = box.run(poamc(), {"-d", "none.boam"});
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.status, 1);
}

}  // namespace
