// Running another program directly (no shell) and waiting for its end.
#pragma once

#include <string>
#include <vector>

namespace orvo {

// How a child ended: startError is the system's error when it could not be
// started (then waitStatus means nothing), else 0 and the status waitpid
// gave.
struct ChildEnd {
  int startError = 0;
  int waitStatus = 0;
};

// Runs program (looked up along PATH) with the given words after its name,
// its standard output on stdoutFd, standard input and error those of this
// process, and waits for it. Everything written to std::cout so far goes
// out first, so the child's output follows it. A SIGTERM, SIGINT or SIGHUP
// that arrives meanwhile is passed on to the child; once the child has
// ended, this process takes the signal's action it had before (by default,
// the end of the run).
ChildEnd spawnAndWait(const std::string& program, const std::vector<std::string>& args, int stdoutFd);

// The status a shell would give: the exit code, 128 + the signal of a killed
// child, 127 for one that could not be started.
int exitCode(const ChildEnd& end);

}  // namespace orvo
