// Runs a program (an example of examples/, or a fixture) through a real
// orvoc the way a user would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "orvoc_chain.h"

namespace orvotest {

// The C compiler's options of these runs: the sanitizers, and undeclared
// functions refused.
extern const char sanitizedCFlags[];

// Program name of folder dir, built in a fresh chain's sandbox by orvoc with
// options and the sanitizers on, from a copy at as + ".orvo" below the
// sandbox (as: name by default), with name_lib.c and name_lib.h when the
// folder has them; then run there on name.in (when there is one). Its output
// must be name.expected, with empty standard error and status 0.
void expectProgramRuns(const std::string& dir, const std::string& name, const std::vector<std::string>& options,
                       const std::string& orvoc = stagedOrvoc(), const std::string& as = "");

// The run of that program, built the same way (a build that fails is a test
// failure, and its result is returned); built, when given, looks at the
// sandbox before the run.
RunResult programRun(const std::string& dir, const std::string& name, const std::vector<std::string>& options,
                     const std::function<void(const Sandbox&)>& built = {}, const std::string& orvoc = stagedOrvoc(),
                     const std::string& as = "");

// The same for a program of examples/.
void expectExampleRuns(const std::string& name, const std::vector<std::string>& options,
                       const std::string& orvoc = stagedOrvoc(), const std::string& as = "");

}  // namespace orvotest
