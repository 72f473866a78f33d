// A file's new contents written beside it under a temporary name and put in
// its place only once complete, so that a failed run leaves the old file (or
// none) rather than a half-written one. Shared by poamc, oam2c and orvoc.
#pragma once

#include <string>

namespace oam2c {

class ReplacementFile {
 public:
  // Creates the temporary file in the target's folder (beside the file a
  // link names); error() tells whether that worked. A target that is a
  // device or a pipe is opened and written directly instead.
  explicit ReplacementFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // 0, or the system error number of the failed creation (EISDIR when the
  // target is a folder).
  int error() const { return error_; }
  const std::string& tempName() const { return temp_; }
  // Writes all of text at the end; 0 or the system error number.
  int write(const std::string& text);
  // Closes the temporary file and renames it to the target; 0 or the system
  // error number (the temporary file is then removed).
  int commit();

 private:
  std::string target_, temp_;
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace oam2c
