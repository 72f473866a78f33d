// A vector's indices run from 1 to its size: a program that indexes or
// updates a vector of four at an index it reads writes the results for 1
// and 4 and stops at 0 and at 5 with OutOfBounds, boxed, unboxed and in the
// m32c layout.
#include <gtest/gtest.h>

#include "orvoc_chain.h"

namespace vector_bounds_test {

namespace {

using orvotest::Chain;
using orvotest::RunResult;

// A box that writes exp of each index i it reads, a value of the type.
std::string program(const std::string& type, const std::string& exp) {
  return "v :: vector 4 of int 32;\nv = << 11, 21, 31, 41 >>;\n\n"
         "box pick\nin (i :: int 32)\nout (r :: " + type + ")\nmatch\n  i -> " + exp + ";\n\n"
         "stream input from \"std_in\";\nstream output to \"std_out\";\nwire pick (input) (output);\n";
}

TEST(VectorBounds, IndicesOutsideOneToTheSizeRaiseOutOfBounds) {
  const std::string stop = "Unhandled exception OutOfBounds in box pick\n";
  const struct {
    std::string type, exp, atOne, atFour;
  } forms[] = {
      {"int 32", "v @ i", "11\n", "41\n"},
      {"vector 4 of int 32", "update v i 0", "<<0, 21, 31, 41>>\n", "<<11, 21, 31, 0>>\n"},
  };
  for (const auto& f : forms) {
    for (const std::vector<std::string>& layout : {std::vector<std::string>{}, {"-box"}, {"-arch", "m32c"}}) {
      SCOPED_TRACE(f.exp + (layout.empty() ? "" : " " + layout.front()));
      Chain chain;
      chain.box().write("pick.orvo", program(f.type, f.exp));
      std::vector<std::string> args = layout;
      args.push_back("pick.orvo");
      RunResult built = chain.orvoc(args);
      ASSERT_EQ(built.status, 0) << built.out << built.err;
      const struct {
        std::string input, out;
      } runs[] = {{"1 4 0 2", f.atOne + f.atFour}, {"4 5", f.atFour}, {"0", ""}};
      for (const auto& r : runs) {
        RunResult run = chain.box().run("sh", {"-c", "echo " + r.input + " | ./pick"});
        EXPECT_EQ(run.out, r.out) << r.input;
        EXPECT_EQ(run.err, stop) << r.input;
        EXPECT_EQ(run.status, 1) << r.input;
      }
    }
  }
}

}  // namespace

}  // namespace vector_bounds_test
