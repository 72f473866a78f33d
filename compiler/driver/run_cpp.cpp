/*
 * Runs cpp on a source file and returns the name of the temporary file with its output, which is
 * marked as kept after a successful end.
 */
#include "driver/run_cpp.h"

#include <sys/wait.h>

#include <cstring>
#include <iostream>

#include "driver/spawn_wait.h"
#include "driver/temp_files.h"
#include "syntax/fatal.h"

namespace orvo {

std::string preprocess(const std::string& source) {
  std::string temp = cppTempName(source, ".orvo");
  // This string is for messages; the program gets its arguments as separate words below.
  std::string command = "cpp -P " + source;
  std::cout << "-- Running cpp like this: " << command << " > " << temp << std::endl;
  PartialFile written(temp);
  FileHandle out = createTempFile(temp);
  // A name that starts with "-" is still a path, not an option.
  std::string path = source.compare(0, 1, "-") == 0 ? "./" + source : source;
  ChildEnd end = spawnAndWait("cpp", {"-P", path}, out.fd());
  // Must come before the tests of waitStatus, which describe a child that did start.
  if (end.startError != 0) fatal(std::string("cpp could not be started: ") + std::strerror(end.startError));
  if (WIFEXITED(end.waitStatus) && WEXITSTATUS(end.waitStatus) != 0)
    fatal(command + " failed with exit status " + std::to_string(WEXITSTATUS(end.waitStatus)));
  if (WIFSIGNALED(end.waitStatus)) fatal(command + " was killed by signal " + std::to_string(WTERMSIG(end.waitStatus)));
  // The failures above leave before this point, so their partial output is not marked as kept.
  written.keep();
  return temp;
}

}  // namespace orvo
