#include "driver/spawn_wait.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

#include "syntax/fatal.h"

extern char** environ;

namespace orvo {

namespace {

// The signals that end a run from outside. The handler is the only reader
// of these two, which a signal handler can only share as plain words.
constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t runningChild = 0;
volatile sig_atomic_t caughtSignal = 0;

extern "C" void passOn(int sig) {
  caughtSignal = sig;
  if (runningChild > 0) kill(static_cast<pid_t>(runningChild), sig);
}

// Installs passOn for the ending signals that are not ignored, for the
// time a child runs; a signal caught before the child's number is known
// reaches the child as soon as it is.
class SignalsPassedOn {
 public:
  SignalsPassedOn() {
    caughtSignal = 0;
    struct sigaction handler {};
    handler.sa_handler = passOn;
    sigemptyset(&handler.sa_mask);
    for (size_t i = 0; i < std::size(endingSignals); ++i) {
      sigaction(endingSignals[i], nullptr, &old_[i]);
      if (old_[i].sa_handler != SIG_IGN) sigaction(endingSignals[i], &handler, nullptr);
    }
  }

  void started(pid_t child) {
    runningChild = child;
    if (caughtSignal != 0) kill(child, caughtSignal);
  }

  // Puts the dispositions back, then takes a caught signal's old action.
  ~SignalsPassedOn() {
    runningChild = 0;
    for (size_t i = 0; i < std::size(endingSignals); ++i) sigaction(endingSignals[i], &old_[i], nullptr);
    if (caughtSignal != 0) raise(caughtSignal);
  }

  SignalsPassedOn(const SignalsPassedOn&) = delete;
  SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

 private:
  struct sigaction old_[std::size(endingSignals)];
};

}  // namespace

ChildEnd spawnAndWait(const std::string& program, const std::vector<std::string>& args, int stdoutFd) {
  std::cout.flush();
  std::fflush(nullptr);
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back(program);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  SignalsPassedOn signals;
  pid_t pid;
  ChildEnd end;
  end.startError = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (end.startError != 0) return end;
  signals.started(pid);
  while (waitpid(pid, &end.waitStatus, 0) < 0)
    if (errno != EINTR) fatal(program + ": cannot wait for its end: " + std::strerror(errno));
  return end;
}

int exitCode(const ChildEnd& end) {
  if (end.startError != 0) return 127;
  if (WIFSIGNALED(end.waitStatus)) return 128 + WTERMSIG(end.waitStatus);
  return WEXITSTATUS(end.waitStatus);
}

}  // namespace orvo
