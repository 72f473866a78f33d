// The stand-in analysis program is the oracle of the -R tests: its checks
// must find each kind of fault.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"

namespace rax5_standin_test {

namespace {

std::string program(const std::string& functions, long blocks, const std::string& boxes = "") {
  return "\n-- 3 declarations in total\n-- 2 function declarations, split into " + std::to_string(blocks) +
         " letrec blocks\n-- checksum: 1\nprogram\n\n-- Functions\n" + functions + "-- Boxes\n" + boxes;
}

TEST(Rax5StandIn, ChecksHeaderBlocksAndDefinitions) {
  const std::string f = "{f :: (int -> int) (x :: int) =\n   (g $$ x ) }\n", g = "{g :: (int -> int) (y :: int) =\n (Cons  y ) }\n";
  const std::string lifted =
      "{{-## FUND (lifted) f_LIFTED :: int ->int  int-}\n f_LIFTED :: (int -> int) (x :: int) =\n (bittest $$ x  x ) }\n";
  // The boxes' values.
  const std::string lets = "glet x = 1 in glet y = 2 in\n";
  struct Case {
    std::string text, extra, out;
    int status;
  };
  for (const Case& c : {
           Case{program(f + g, 2), "", "OK: 3 declarations, 2 blocks, 1 applications\n", 0},
           Case{program(f + g, 3), "", "blocks: 2 of 3\n", 2},
           Case{program(f, 1), "", "undefined: g\nunbound: g\n", 2},
           Case{program(f, 1), "allow=h,g", "OK: 3 declarations, 1 blocks, 1 applications\n", 0},
           Case{program(f + g + g, 3), "", "defined 2 times: g\n", 2},
           Case{program(g, 1, lets + "(k $$ x  {-potential h-o fct-})\n(f_LIFTED $< y )\n"), "",
                "unknown to the printer: k\nundefined: f_LIFTED\nunbound: k\n", 2},
           // The mark belongs to k alone, not to the applications around
           // it or before it on the line.
           Case{program(f + g, 2, lets + "(f $$ y ) (g $$ (k $$ y  {-potential h-o fct-}) )\n"), "",
                "unknown to the printer: k\nunbound: k\n", 2},
           // A name read is bound somewhere in the program.
           Case{program(f + g, 2, "(g $$ z )\n"), "", "unbound: z\n", 2},
           // A parameter of a function type, bound by an alternative's
           // pattern, may be applied.
           Case{program(g, 1, lets + "   (k <<Just int->int>>) ->\n(k $$ x  {-potential h-o fct-})\n"), "",
                "OK: 3 declarations, 1 blocks, 1 applications\n", 0},
           Case{program(g, 1, lets + "   (k <<Just int>>) ->\n(k $$ x  {-potential h-o fct-})\n"), "",
                "unknown to the printer: k\n", 2},
           Case{program(g, 1, lets + "   (k <<Just int->int->int>>) ->\n(k $$ x  y  {-potential h-o fct-})\n"), "",
                "OK: 3 declarations, 1 blocks, 1 applications\n", 0},
           // So may one a box input's bundle pattern binds.
           Case{program(g, 1, lets + "    (B (W k <<Just (int)->(int)>> <<Just (Wire int)>>) <<Just Bundle>>) ->\n"
                              "(k $$ x  {-potential h-o fct-})\n"),
                "", "OK: 3 declarations, 1 blocks, 1 applications\n", 0},
           Case{program(lifted, 1, lets + "(f_LIFTED $$ y )\n"), "", "OK: 3 declarations, 1 blocks, 2 applications\n", 0},
           Case{"program\n", "", "bad header\n", 2},
       }) {
    orvotest::Sandbox box;
    box.write("in.rax5", c.text);
    std::vector<std::string> args = {"H"};
    if (!c.extra.empty()) args.push_back(c.extra);
    args.push_back("in.rax5");
    orvotest::RunResult r = box.run(std::string(ORVO_RAX5_DIR) + "/rax5", args);
    std::string echo = "args: [H] " + (c.extra.empty() ? "" : "[" + c.extra + "] ") + "[in.rax5]\n";
    EXPECT_EQ(r.out, echo + c.out) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text;
  }
}

}  // namespace

}  // namespace rax5_standin_test
