// Runs one of the tool chain's programs the way a user would: in a fresh
// working directory of its own, with TMPDIR pointing at a fresh directory,
// capturing standard output, standard error and the exit status.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvotest {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal number
};

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& dir() const { return dir_; }
  const std::string& tmpdir() const { return tmp_; }
  // Writes a file below the working directory (creating parent folders).
  void write(const std::string& name, const std::string& text) const;
  // Copies a file of tests/e2e/fixtures into the working directory.
  void copyFixture(const std::string& fixture, const std::string& as = "") const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names in the working directory, sorted.
  std::vector<std::string> names() const;
  // Runs program with args (no shell) in the working directory.
  RunResult run(const std::string& program, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env = {}) const;

 private:
  std::string dir_, tmp_;
};

// The poamc under test.
std::string poamc();
// The oam2c under test.
std::string oam2c();
std::string fixture(const std::string& name);
std::string readFile(const std::string& path);
// text with every occurrence of dir replaced by "<dir>".
std::string withoutDir(std::string text, const std::string& dir);
// Whether no line of a tool's output mentions a panic but as a
// "sort-of-PANIC" warning.
bool noPanic(const std::string& text);
// A generated C program as its goldens hold it: dir and the build date left out.
std::string comparableC(const std::string& text, const std::string& dir);

}  // namespace orvotest
