#include "oam2c/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace oam2c {

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {
  struct stat st;
  if (stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error_ = EISDIR;
      return;
    }
    // A device or a pipe is written as it is: it cannot be replaced.
    if (!S_ISREG(st.st_mode)) {
      fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd_ < 0) error_ = errno;
      temp_ = target_;
      committed_ = true;
      return;
    }
    // Through a link the file it names is replaced, the link stays.
    char real[PATH_MAX];
    if (realpath(target_.c_str(), real)) target_ = real;
  }
  temp_ = target_ + ".tmp" + std::to_string(getpid());
  // A left-over of an earlier run of the same number is replaced.
  for (int attempt = 0; attempt < 2 && fd_ < 0; ++attempt) {
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno == EEXIST && attempt == 0) unlink(temp_.c_str());
  }
  if (fd_ < 0) {
    error_ = errno;
    temp_.clear();
  }
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !temp_.empty()) unlink(temp_.c_str());
}

int ReplacementFile::write(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int ReplacementFile::commit() {
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return errno;
  if (temp_ != target_ && std::rename(temp_.c_str(), target_.c_str()) != 0) return errno;
  committed_ = true;
  return 0;
}

}  // namespace oam2c
