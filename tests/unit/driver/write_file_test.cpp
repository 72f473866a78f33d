#include "driver/write_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fatal_text.h"
#include "file_limit.h"
#include "run_tool.h"

namespace write_file_test {

using namespace orvo;

namespace {

std::string failure(const std::string& name, const std::string& text) {
  return orvotest::fatalText([&] { writeFile(name, text); });
}

TEST(WriteFile, ReplacesTheWholeFile) {
  orvotest::Sandbox box;
  box.write("out.oam", std::string(1000, 'x'));
  writeFile(box.dir() + "/out.oam", "short\n");
  EXPECT_EQ(box.read("out.oam"), "short\n");
  EXPECT_EQ(box.names(), std::vector<std::string>{"out.oam"});
  // Through a link the file it names changes; a device is written as it is.
  std::filesystem::create_symlink("out.oam", box.dir() + "/link.oam");
  writeFile(box.dir() + "/link.oam", "linked\n");
  EXPECT_TRUE(std::filesystem::is_symlink(box.dir() + "/link.oam"));
  EXPECT_EQ(box.read("out.oam"), "linked\n");
  writeFile("/dev/null", "nothing\n");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(WriteFile, FailuresNameTheFileTheOperationAndTheReason) {
  orvotest::Sandbox box;
  std::string dir = box.dir();
  std::filesystem::create_directories(dir + "/sub.oam");
  EXPECT_EQ(failure(dir + "/sub.oam", "x"), dir + "/sub.oam: openFile: inappropriate type (Is a directory)");
  EXPECT_EQ(failure(dir + "/none/x.oam", "x"),
            dir + "/none/x.oam: openFile: does not exist (No such file or directory)");
  EXPECT_EQ(box.names(), std::vector<std::string>{"sub.oam"});
}

// A file too large for the process's limit fails as a full disk does: in the
// middle of writing. The old contents stay, and nothing else is left.
TEST(WriteFile, AFailedWriteKeepsTheOldFile) {
  orvotest::Sandbox box;
  box.write("out.oam", "old\n");
  std::string message;
  orvotest::withFileSizeLimit(4096, [&] { message = failure(box.dir() + "/out.oam", std::string(100000, 'x')); });
  EXPECT_EQ(message, box.dir() + "/out.oam: hPutStr: resource exhausted (File too large)");
  EXPECT_EQ(box.read("out.oam"), "old\n");
  EXPECT_EQ(box.names(), std::vector<std::string>{"out.oam"});
}

}  // namespace

}  // namespace write_file_test
