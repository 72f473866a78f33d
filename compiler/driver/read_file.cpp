/*
 * Reads files through raw descriptors and turns system errors into the run's error text. Both
 * string readers rest on readInPieces, which loops until the end of the file, and failures go
 * through fileError, which does not return.
 */
#include "driver/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "driver/temp_files.h"
#include "syntax/fatal.h"

namespace orvo {

namespace {

// The kind of failure, in the words of the I/O library's error classes.
std::string reason(int err) {
  // Several error numbers share one phrase; the system's own wording, added by fileError, keeps
  // them apart. EACCES and EROFS, for example, both give \"permission denied\".
  switch (err) {
    case ENOENT:
    case ENXIO:
      return "does not exist";
    case EEXIST:
      return "already exists";
    case EACCES:
    case EPERM:
    case EROFS:
      return "permission denied";
    case EBUSY:
    case ETXTBSY:
      return "resource busy";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOSPC:
    case EFBIG:
    case EAGAIN:
      return "resource exhausted";
    case EISDIR:
    case ENOTDIR:
      return "inappropriate type";
    case EINVAL:
    case ELOOP:
    case ENAMETOOLONG:
      return "invalid argument";
    case EIO:
      return "hardware fault";
    default:
      return "failed";
  }
}

}  // namespace

void fileError(const std::string& name, const std::string& operation, int err) {
  fatal(name + ": " + operation + ": " + reason(err) + " (" + std::strerror(err) + ")");
}

std::string readTextFile(const std::string& name) {
  // O_CLOEXEC keeps the descriptor from being inherited by a program that the process starts.
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fileError(name, "openFile", errno);
  FileHandle file(fd);
  struct stat st;
  // Opening a directory for reading succeeds, so it is caught here and reported as a failure to
  // open instead of a failed read later.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) fileError(name, "openFile", EISDIR);
  return readFromDescriptor(fd, name);
}

std::string readFromDescriptor(int fd, const std::string& name) {
  std::string text;
  readInPieces(fd, name, [&](std::string_view piece) { text += piece; });
  return text;
}

void readInPieces(int fd, const std::string& name, const std::function<void(std::string_view)>& take) {
  char buf[65536];
  for (;;) {
    // A read may return fewer bytes than asked for; just 0 means the end. A call interrupted by a
    // signal is repeated.
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      // The view points into buf, which the next read overwrites, so take must use or copy the
      // bytes before it returns.
      take(std::string_view(buf, static_cast<size_t>(n)));
    } else if (n == 0) {
      return;
    } else if (errno != EINTR) {
      fileError(name, "hGetContents", errno);
    }
  }
}

}  // namespace orvo
