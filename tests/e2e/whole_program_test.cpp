// The whole-program check of the analysis input, on small printed programs.
#include "whole_program.h"

#include <gtest/gtest.h>

namespace whole_program_test {

namespace {

using Faults = std::vector<std::string>;

// Lays out a program as the check expects to find it: a heading, the word "program", data lines,
// functions, boxes and a closing row of 50 dashes. The counts and the checksum stay the same
// whatever is passed in, so no expected fault may depend on them. The functions and boxes have to
// bring their own line ends; the data gets one here.
std::string printed(const std::string& data, const std::string& functions, const std::string& boxes = "") {
  return "-- importing p.orvo\n-- AST in geek-normal-form  1.5.2.48 3 declarations in total ---------------\n\n"
         "-- 3 declarations in total\n-- 1 function declarations, split into 1 letrec blocks\n-- checksum: 1\n"
         "program\n" +
         data + "\n-- Functions\n" + functions + "-- Boxes\n" + boxes + "\n" + std::string(50, '-') + "\n";
}

// The second constructor stands on an indented line of its own, as a continuation of the data
// line.
const std::string wires = "data ?wire1int = ?W1int int \n                           | ?NOVAL1int\n";
// Uses ?wire1int without declaring it, so a program with this line but without the wires has an
// undeclared type.
const std::string bundle = "data ?bundle1int = ?B1int ?wire1int\n";

// A function of one parameter, ?name_arg_11 ("?" once).
std::string fund(const std::string& name, const std::string& body) {
  const std::string base = name.starts_with('?') ? name.substr(1) : name;
  // The signature names ?bundle1int whatever the body is, so the data lines passed along with a
  // function should include the bundle.
  return "{{-## FUND (lifted) " + name + " :: int ->?bundle1int  int-}\n " + name + " :: (int -> ?bundle1int) (?" +
         base + "_arg_11 :: int) =\n " + body + "}\n";
}

// The faults are compared as a list, so their order and number count: an undeclared type comes
// before an undeclared constructor, and undefined functions come in the order in which the text
// uses them.
TEST(WholeProgram, Faults) {
  struct Case {
    std::string what, text;
    Faults faults;
  };
  // Wraps a number first in ?W1int and then in ?B1int, so this one body needs the constructors of
  // both data declarations.
  const std::string wrapped = "glet ?z_8 = 1 in glet ?w_7 = ?W1int ?z_8 in ?B1int ?w_7";
  // The analysis input case cuts the text after its second line: the import line with its line end
  // takes 20 characters, so the search from 20 finds the end of the heading. The program must be
  // recognised without that heading.
  for (const Case& c : std::vector<Case>{
           {"whole", printed(wires + bundle, fund("f_LIFTED", wrapped)), {}},
           {"a bundle's wire not declared",
            printed(bundle, fund("f_LIFTED", wrapped)),
            {"undeclared type: ?wire1int", "undeclared constructor: ?W1int"}},
           {"a constructor no data line has",
            printed(wires + bundle, fund("f_LIFTED", "?NOVAL1bool")),
            {"undeclared constructor: ?NOVAL1bool"}},
           {"lifted operator, lifted import, generated builtin and conversion not defined",
            printed(wires + bundle,
                    fund("f_LIFTED", "glet ?z_2 = +.w_LIFTED $$ ?f_LIFTED_arg_11 in root_LIFTED $$ ?z_2") +
                        fund("g_LIFTED", "length1list1int $$ ?g_LIFTED_arg_11;\n intTobool $! ?g_LIFTED_arg_11")),
            {"undefined: +.w_LIFTED", "undefined: root_LIFTED", "undefined: length1list1int", "undefined: intTobool"}},
           {"user functions, parameters and imports are no generated functions",
            printed(wires + bundle, fund("g", "?g_arg_11") +
                                        fund("f_LIFTED", "fcase ?f_LIFTED_arg_11 of\n   (?v_100 ) ->\n g $$ "
                                                         "?f_LIFTED_arg_11;\n ?v_100 $$ ?f_LIFTED_arg_11;\n "
                                                         "f_LIFTED $$ ?f_LIFTED_arg_11")),
            {}},
           {"a function named like a conversion",
            printed(wires + bundle, fund("?excnsToint", "?excnsToint $$ ?excnsToint_arg_11")),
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

// Every name the block reads is bound in it: a parameter, a pattern
// variable, a let binding, a top-level function, constant or box, the
// argument of a box; or it is a primitive or an import.
TEST(WholeProgram, NamesReadAreBound) {
  struct Case {
    std::string what, functions, boxes;
    Faults faults;
  };
  // Binds ?_b_arg_00 as the box's argument and n through the pattern. The text ends after the
  // arrow, so a case that uses it has to add the rule's body and the closing esac.
  const std::string box =
      "val ?_b_arg_00 ::  ?bundle1int\nbox b\nin (b.n :: ?wire1int)\nout (b.r :: ?wire1int)\nmatch\n"
      "  bcase 1 ?_b_arg_00 <<Just ?bundle1int>> of\n    (?B1int (?W1int n <<Just int>>) <<Just ?bundle1int>>) ->\n";
  // The third case holds words that must not be taken for names read: ?q in a comment, the a of a
  // type mark, the time 100ms, and the contents of strings and characters, an escaped quote among
  // them. The last one reads ?z_9 twice and expects one fault.
  for (const Case& c : std::vector<Case>{
           {"an as-name bound to a case variable the header names without its marks",
            fund("g", "fcase 2 ?g_arg_11 <<Just ?wire1int>> of\n   (?W1int x  ) ->\n     glet\n"
                      "       l = ?g_arg_11_2_I_am_a_lifted_Case <<Just ?wire1int>>\n     in x\n esac"),
            "",
            {"unbound: ?g_arg_11_2_I_am_a_lifted_Case"}},
           {"bound by lets of every layout, the box's argument and its pattern",
            "",
            box + "      glet\n        ?z_1 = n ;\n        ?z_2 =\n          ?z_1\n      in glet ?z_3 = ?z_2 <<Just int>>\n"
                  "      in let y = ?z_3 in glet ?z_4 = y in (?z_4  +.i ?z_3 ) \n  esac\n",
            {}},
           {"functions, constants, primitives and typed operators, literals, keywords",
            fund("f", "if (not $$ true ) then ?f_arg_11 else (?f_arg_11  div.w k ) ") + "{k = 0x3 }\n",
            box + "      (f $$ n  <<Just (Opt a)>>) within 100ms {- see ?q -} ; \"two words\" ; 'c' ; '\\'' \n  esac\n",
            {}},
           {"a name read nowhere bound, once", fund("f", "(?f_arg_11  +.i ?z_9 ) ; ?z_9"), "", {"unbound: ?z_9"}},
       }) {
    EXPECT_EQ(orvotest::wholeProgramFaults(printed(wires + bundle, c.functions, c.boxes)), c.faults)
        << c.what << "\n" << printed(wires + bundle, c.functions, c.boxes);
  }
  // A foreign import is bound where the caller names it.
  const std::string imported = printed(wires + bundle, fund("f", "root $$ ?f_arg_11"));
  // The same text is checked twice, so only the list of imports can make the difference.
  EXPECT_EQ(orvotest::wholeProgramFaults(imported), Faults{"unbound: root"});
  EXPECT_EQ(orvotest::wholeProgramFaults(imported, {"root"}), Faults{});
}

// A data line goes on over its indented lines; the dumps before the heading
// and the lines after the closing row are not the program.
TEST(WholeProgram, TheBlockAndItsDataLines) {
  // ?N1int stands only on the indented line, and the function below uses it, so reading just the
  // first line of the declaration would report an undeclared constructor.
  const std::string list = "data ?list1int = ?C1int int  ?list1int \n                                      | ?N1int\n";
  // Neither ?vector4_1int before the heading nor ?tuple9x after the closing row is declared, so
  // reading beyond the block on either side gives a fault. The bundle comes before the wires it
  // uses, which must not matter either.
  const std::string text = "(\"v\",([],(?vector4_1int {size 4} int)))\n" +
                           printed(list + bundle + wires, fund("f", "?C1int ?f_arg_11 ?N1int")) +
                           "?tuple9x after the block\n";
  EXPECT_EQ(orvotest::wholeProgramFaults(text), Faults{});
  // The name f stands in the comment above the function as well as in its definition, and must
  // count once. The parentheses round the map keep its commas from splitting the macro's
  // arguments.
  EXPECT_EQ(orvotest::functionDefinitions(orvotest::printedProgram(text)), (std::map<std::string, int>{{"f", 1}}));
}

}  // namespace

}  // namespace whole_program_test
