// Generated Orvo programs of one long or deep expression, for timing the
// phases after the front end on them:
//
//   deep_source list N      expression [1, 1, ..., 1];            N numbers
//   deep_source plus N      expression 1 + (1 + (... + 1));       N deep
//   deep_source if N        expression if true then 1 else if ... N deep
//   deep_source let N       expression let x1 = 1 in let x2 = x1 in ...  N deep
//   deep_source brackets N  expression [[[...1...]]];             N deep
//
//   deep_source --time POAMC SHAPE N [OPTION...]
//       compiles the program with POAMC and the options in a folder of its
//       own and prints one line: the shape and the options, N, the wall
//       time, the peak memory and the status.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string expression(const std::string& shape, long n) {
  std::string s;
  if (shape == "list") {
    s = "[1";
    for (long i = 1; i < n; ++i) s += ", 1";
    return s + "]";
  }
  if (shape == "plus") {
    for (long i = 1; i < n; ++i) s += "1 + (";
    return s + "1" + std::string(n - 1, ')');
  }
  if (shape == "if") {
    for (long i = 1; i < n; ++i) s += "if true then 1 else ";
    return s + "0";
  }
  if (shape == "let") {
    s = "let x1 = 1 in ";
    for (long i = 2; i <= n; ++i) s += "let x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " in ";
    return s + "x" + std::to_string(n);
  }
  if (shape == "brackets") return std::string(n, '[') + "1" + std::string(n, ']');
  return "";
}

std::string program(const std::string& shape, long n) {
  const std::string e = expression(shape, n);
  return e.empty() ? "" : "expression " + e + ";\n";
}

// Runs poamc with the options on the program in a fresh folder; its output
// is dropped.
int timeRun(const std::string& poamc, const std::vector<std::string>& options, const std::string& shape, long n,
            const std::string& text) {
  std::string folder = (std::filesystem::temp_directory_path() / "deep_source.XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  std::ofstream(folder + "/deep.orvo") << text;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0 || !freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
      _exit(127);
    std::vector<std::string> words = options;
    words.insert(words.begin(), poamc);
    words.push_back("deep.orvo");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(poamc.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
    std::perror("poamc");
    return 1;
  }
  std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  std::filesystem::remove_all(folder);
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::string label = shape;
  for (const std::string& o : options) label += " " + o;
  std::printf("%-11s %7ld  %8.3f s %9.1f MB  status %d\n", label.c_str(), n, wall.count(), usage.ru_maxrss / 1024.0,
              code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool timed = argc >= 5 && std::string(argv[1]) == "--time";
  const int first = timed ? 3 : 1;
  const std::string text = timed || argc == 3 ? program(argv[first], std::stol(argv[first + 1])) : "";
  if (text.empty()) {
    std::cerr << "usage: deep_source [--time POAMC] list|plus|if|let|brackets N\n";
    return 2;
  }
  if (timed)
    return timeRun(argv[2], std::vector<std::string>(argv + 5, argv + argc), argv[3], std::stol(argv[4]), text);
  std::cout << text;
  return 0;
}
