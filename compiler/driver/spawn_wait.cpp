#include "driver/spawn_wait.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "syntax/fatal.h"

extern char** environ;

namespace orvo {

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
  pid_t pid;
  ChildEnd end;
  end.startError = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (end.startError != 0) return end;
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
