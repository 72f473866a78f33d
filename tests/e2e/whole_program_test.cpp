// The whole-program check of the analysis input, on small printed programs.
#include "whole_program.h"

#include <gtest/gtest.h>

namespace whole_program_test {

namespace {

using Faults = std::vector<std::string>;

std::string printed(const std::string& data, const std::string& functions, const std::string& boxes = "") {
  return "-- importing p.orvo\n-- AST in geek-normal-form  1.5.2.48 3 declarations in total ---------------\n\n"
         "-- 3 declarations in total\n-- 1 function declarations, split into 1 letrec blocks\n-- checksum: 1\n"
         "program\n" +
         data + "\n-- Functions\n" + functions + "-- Boxes\n" + boxes + "\n" + std::string(50, '-') + "\n";
}

const std::string wires = "data ?wire1int = ?W1int int \n                           | ?NOVAL1int\n";
const std::string bundle = "data ?bundle1int = ?B1int ?wire1int\n";

std::string fund(const std::string& name, const std::string& body) {
  return "{{-## FUND (lifted) " + name + " :: int ->?bundle1int  int-}\n " + name + " :: (int -> ?bundle1int) (?" +
         name + "_arg_11 :: int) =\n " + body + "}\n";
}

TEST(WholeProgram, Faults) {
  struct Case {
    std::string what, text;
    Faults faults;
  };
  const std::string wrapped = "glet ?w_7 = ?W1int ?z_8 in ?B1int ?w_7";
  for (const Case& c : std::vector<Case>{
           {"whole", printed(wires + bundle, fund("f_LIFTED", wrapped)), {}},
           {"a bundle's wire not declared",
            printed(bundle, fund("f_LIFTED", wrapped)),
            {"undeclared type: ?wire1int", "undeclared constructor: ?W1int"}},
           {"a constructor no data line has",
            printed(wires + bundle, fund("f_LIFTED", "?NOVAL1bool")),
            {"undeclared constructor: ?NOVAL1bool"}},
           {"lifted operator, lifted import, generated builtin and conversion not defined",
            printed(wires + bundle, fund("f_LIFTED", "glet ?z_2 = +.w_LIFTED $$ ?z_1 in root_LIFTED $$ ?z_2") +
                                        fund("g_LIFTED", "length1list1int $$ ?z_3;\n intTobool $! ?z_4")),
            {"undefined: +.w_LIFTED", "undefined: root_LIFTED", "undefined: length1list1int", "undefined: intTobool"}},
           {"user functions, parameters and imports need no definition here",
            printed(wires + bundle,
                    fund("f_LIFTED", "g $$ ?z_1;\n ?v_100 $$ ?z_2;\n scale $< ?z_3;\n f_LIFTED $$ ?z_4")),
            {}},
           {"variables, a function named like a conversion and its arguments",
            printed(wires + bundle, fund("?excnsToint", "?excnsToint_arg_11 ?_box_arg_00 ?z_1")),
            {}},
           {"names in the boxes and in comments count too",
            printed(wires, "", "{- b ::  (?bundle2intint int) -}\n"),
            {"undeclared type: ?bundle2intint"}},
           {"an analysis input file", printed(wires, "").substr(printed(wires, "").find('\n', 20) + 1), {}},
           {"no program", "poamc: stopped\n", {"no printed program"}},
       }) {
    EXPECT_EQ(orvotest::wholeProgramFaults(c.text), c.faults) << c.what << "\n" << c.text;
  }
}

// A data line goes on over its indented lines; the dumps before the heading
// and the lines after the closing row are not the program.
TEST(WholeProgram, TheBlockAndItsDataLines) {
  const std::string list = "data ?list1int = ?C1int int  ?list1int \n                                      | ?N1int\n";
  const std::string text = "(\"v\",([],(?vector4_1int {size 4} int)))\n" +
                           printed(list + bundle + wires, fund("f", "?C1int ?z_1 ?N1int")) +
                           "?tuple9x after the block\n";
  EXPECT_EQ(orvotest::wholeProgramFaults(text), Faults{});
  EXPECT_EQ(orvotest::functionDefinitions(orvotest::printedProgram(text)), (std::map<std::string, int>{{"f", 1}}));
}

}  // namespace

}  // namespace whole_program_test
