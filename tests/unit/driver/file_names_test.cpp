/*
 * Checks how the driver takes names apart: the last path component, that component without its
 * extension, and the output file name built from it.
 */
#include "driver/file_names.h"

#include <gtest/gtest.h>

#include "driver/poamc_main.h"

namespace file_names_test {

using namespace orvo;

TEST(FileNames, BaseNameIsTheLastComponentWithoutItsExtension) {
  // Only the last dot of the last component counts: "prog.x.orvo" keeps "prog.x", and the dot in
  // "a.b/prog" is ignored.
  const std::pair<const char*, const char*> cases[] = {
      {"dir/prog.orvo", "prog"}, {"prog.x.orvo", "prog.x"}, {"./prog", "prog"}, {"a.b/prog", "prog"},
      {"prog", "prog"},          {"/a/b.c/d.e.f", "d.e"},   {"dir/", ""},       {"prog.", "prog"},
  };
  for (const auto& [name, base] : cases) EXPECT_EQ(fileBaseName(name), base) << name;
}

TEST(FileNames, LastPathPart) {
  EXPECT_EQ(lastPathPart("a/b/c.orvo"), "c.orvo");
  EXPECT_EQ(lastPathPart("c"), "c");
  EXPECT_EQ(lastPathPart("a/"), "");
}

TEST(FileNames, OutputFileGoesToTheCurrentDirectory) {
  // The flag chooses between the .boam and .oam endings.
  EXPECT_EQ(outputFileName("dir/prog.orvo", true), "prog.boam");
  EXPECT_EQ(outputFileName("dir/prog.orvo", false), "prog.oam");
  EXPECT_EQ(outputFileName("./prog", false), "prog.oam");
}

}  // namespace file_names_test
