// Pattern shapes through the analysis path. Each program of
// fixtures/analysis_shapes runs with its expected output, boxed and
// unboxed; poamc -r (with and without -D) and -R with the stand-in analysis
// program take it: status 0, "OK", no panic but the warnings of a
// "sort-of-PANIC", the code unchanged; and the
// printed program holds the translation of its patterns.
#include <gtest/gtest.h>

#include <cstdlib>

#include "example_run.h"
#include "run_tool.h"

namespace analysis_patterns_test {

namespace {

using orvotest::RunResult;
using orvotest::Sandbox;

RunResult poamc(const Sandbox& box, const std::vector<std::string>& args) {
  return box.run(orvotest::poamc(), args, {{"PATH", std::string(ORVO_RAX5_DIR) + ":" + std::getenv("PATH")}});
}

size_t occurrences(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

struct Shape {
  std::string name;
  std::vector<std::string> printed;  // excerpts of the -r text
};

std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.name; }

class PatternShapes : public testing::TestWithParam<Shape> {};

TEST_P(PatternShapes, RunAndPassThePath) {
  const Shape& s = GetParam();
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"-box"}})
    orvotest::expectProgramRuns(orvotest::fixture("analysis_shapes"), s.name, options);
  Sandbox box;
  const std::string file = s.name + ".orvo";
  box.copyFixture("analysis_shapes/" + file);
  ASSERT_EQ(poamc(box, {file}).status, 0);
  const std::string oam = box.read(s.name + ".oam");
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-r"}, {"-r", "-D"}, {"-R", "--rax5-opts=allow="}}) {
    std::vector<std::string> args = options;
    args.push_back(file);
    RunResult r = poamc(box, args);
    EXPECT_EQ(r.status, 0) << options.back() << r.err;
    EXPECT_EQ(occurrences(r.out + r.err, "PANIC"), occurrences(r.out + r.err, "sort-of-PANIC"))
        << options.back() << r.out << r.err;
    EXPECT_EQ(box.read(s.name + ".oam"), oam) << options.back();
    if (options[0] == "-R") {
      EXPECT_NE(r.out.find("\nOK: "), std::string::npos) << r.out;
    }
    if (options.size() == 1) {
      for (const std::string& excerpt : s.printed)
        EXPECT_NE(r.out.find(excerpt), std::string::npos) << excerpt << r.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PatternShapes,
    testing::Values(
        // The literals at the signature's (reduced) int; the wildcard a
        // variable of the tuple type, not of a wire type nothing declares.
        Shape{"literal_in_tuple",
              {"(?T2intint (1 <<Just int>>)  r <<Just (int {size 32})>> <<Just (?tuple2intint int int)>>) ->",
               "(?T2intint (3 <<Just int>>)  s ", "(?_any_", " <<Just (?tuple2intint int int)>>) ->"}},
        // Untyped case patterns typed from the head, through a
        // parameterised union.
        Shape{"case_nested",
              {"(Some (?T2intint a <<Just (int {size 32})>>  b <<Just (int {size 32})>> <<Just (?tuple2intint "
               "(int {size 32}) (int {size 32}))>>) <<Just (Opt ((int {size 32}),(int {size 32})))>>) ->",
               "(Some (?C1int x <<Nothing>>  xs <<Nothing>> <<Just [(int {size 32})]>>) <<Just (Opt [(int {size "
               "32})])>>) ->",
               "(Some ((?N1int) <<Just [(int {size 32})]>>) <<Just (Opt [(int {size 32})])>>) ->",
               "(Some (Yes x <<Just int>> <<Just YN>>) <<Just (Opt YN)>>) ->"}},
        Shape{"nil_in_constructor",
              {"(Some ((?N1int) <<Just (?list1int int)>>) <<Just (Opt (?list1int int))>>) ->",
               "(SomeInts ((?N1int) <<Just (?list1int (int {size 32}))>>) <<Just Ints>>) ->"}},
        // The name bound to the parameter or the case head.
        Shape{"as_pattern",
              {"(?C1int x <<Just (int {size 32})>>  xs <<Just [(int {size 32})]>> <<Just (?list1int (int {size "
               "32}))>>) ->\n     glet l = ?first_arg_11 <<Just (?list1int int)>>\n",
               "glet all = ?z_4 <<Just (?list1int (int {size 32}))>>"}},
        Shape{
            "value_wildcard",
            {"(?C1int x <<Just (int {size 32})>>  ?_any_", "(Some (?T2intint ?_any_", " <<Just (Opt (int,int))>>) ->"}},
        // A constructor inside a box rule's constructor pattern is typed
        // from the field.
        Shape{"nested_box_pattern",
              {"(?B1E (?W1E (Neg (Lit n <<Just int>> <<Just E>>) <<Just E>>) <<Just (?wire1E E)>>) <<Just "
               "(?bundle1E E)>>) ->"}},
        // A variable of the whole tuple input is bound to the tuple of the
        // components' variables: boxed where it is the result, a tuple
        // where it is an argument.
        Shape{"tuple_input_variable",
              {"        p =\n          ?B2intint ?z_", "        q =\n          ?T2intint ?z_"}},
        // The applied parameters are marked for the analysis program,
        // which takes them; one whose value is a box's is wrapped where it
        // is called, since no definition of it can be lifted.
        Shape{"higher_order",
              {"(g $$ ?z_", " = f $$ ?z_2 <<Just (int {size 32})>> {-potential h-o fct-};\n           ?w_"}},
        // A closure a box rule binds with let is applied where it is,
        // not lifted; a parameter applied to two arguments is marked.
        Shape{"local_closure",
              {" = h $$ ?z_", "(g <<Just int->int->int>>) ->\n"}},
        Shape{"empty_result", {"?k_", " = (?N1int) <<Just (?list1int (int {size 32}))>>;"}},
        // Generated builtins and top-level functions a rule calls are
        // lifted; a let binding and a pattern variable named like a
        // top-level function are applied where they are.
        Shape{"top_level_calls",
              {"{{-## FUND (lifted) length1list1int_LIFTED :: ", "(length1list1int_LIFTED $$ ?z_",
               "(vecfoldr3vector3_1intintLPintTOLPintTOintRPRP_LIFTED $$ ?z_", "(apply_LIFTED $$ ?z_",
               "(f $$ ?z_10 <<Just (int {size 32})>>) <<Just (int {size 32})>>;", "   (f <<Just int->int>>) ->\n",
               "(f $$ ?z_3 <<Just (int {size 32})>>) <<Just (int {size 32})>>;"}},
        // The tuple and list types case patterns name inside the types
        // local signatures give.
        Shape{"case_local_signature",
              {"data ?tuple2intint = ?T2intint int  int\n", "(Some (?T2intint a <<Just (int {size 32})>>  b ",
               "data ?list1tuple2intbool = ?C1tuple2intbool ?tuple2intbool  ?list1tuple2intbool \n"}},
        // An ignored input is a wire variable, not one again under ?W.
        Shape{"box_patterns",
              {"(?W1int (0 <<Just (int {size 32})>>) <<Just (?wire1int (int {size 32}))>>)",
               "(?W1int x <<Just (int {size 32})>> <<Just (?wire1int (int {size 32}))>>)  ?_wild_"}}),
    [](const auto& info) { return info.param.name; });

// The empty list is the parser's application of "[]" without arguments:
// boxing it warns of nothing.
TEST(PatternShapes, EmptyListResultWarnsOfNothing) {
  Sandbox box;
  box.copyFixture("analysis_shapes/empty_result.orvo");
  for (const std::vector<std::string>& options : {std::vector<std::string>{"-r"}, {"-r", "-D"}}) {
    std::vector<std::string> args = options;
    args.push_back("empty_result.orvo");
    RunResult r = poamc(box, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("sort-of-PANIC"), std::string::npos) << options.back() << r.err;
  }
}

// The checker's final substitution reaches the nested patterns of a
// recursive function.
TEST(PatternShapes, RecursiveFunctionsPatternsAreTyped) {
  Sandbox box;
  box.copyFixture("analysis_shapes/nil_in_constructor.orvo");
  RunResult r = poamc(box, {"-a", "nil_in_constructor.orvo"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nsi (SomeInts []<<Just [(int {size 32})]>>)<<Just Ints>> = "), std::string::npos) << r.out;
}

// An as-pattern that names no whole argument or case alternative stops the
// path with its position; the code is still written without -r.
TEST(PatternShapes, AsPatternsTheAnalysisDoesNotBind) {
  const std::string io = "\nstream input from \"std_in\";\nstream output to \"std_out\";\nwire b (input) (output);\n";
  struct Case {
    std::string source, message;
  };
  for (const Case& c : std::vector<Case>{
           {"union Opt a = None | Some a;\nf :: Opt [int 32] -> int 32;\nf (Some l@(x : xs)) = length l;\nf _ = 0;\n"
            "box b in (n :: int 32) out (r :: int 32) match n -> f (Some [n]);\n",
            "\"3:10\": the analysis path takes an as-pattern only as a whole argument or case alternative, not l@ "
            "here"},
           {"box b in (n :: int 32) out (r :: int 32) match m@n -> m + n;\n",
            "\"1:49\": the analysis path takes an as-pattern only as a whole argument or case alternative, not m@ "
            "here"}}) {
    Sandbox box;
    box.write("p.orvo", c.source + io);
    EXPECT_EQ(poamc(box, {"p.orvo"}).status, 0);
    RunResult r = poamc(box, {"-r", "p.orvo"});
    EXPECT_EQ(r.status, 1);
    const std::string last = "poamc: " + c.message + "\n";
    EXPECT_EQ(r.err.substr(r.err.size() > last.size() ? r.err.size() - last.size() : 0), last) << r.err;
  }
}

}  // namespace

}  // namespace analysis_patterns_test
