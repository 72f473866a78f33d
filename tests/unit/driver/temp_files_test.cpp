/*
 * Checks how names for temporary files are made up and how the files are created. A name joins the
 * folder from TMPDIR, the stem of the source, the process number and an extension. Creating a file
 * replaces what has that name, without writing through a link, and raises Fatal if it cannot.
 */
#include "driver/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fatal_text.h"
#include "run_tool.h"
#include "tmpdir_env.h"
#include "syntax/fatal.h"

namespace temp_files_test {

using namespace orvo;
namespace fs = std::filesystem;

namespace {

using orvotest::TmpDir;

TEST(CppTempName, DirectoryStemProcessAndExtension) {
  std::string pid = std::to_string(getpid());
  {
    TmpDir t(nullptr);
    EXPECT_EQ(cppTempName("src/prog.orvo", ".orvo"), "/tmp/prog_" + pid + ".orvo");
  }
  {
    // An empty value counts like none at all and leads to /tmp as well.
    TmpDir t("");
    EXPECT_EQ(cppTempName("src/prog.orvo", ".rax5"), "/tmp/prog_" + pid + ".rax5");
  }
  TmpDir t("/var/tmp");
  EXPECT_EQ(cppTempName("src/prog.orvo", ".orvo"), "/var/tmp/prog_" + pid + ".orvo");
  EXPECT_EQ(cppTempName("prog", ".orvo"), "/var/tmp/prog_" + pid + ".orvo");
  // Only the folder and one final .orvo are dropped: prog.txt stays whole, "dir/" leaves an empty
  // stem, and x.orvo.orvo keeps its first .orvo.
  EXPECT_EQ(cppTempName("a.b/prog.txt", ".orvo"), "/var/tmp/prog.txt_" + pid + ".orvo");
  EXPECT_EQ(cppTempName("dir/", ".lfd"), "/var/tmp/_" + pid + ".lfd");
  EXPECT_EQ(cppTempName("x.orvo.orvo", ""), "/var/tmp/x.orvo_" + pid);
}

void writeThrough(const FileHandle& h, const std::string& text) {
  ASSERT_EQ(write(h.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(CreateTempFile, ReplacesAFileAndDoesNotFollowALink) {
  orvotest::Sandbox box;
  std::string name = box.dir() + "/t.orvo", target = box.dir() + "/target";
  // The old text is longer than the new one, so bytes left over from it would show.
  box.write("t.orvo", "old text that is longer");
  writeThrough(createTempFile(name), "new");
  EXPECT_EQ(box.read("t.orvo"), "new");

  box.write("target", "keep");
  // A link cannot be made over an existing file, so the one from the first half has to go.
  fs::remove(name);
  fs::create_symlink(target, name);
  writeThrough(createTempFile(name), "fresh");
  EXPECT_FALSE(fs::is_symlink(name));
  EXPECT_EQ(box.read("t.orvo"), "fresh");
  EXPECT_EQ(box.read("target"), "keep");
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  // The mask drops the file type bits; what remains must give access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(CreateTempFile, FailureStopsTheRun) {
  orvotest::Sandbox box;
  std::string name = box.dir() + "/missing/t.orvo";
  EXPECT_EQ(orvotest::fatalText([&] { createTempFile(name); }),
            name + ": openFile: does not exist (No such file or directory)");
  // A directory of that name cannot be removed, so the file cannot be created.
  fs::create_directories(box.dir() + "/d.orvo");
  EXPECT_THROW(createTempFile(box.dir() + "/d.orvo"), Fatal);
}

}  // namespace

}  // namespace temp_files_test
