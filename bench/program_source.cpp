// Writes a generated Orvo program of N stages for timing whole compilations:
// a pipeline of boxes from one stream to another, each stage with a union,
// two functions of two clauses with their signatures (the second calling
// the one of the stage before), a box and its wiring.
//
//   program_source N
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: program_source STAGES\n";
    return 2;
  }
  long stages = std::stol(argv[1]);
  std::string s = "stream input from \"std_in\";\nstream output to \"std_out\";\n";
  for (long i = 1; i <= stages; ++i) {
    std::string n = std::to_string(i), b = "b" + n;
    std::string from = i == 1 ? "input" : "b" + std::to_string(i - 1) + ".y";
    std::string to = i == stages ? "output" : "b" + std::to_string(i + 1) + ".x";
    s += "union U" + n + " = A" + n + " (int 32) | N" + n + ";\n";
    s += "g" + n + " :: int 32 -> U" + n + ";\ng" + n + " 0 = N" + n + ";\ng" + n + " k = A" + n + " k;\n";
    // Each h calls the one before, so the calls make one chain through the program.
    std::string prev = i == 1 ? n : "h" + std::to_string(i - 1) + " N" + std::to_string(i - 1);
    s += "h" + n + " :: U" + n + " -> int 32;\nh" + n + " N" + n + " = 0;\nh" + n + " (A" + n + " k) = k + " + prev + ";\n";
    s += "box " + b + "\nin (x :: int 32)\nout (y :: int 32)\nmatch\n  v -> h" + n + " (g" + n + " v);\n";
    s += "wire " + b + " (" + from + ") (" + to + ");\n";
  }
  std::cout << s;
  return 0;
}
