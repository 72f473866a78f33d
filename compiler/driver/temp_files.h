// Temporary files: their names and their safe creation.
#pragma once

#include <string>
#include <utility>

namespace orvo {

// TMPDIR (or "/tmp" when unset or empty) + "/" + the file's last path part
// without a final ".orvo" + "_" + the process number + extension.
std::string cppTempName(const std::string& fileName, const std::string& extension);

// An open file descriptor, closed when dropped.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A file being written whole: removed when dropped before keep(), so that a
// failed write leaves no part of it behind.
class PartialFile {
 public:
  explicit PartialFile(std::string name) : name_(std::move(name)) {}
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  ~PartialFile();
  void keep() { kept_ = true; }

 private:
  std::string name_;
  bool kept_ = false;
};

enum class TempAccess { Write, ReadWrite };

// Creates the file afresh, for writing (and reading back with ReadWrite):
// an entry of that name is removed first, then the file is created
// exclusively, without following a link. A failure stops the run with the
// file error.
FileHandle createTempFile(const std::string& name, TempAccess access = TempAccess::Write);

}  // namespace orvo
