// poamc -d: the listing of a byte-code file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <sstream>
#include <vector>

#include "run_tool.h"

namespace bytecode_listing_test {

using orvotest::poamc;
using orvotest::RunResult;
using orvotest::Sandbox;

namespace {

// Taking ints lets a list hold values above 127, such as 255, which a list of char could reject as
// narrowing. Zero bytes are kept, since the string carries its own length.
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
  // With -b beside -d the file is still listed rather than compiled; the last check of this test,
  // that no prog.oam appears, belongs to the same point.
  const RunResult r = box.run(poamc(), {"-d", "-b", "prog.boam"});
  // The listing is compared whole. The string with a line break runs on to a second line that has
  // no number. The missing handler of the Box prints unsigned as 4294967295, while a negative
  // MkInt prints signed and in parentheses; CompiledProgram searches for both forms.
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
  // A section without entries still prints its heading and a blank line, so a reader of the
  // listing can rely on all five headings.
  EXPECT_EQ(r.out, "\nStrings:\n0) a\n1) bc\n\nFloats:\n\nDoubles:\n\nPseudo nInstructions:\n\nInstructions:\n");
  EXPECT_EQ(r.status, 0);
}

TEST(BytecodeListing, MalformedFileShowsWhatCameBefore) {
  Sandbox box;
  box.write("bad.boam", tables + bytes({0, 0, 0, 2, 0, 0, 0, 2, 27, 8}) + bytes({0, 0, 0, 0, 0, 0, 0, 0}));
  const RunResult bad = box.run(poamc(), {"-d", "bad.boam"});
  // What was read before the fault stays on the output and the message goes to the error output.
  // The listing ends after the Return entry, and the Instructions heading is never reached.
  EXPECT_EQ(bad.out, "\nStrings:\n0) a\n1) bc\n2) x\ny\n\nFloats:\n0) 1.5\n\nDoubles:\n\nPseudo nInstructions:\n0) Return\n");
  EXPECT_EQ(bad.err, "poamc: unrecognised bytecode: 8\n");
  EXPECT_EQ(bad.status, 1);

  box.write("cut.boam", bytes({0, 2, 1, 'a', 5, 'b'}));
  const RunResult cut = box.run(poamc(), {"-d", "cut.boam"});
  // The string read before the cut is listed, and no further heading follows it.
  EXPECT_EQ(cut.out, "\nStrings:\n0) a\n");
  EXPECT_EQ(cut.err, "poamc: truncated byte-code file: a table's string at byte 5\n");
  EXPECT_EQ(cut.status, 1);

  // For a file that does not exist only the empty output and the status are checked; the wording
  // of the message is left open.
  const RunResult missing = box.run(poamc(), {"-d", "none.boam"});
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.status, 1);
}

// The opcode names of the OAM text without labels: declarations, then code.
std::pair<std::vector<std::string>, std::vector<std::string>> oamOpcodes(const std::string& oam) {
  // These are the opcodes expected under the listing's "Pseudo nInstructions" heading. A
  // declaration missing from this set would be counted as code, and both comparisons in
  // CompiledProgram would fail.
  static const std::set<std::string> declarations = {"Box",  "Stream", "Port", "Operation", "Interrupt",
                                                     "Wire", "Rule",   "Function", "Require"};
  std::pair<std::vector<std::string>, std::vector<std::string>> out;
  std::istringstream lines(oam);
  for (std::string line; std::getline(lines, line);) {
    // An opcode without operands has no space after it; find then gives npos and substr takes the
    // whole line.
    const std::string op = line.substr(0, line.find(' '));
    // Labels are skipped because the listing has no entries for them.
    if (op.empty() || op == "Label") continue;
    (declarations.count(op) ? out.first : out.second).push_back(op);
  }
  return out;
}

// The same from a listing, with the string lines and all instruction texts.
struct Listed {
  // strings keeps each line with its number, which is why the test searches for ") Shape".
  // instructions drops the numbers and holds declarations and code together, in listing order.
  std::vector<std::string> decls, code;
  std::string strings, instructions;
};
Listed listed(const std::string& out) {
  Listed l;
  std::istringstream lines(out);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    // A line that ends in a colon is taken as a heading, so this reader suits listings whose
    // strings neither end in a colon nor contain line breaks.
    if (line.empty() || line.back() == ':') {
      if (!line.empty()) section = line;
      continue;
    }
    // The first ") " is the one after the entry's number, so parentheses in operands do no harm:
    // "0) MkInt (-1)" gives the entry "MkInt (-1)" and the opcode "MkInt".
    const std::string entry = line.substr(line.find(") ") + 2);
    const std::string op = entry.substr(0, entry.find(' '));
    if (section == "Strings:") {
      l.strings += line + "\n";
    } else if (section == "Pseudo nInstructions:" || section == "Instructions:") {
      (section == "Instructions:" ? l.code : l.decls).push_back(op);
      l.instructions += entry + "\n";
    }
  }
  return l;
}

// poamc -b, then poamc -d: the listing holds the program's instructions in
// order, declarations apart, with every name numbered.
TEST(BytecodeListing, CompiledProgram) {
  Sandbox box;
  box.copyFixture("bytecode_prog.orvo", "prog.orvo");
  // This second program has a box without a handler, which the fixture has not: the checks at the
  // end need one program of each kind.
  box.write("plain.orvo",
            "f :: int 32 -> int 32;\nf n = n;\nbox b\nin (x :: int 32)\nout (y :: int 32)\nmatch\n  x -> f x;\n"
            "stream input from \"std_in\";\nstream output to \"std_out\";\nwire b (input) (output);\n");
  // The plain compilations write the .oam text that the listings are compared with.
  ASSERT_EQ(box.run(poamc(), {"prog.orvo"}).status, 0);
  ASSERT_EQ(box.run(poamc(), {"plain.orvo"}).status, 0);
  const auto [decls, code] = oamOpcodes(box.read("prog.oam"));
  const RunResult b = box.run(poamc(), {"-b", "prog.orvo"});
  EXPECT_EQ(b.err, "");
  ASSERT_EQ(b.status, 0);
  ASSERT_TRUE(box.exists("prog.boam"));
  const RunResult d = box.run(poamc(), {"-d", "prog.boam"});
  EXPECT_EQ(d.err, "");
  EXPECT_EQ(d.status, 0);
  const Listed l = listed(d.out);
  EXPECT_EQ(l.decls, decls);
  EXPECT_EQ(l.code, code);
  // Foreign names and union names are strings; a handled exception is found;
  // negative numbers keep their sign.
  EXPECT_NE(l.strings.find(") &triple\n"), std::string::npos);
  EXPECT_NE(l.strings.find(") Shape\n"), std::string::npos);
  // The negative numbers are matched to the end of their line. The other three end in a space, so
  // that any operands will do but a longer opcode with the same beginning will not.
  for (const char* line : {"MkInt (-7)\n", "MkInt (-2)\n", "MatchExn ", "CallExtern ", "UnionC "}) {
    EXPECT_NE(l.instructions.find(line), std::string::npos) << line;
  }
  // The box with a handler has its offset; a box without one has "none".
  EXPECT_EQ(l.instructions.find(" 4294967295\n"), std::string::npos);
  ASSERT_EQ(box.run(poamc(), {"-b", "plain.orvo"}).status, 0);
  const Listed h = listed(box.run(poamc(), {"-d", "plain.boam"}).out);
  EXPECT_EQ(h.decls, oamOpcodes(box.read("plain.oam")).first);
  EXPECT_NE(h.instructions.find(" 4294967295\n"), std::string::npos);
}

}  // namespace

}  // namespace bytecode_listing_test
