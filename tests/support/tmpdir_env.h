// Sets TMPDIR for one test (unset for nullptr) and puts the old value back.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace orvotest {

class TmpDir {
 public:
  explicit TmpDir(const char* value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    value ? setenv("TMPDIR", value, 1) : unsetenv("TMPDIR");
  }
  ~TmpDir() { old_ ? setenv("TMPDIR", old_->c_str(), 1) : unsetenv("TMPDIR"); }
  TmpDir(const TmpDir&) = delete;
  TmpDir& operator=(const TmpDir&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace orvotest
