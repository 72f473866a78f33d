#include "driver/run_cpp.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "driver/temp_files.h"
#include "syntax/fatal.h"

extern char** environ;

namespace orvo {

namespace {

// Waits for the child and checks that it ended with status 0.
void awaitCpp(pid_t pid, const std::string& command) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) fatal(command + ": cannot wait for its end: " + std::strerror(errno));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    fatal(command + " failed with exit status " + std::to_string(WEXITSTATUS(status)));
  if (WIFSIGNALED(status)) fatal(command + " was killed by signal " + std::to_string(WTERMSIG(status)));
}

}  // namespace

std::string preprocess(const std::string& source) {
  std::string temp = cppTempName(source, ".orvo");
  std::string command = "cpp -P " + source;
  std::cout << "-- Running cpp like this: " << command << " > " << temp << std::endl;
  FileHandle out = createTempFile(temp);
  // A name that starts with "-" is still a path, not an option.
  std::string path = source.compare(0, 1, "-") == 0 ? "./" + source : source;
  std::vector<std::string> words = {"cpp", "-P", path};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out.fd(), 1);
  pid_t pid;
  int err = posix_spawnp(&pid, "cpp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) fatal(std::string("cpp could not be started: ") + std::strerror(err));
  awaitCpp(pid, command);
  return temp;
}

}  // namespace orvo
