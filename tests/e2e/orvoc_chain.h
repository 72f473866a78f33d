// A sandbox for orvoc with recording stand-ins of poamc, oam2c and the C
// compiler. Each stand-in appends its name and arguments ("poamc [-t] [-v]
// [prog.orvo]") to the file "log" and writes what the next step reads:
// poamc the .oam file and, when "stubs.in" exists, orvostubs.c from it;
// oam2c the .c file; the C compiler the file named by -o. Each prints
// "<name> ran" on standard output. orvoc runs with HOME set to the sandbox's
// "home" folder and without the configuration keys in its environment.
#pragma once

#include <string>
#include <vector>

#include "run_tool.h"

namespace orvotest {

// The staged orvoc of the build tree.
std::string stagedOrvoc();

class Chain {
 public:
  Chain();
  const Sandbox& box() const { return box_; }
  const std::string& dir() const { return box_.dir(); }
  std::string fake(const std::string& name) const { return dir() + "/fake/" + name; }
  // -poamc, -oam2c and -cc naming the stand-ins, and fixed values for the
  // translator's configuration and the runtime options.
  std::vector<std::string> fakes() const;
  // Runs orvoc (by default the staged one) with args; env holds NAME=VALUE
  // settings.
  RunResult orvoc(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                  const std::string& program = stagedOrvoc()) const;
  // Copies the staged orvoc to dir (below the sandbox) and returns its path.
  std::string copyOrvoc(const std::string& dir) const;
  std::string log() const { return box_.exists("log") ? box_.read("log") : ""; }

 private:
  Sandbox box_;
};

// A stub file as poamc writes it for one C import, and its cleaned form.
extern const char* const stubText;
extern const char* const cleanedStubText;

}  // namespace orvotest
