/*
 * Builds per-process temporary names and ties descriptors and unfinished files to the lifetime of
 * an object.
 */
#include "driver/temp_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "driver/file_names.h"
#include "driver/read_file.h"

namespace orvo {

std::string cppTempName(const std::string& fileName, const std::string& extension) {
  const char* tmpdir = std::getenv("TMPDIR");
  // For "src/a.orvo", extension ".c" and process 42 this gives "/tmp/a_42.c" when TMPDIR is unset.
  std::string dir = tmpdir && *tmpdir ? tmpdir : "/tmp";
  std::string stem = lastPathPart(fileName);
  const std::string orvo = ".orvo";
  // The size test comes first: on a shorter stem the subtraction would wrap around.
  if (stem.size() >= orvo.size() && stem.compare(stem.size() - orvo.size(), orvo.size(), orvo) == 0)
    stem.resize(stem.size() - orvo.size());
  return dir + "/" + stem + "_" + std::to_string(getpid()) + extension;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) close(fd_);
}

PartialFile::~PartialFile() {
  if (!kept_) unlink(name_.c_str());
}

FileHandle createTempFile(const std::string& name, TempAccess access) {
  // A leftover of the same name would make the O_EXCL open fail; unlink's result is ignored
  // because usually nothing is there.
  unlink(name.c_str());
  int mode = access == TempAccess::ReadWrite ? O_RDWR : O_WRONLY;
  int fd = open(name.c_str(), mode | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) fileError(name, "openFile", errno);
  return FileHandle(fd);
}

}  // namespace orvo
