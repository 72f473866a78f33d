// Whole programs through the type checker: well-typed ones shown with their
// inferred types, ill-typed or ill-formed ones refused with one message.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace type_check_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

// Puts the options first and the file last on the command line, working on a copy so that the
// caller's list stays as it was. The file has to be in the box already, since only its name is
// passed. Nothing is asserted here: each test judges the output, the messages and the status
// itself.
RunResult check(const Sandbox& box, const std::vector<std::string>& options, const std::string& file) {
  std::vector<std::string> args = options;
  args.push_back(file);
  return box.run(orvotest::poamc(), args);
}

// The whole standard output is compared with the fixture's .out file, the import line included, so
// a change in how a type is printed shows up here as well as a change in what is inferred.
// SCOPED_TRACE names the program that differs.
TEST(TypeCheck, WellTypedProgramsShowTheirTypes) {
  for (const std::string name : {"typed_boxes", "typed_recursion"}) {
    SCOPED_TRACE(name);
    Sandbox box;
    box.copyFixture(name + ".orvo");
    RunResult r = check(box, {"--nc", "-a"}, name + ".orvo");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, orvotest::readFile(orvotest::fixture(name + ".out")));
  }
}

// Starts from a fixture that type checks and changes one declared output from int 32 to bool, so
// the refusal can come only from that change.
TEST(TypeCheck, OneTokenBreakingABoxsOutputType) {
  Sandbox box;
  std::string source = orvotest::readFile(orvotest::fixture("typed_boxes.orvo"));
  const std::string wire = "out (n' :: int 32,";
  // Stops the test if the fixture no longer holds this text. Otherwise replace would get npos as
  // its position and throw std::out_of_range, which tells less than a failed assertion.
  ASSERT_NE(source.find(wire), std::string::npos);
  source.replace(source.find(wire), wire.size(), "out (n' :: bool,");
  box.write("prog.orvo", source);
  RunResult r = check(box, {"--nc", "-a"}, "prog.orvo");
  // Although -a asks for the typed program, only the import line appears: the stop comes before
  // anything is displayed.
  EXPECT_EQ(r.out, "-- importing prog.orvo\n");
  // The place 18:22 is a line and column of the fixture, so adding or removing lines near the top
  // of typed_boxes.orvo means changing this text too.
  EXPECT_EQ(r.err,
            "poamc: tc (roundabout 18:22 mismatching constructor names or arg-list lengths): can't unify: "
            "(int {size 32}) with bool\n");
  EXPECT_EQ(r.status, 1);
}

// Each a program of one line and the message it stops with.
TEST(TypeCheck, RefusedPrograms) {
  // Declares the streams but no wire, so that each case can add a right or a wrong wiring of its
  // own.
  const std::string io = "stream s from \"in\"; stream o to \"out\"; ";
  // A complete box whose rule fits its types, for the cases in which only the wiring or the
  // initial declaration is at fault.
  const std::string one = "box b in (x :: int 32) out (z :: int 32) match v -> v; " + io;
  // Stops after "match " so that the case supplies the rule. The text is 50 characters long, so
  // the rule starts at column 51, which is the 1:51 that the tuple messages name.
  const std::string two = "box b in (x, y :: int 32) out (z :: int 32) match ";
  // The message is what stands between "poamc: " and the line end. Places count lines and columns
  // from 1, so changing a shared string above moves the columns expected below: in the case with
  // "x = true" the box, the streams, the wire and "initial b (x = " take 125 characters, and the
  // message names 1:126. A literal shows the size its value needs, sign included: 1 has size 2 and
  // 2 has size 3. Numbers of type variables, such as t7, are compared as well.
  const struct {
    std::string source, message;
  } cases[] = {
      // Signatures only match: never more general than the definition, and
      // distinct variables stay distinct.
      {"f :: a -> a; f x = x + 1;", "tc (roundabout 1:22): can't unify: (int {size 2}) with t7"},
      {"f :: a -> b -> a; f x y = y;", "tc (roundabout 1:27): can't unify: t2->t3->t3 with t4->t5->t4"},
      {"f x = if x == 0 then 0 else f (x - 1); f :: a -> a;", "tc (roundabout 1:7): can't unify: (int {size 2}) with t15"},
      {"foreign import ccall \"g\" f :: int 32 -> int 32; f x = true;",
       "tc (roundabout 1:55 mismatching constructor names or arg-list lengths (in a match)): can't unify: bool with "
       "(int {size 32})"},
      {"exception E :: a;",
       "exception \"E\" carries a value whose type has type variables, which cannot be compiled: a"},
      {two + "v -> 1; " + io + "wire b (s, s) (o);", "the rule at 1:51 of box \"b\" must match a tuple of its 2 inputs"},
      {two + "(v, w, u) -> 1; " + io + "wire b (s, s) (o);",
       "the rule at 1:51 of box \"b\" must match a tuple of its 2 inputs"},
      {"box b in (x :: int 32) out (z :: int 32) match v -> k boxes k = 2; end; " + io + "wire b (s) (o);",
       "box \"b\": local declarations in a box are not supported"},
      {one + "wire b (s, s) (o);", "wiring declaration for box \"b\" has 2 input links for 1 input"},
      {one + "wire b (s) ();", "wiring declaration for box \"b\" has 0 output links for 1 output"},
      {"f x = x; " + one + "wire b (f) (o);", "link_output unknown datatype GlFun 1"},
      {one + "wire b (q) (o);", "\"?:?\"link to unknown stream q"},
      {one + "wire b (b.q) (o);", "link to unknown wire \"b.q\""},
      {one + "wire b (s) (o); initial b (q = 1);", "invalid wire \"b.q\""},
      {one + "wire b (s) (o); initial c (x = 1);", "invalid initial declaration for box \"c\""},
      {one + "wire b (s) (o); initial b (x = true);",
       "tc (roundabout 1:126 mismatching constructor names or arg-list lengths): can't unify: bool with (int {size 32})"},
      {"box b in (x :: int 32) out (z :: bool) match v -> 1; " + io + "wire b (s) (o);",
       "tc (roundabout 1:51 mismatching constructor names or arg-list lengths): can't unify: (int {size 2}) with bool"},
      {"f x = x; g :: int 32; g = f;", "tc (roundabout 1:27): can't unify: t1->t1 with (int {size 32})"},
      // An ascription only matches: a tuple is no string ("as string" coerces it).
      {"f x = (x, '\\n') :: string;",
       "tc (roundabout  mismatching constructor names or arg-list lengths (in a match)): can't unify: (t0,char) with "
       "string"},
      {"expression g 1;", "tc (roundabout ): unknown identifier: g"},
      {"f x = x x;", "tc: occur check failed: t0 in t0->t1"},
      // "@" groups to the right: m @ 2 @ 3 indexes the number 2.
      {"m :: vector 2 of vector 3 of int 32; m = << << 1, 2, 3 >>, << 4, 5, 6 >> >>; expression m @ 2 @ 3;",
       "tc (roundabout 1:95): '@' indexes a vector, a list or a string, not (int {size 3})"},
      {"f :: (int 32, bool) -> bool; f p = p @ 2;",
       "tc (roundabout 1:38): '@' indexes a vector, a list or a string, not ((int {size 32}),bool)"},
      // A vector's size, where known, is the one its signature, its
      // parameter or the value its pattern matches has.
      {"sq i = i * i; w :: vector 4 of int 32; w = vecdef 3 sq;",
       "tc (roundabout 1:44): a vector of 3 elements where a vector of 4 is expected"},
      {"constant N = 3; sq i = i * i; f :: int 32 -> vector 4 of int 32; f x = vecdef N sq;",
       "tc (roundabout 1:72): a vector of 3 elements where a vector of 4 is expected"},
      {"w :: vector 4 of int 32; w = << 1, 2, 3 >>;",
       "tc (roundabout 1:30): a vector of 3 elements where a vector of 4 is expected"},
      {"sq i = i * i; g :: vector 4 of int 32 -> int 32; g v = v @ 4; expression g (vecdef 3 sq);",
       "tc (roundabout 1:74): a vector of 3 elements where a vector of 4 is expected"},
      {"f :: vector 4 of int 32 -> int 32; f << a, b, c >> = a;",
       "tc (roundabout 1:38): a vector of 3 elements where a vector of 4 is expected"},
      {"box b in (x :: vector 3 of int 32) out (z :: int 32) match << a, b, c, d >> -> a; " + io +
           "wire b (s) (o);",
       "tc (roundabout 1:60): a vector of 4 elements where a vector of 3 is expected"},
      // The branches, alternatives and elements that make one value.
      {"f :: vector 2 of int 32 -> int 32; f << a, b >> = a + b; "
       "expression f (if false then << 1, 2 >> else << 1, 2, 3 >>);",
       "tc (roundabout 1:72): a vector of 2 elements where a vector of 3 is expected"},
      {"f :: int 32 -> vector 2 of int 32; f 0 = << 1, 2 >>; f n = << 1, 2, n >>; expression f 1;",
       "tc (roundabout 1:42): a vector of 2 elements where a vector of 3 is expected"},
      {"expression << << 1, 2 >>, << 1, 2, 3 >> >>;",
       "tc (roundabout 1:12): a vector of 2 elements where a vector of 3 is expected"},
      {"sq i = i * i; box b in (x :: int 32) out (z :: vector 4 of int 32) match v -> vecdef 3 sq; " + io +
           "wire b (s) (o);",
       "tc (roundabout 1:79): a vector of 3 elements where a vector of 4 is expected"},
      {"exception E :: (int 32); E x = x;", "\"function \"E redeclared/built-in?"},
      {"exception E :: (int 32); E = 1;",
       "PANIC: t_global_decl: unexpected GlEntry in global env for FunD0 of E: GlExn"},
      {"f x = x; " + io + "wire f (s) (o);", "invalid wiring declaration for box \"f\""},
      {"box b in (x :: int 32) out (z :: int 32) match v -> v handle f e -> 1; f x = x; " + io + "wire b (s) (o);",
       "tried to use non-exception as exception: \"f\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Sandbox box;
    // The line end is added here because the sources above have none.
    box.write("prog.orvo", c.source + "\n");
    // The name pass is switched off with --nc so that the program gets as far as the checks meant
    // here. With it on, a box with one input and two input links would stop earlier, with "too
    // many wires" instead of the count of links.
    RunResult r = check(box, {"--nc"}, "prog.orvo");
    // Compares the whole error output, so a second message or a warning beside the expected one
    // fails the case.
    EXPECT_EQ(r.err, "poamc: " + c.message + "\n");
    EXPECT_EQ(r.status, 1);
  }
}

// The rule's pattern "*" stands for no value and is shown with Nothing as its type, while the box
// as a whole gets the type ()->(int {size 32}). The literal 1 is shown at size 32, which it takes
// from the declared output, and not at the size 2 its value needs.
TEST(TypeCheck, BoxWithoutInputsKeepsItsRulesAsWritten) {
  Sandbox box;
  box.write("prog.orvo", "box g in () out (z :: int 32) match * -> 1; stream o to \"out\"; wire g () (o);\n");
  RunResult r = check(box, {"--nc", "-a"}, "prog.orvo");
  // Only this fragment is looked for, since the display holds the rest of the program too. It runs
  // from "match" to the box's type, so nothing can stand between the rule and that type.
  EXPECT_NE(r.out.find("match\n*<<Nothing>> -> 1<<Just (int {size 32})>>\n<<Just ()->(int {size 32})>>\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.status, 0) << r.err;
}

// Both signatures write the variable a, and the expression uses g at bool and at a number and h at
// a character. This type checks only if a is separate in each signature and is made fresh at each
// use; one shared a would have to be bool, char and int at once.
TEST(TypeCheck, SignaturesHaveTheirOwnVariables) {
  Sandbox box;
  box.write("prog.orvo", "g :: a -> a; g x = x; h :: a -> int 32; h x = 1; expression (g true, h 'c', g 2);\n");
  RunResult r = check(box, {"--nc"}, "prog.orvo");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A definition is checked at its declared type, wherever the signature
// stands: its whole tree then carries that type, or the signature's own
// variables where it has them.
TEST(TypeCheck, SignaturesFixTheTypesOfTheirDefinitions) {
  // The mark the display puts after a name or expression of type int 32.
  const std::string i32 = "<<Just (int {size 32})>>";
  // Unlike the streams of the refused programs this holds the wire and the line end too, so each
  // source has to define a box b with one input and one output.
  const std::string io = "stream s from \"in\"; stream o to \"out\"; wire b (s) (o);\n";
  // The first two cases differ only in whether the signature stands before or after add, and
  // expect the same text. In the third, twice is used at bool and at int 32, so its own tree must
  // keep the variable t1 and take neither type.
  const struct {
    std::string source, shown;
  } cases[] = {
      {"add :: int 32 -> int 32 -> int 32; add a b = a + b; box b in (x :: int 32) out (y :: int 32) "
       "match z -> add z 1; " + io,
       "add a" + i32 + " b" + i32 + " = (a" + i32 + " + b" + i32 + ")" + i32 + "\n"},
      {"add a b = a + b; add :: int 32 -> int 32 -> int 32; box b in (x :: int 32) out (y :: int 32) "
       "match z -> add z 1; " + io,
       "add a" + i32 + " b" + i32 + " = (a" + i32 + " + b" + i32 + ")" + i32 + "\n"},
      {"twice :: (a -> a) -> a -> a; twice f x = f (f x); inc :: int 32 -> int 32; inc n = n + 1; "
       "box b in (x :: int 32) out (y :: bool) match z -> twice not (twice inc z == 0); " + io,
       "twice f<<Just t1->t1>> x<<Just t1>> = (f ((f x<<Just t1>>)<<Just t1>>)<<Just t1>><<Rax5: Nothing>>)<<Just t1>>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Sandbox box;
    box.write("prog.orvo", c.source);
    RunResult r = check(box, {"--nc", "-a"}, "prog.orvo");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // A shown text that ends in a line end also proves that nothing follows the last type on that
    // line.
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
  }
}

// The ordering trace, then one line per declaration in dependency order:
// the members of a recursive group before the checks of either.
TEST(TypeCheck, TraceOfTheCheckingOrder) {
  Sandbox box;
  // The source puts the expression first and odd before even. Since even and odd call each other
  // they form one group, and the expression, which uses even, has to come after both.
  box.write("prog.orvo", "expression even 3;\nodd 0 = false;\nodd n = even (n - 1);\neven 0 = true;\n"
                         "even n = odd (n - 1);\n");
  RunResult r = check(box, {"--nc", "-D"}, "prog.orvo");
  EXPECT_EQ(r.status, 0) << r.err;
  // The entry with both "type checking" lines is one string on purpose: it matches only if even
  // and odd are taken up directly after each other, before the type of either is reported.
  std::vector<std::string> expected = {"-- !! t_global_decls declarations:\n  {-MFunD-} {-FunD-} odd",
                                       "\nordered by dependency:\n  {-MFunD-} {-FunD-} even",
                                       ".... type checking global decl even\n.... type checking global decl odd\n",
                                       "MFunD (rec)N :even :: int->bool\n",
                                       "MFunD (rec)N :odd :: int->bool\n",
                                       ".... type checking global decl expression\n",
                                       "expression :: bool\n",
                                       ".... finished with typecheck of 'even'",
                                       ".... finished with typecheck of 'odd'",
                                       ".... finished with typecheck of 'expression'"};
  // The search goes on from the end of the last match, so an entry that occurs only earlier in the
  // trace counts as missing. This is what tests the order and not just the presence of the lines.
  size_t at = 0;
  for (const std::string& line : expected) {
    size_t next = r.err.find(line, at);
    EXPECT_NE(next, std::string::npos) << line << "\n" << r.err;
    // After a miss the position stays where it was, so the remaining entries are still checked.
    // Adding a length to npos would wrap round to a small, wrong position.
    if (next != std::string::npos) at = next + line.size();
  }
}

// Asks for the dumps and the typed program together and checks the text of the dumps, their order,
// and that the program comes last.
TEST(TypeCheck, DumpsOfTheResult) {
  Sandbox box;
  box.write("prog.orvo", "f :: int 32 -> int 32;\nf x = x;\n");
  RunResult r = check(box, {"--nc", "-a", "-r", "-v"}, "prog.orvo");
  EXPECT_EQ(r.status, 0) << r.err;
  // Expected twice, within the dumps and at the end of the output. The signature is printed after
  // the definition although the source has it first.
  const std::string program = "module \nf x<<Just (int {size 32})>> = x<<Just (int {size 32})>>\n\nf :: (int 32->int 32)\n";
  // One unbroken text, so nothing may come between the parts. The environment after checking shows
  // f with its sizes, while the one extracted from the tree shows plain int->int.
  const std::string dumps =
      "-- omitting SCC-extraction for now (TODO TODO TODO TODO TODO )\n"
      "'' final substitution: fromList []\n"
      "-- AST after typechecking but before letnf (version 1.5.2.48) ------\n" +
      program + "\n\n" + std::string(50, '-') + "\n\n" +
      "---- tenv after type-checking (should be global env)  -----\n"
      "(\"f\",([],(int {size 32})->(int {size 32})))\n" +
      std::string(45, '-') + "\n---- tenv extracted from AST  (1 elements) -----\n(\"f\",([],int->int))\n" +
      std::string(45, '-') + "\n";
  EXPECT_NE(r.out.find(dumps), std::string::npos) << r.out;
  // The analysis path's own output comes between the dumps and the program.
  ASSERT_GE(r.out.size(), program.size() + 1);
  // Takes exactly the last program.size() + 1 characters. The length is asserted first because the
  // unsigned subtraction would wrap on a shorter output and substr would then throw.
  EXPECT_EQ(r.out.substr(r.out.size() - program.size() - 1), program + "\n");
}

}  // namespace

namespace {

// Under the hack switch declarations are checked, and listed, as the front
// end leaves them; otherwise in dependency order.
TEST(TypeCheck, HackSwitchKeepsTheSourceOrder) {
  Sandbox box;
  // Neither definition uses the other, so dependencies leave their order open. The numbers of the
  // type variables follow the order of checking: b comes first and gets t0 in the plain run, a
  // does with -H.
  box.write("prog.orvo", "a x = x;\nb y = y;\n");
  RunResult plain = check(box, {"--nc", "-a"}, "prog.orvo");
  RunResult hacks = check(box, {"--nc", "-a", "-H"}, "prog.orvo");
  // The plain output is compared as a whole, the one with -H only searched for the program, so
  // other text around it does not matter there.
  EXPECT_EQ(plain.out, "-- importing prog.orvo\nmodule \nb y<<Just t0>> = y<<Just t0>>\n\na x<<Just t1>> = x<<Just t1>>\n\n\n");
  EXPECT_NE(hacks.out.find("module \na x<<Just t0>> = x<<Just t0>>\n\nb y<<Just t1>> = y<<Just t1>>\n\n\n"),
            std::string::npos)
      << hacks.out;
  EXPECT_EQ(plain.status + hacks.status, 0);
}

}  // namespace

}  // namespace type_check_test
