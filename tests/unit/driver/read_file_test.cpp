/*
 * Checks that readTextFile gives back the bytes of a file unchanged, and that its failures name
 * the path, the operation and the reason.
 */
#include "driver/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fatal_text.h"
#include "run_tool.h"

namespace read_file_test {

using namespace orvo;

namespace {

std::string failure(const std::string& name) {
  return orvotest::fatalText([&] { readTextFile(name); });
}

TEST(ReadTextFile, BytesAsTheyAre) {
  orvotest::Sandbox box;
  // The length is needed because of the zero byte: from the literal alone the string would be just
  // "a".
  std::string text("a\0b\r\n\xff\xc3\xa9", 8);
  box.write("f.orvo", text);
  EXPECT_EQ(readTextFile(box.dir() + "/f.orvo"), text);
}

TEST(ReadTextFile, FailuresNameTheFileTheOperationAndTheReason) {
  orvotest::Sandbox box;
  std::string dir = box.dir();
  EXPECT_EQ(failure(dir + "/none.orvo"), dir + "/none.orvo: openFile: does not exist (No such file or directory)");
  std::filesystem::create_directories(dir + "/sub");
  EXPECT_EQ(failure(dir + "/sub"), dir + "/sub: openFile: inappropriate type (Is a directory)");
  box.write("plain", "x");
  // Here a plain file stands where the path needs a folder.
  EXPECT_EQ(failure(dir + "/plain/x.orvo"), dir + "/plain/x.orvo: openFile: inappropriate type (Not a directory)");
}

}  // namespace

}  // namespace read_file_test
