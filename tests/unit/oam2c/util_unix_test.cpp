/*
 * Checks how a file name or argv[0] is turned into a path, using files created in a sandbox. The
 * results depend on the working directory and PATH, which belong to the whole process, so the
 * checks run through `inDir`, which changes the directory and puts both back. Expected paths are
 * built with `cwd()` inside the callback, after the change of directory.
 */
#include "oam2c/util_unix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "run_tool.h"

namespace util_unix_test {

using oam2c::getFullPath;
using oam2c::getUnixExecPath;
using oam2c::testUnixExecPath;

namespace {

// Runs f inside the sandbox's working directory, restoring it and PATH
// afterwards.
template <class F>
void inDir(const orvotest::Sandbox& box, F f) {
  std::string oldDir = std::filesystem::current_path();
  const char* oldPath = std::getenv("PATH");
  // Copied because the pointer from getenv need not survive a later setenv. The optional keeps an
  // unset PATH apart from an empty one.
  std::optional<std::string> saved = oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
  ASSERT_EQ(chdir(box.dir().c_str()), 0);
  f();
  if (saved)
    setenv("PATH", saved->c_str(), 1);
  else
    unsetenv("PATH");
  ASSERT_EQ(chdir(oldDir.c_str()), 0);
}

// The system reports this path with links resolved, which can differ from the way the sandbox's
// directory is spelled.
std::string cwd() { return std::filesystem::current_path().string(); }

}  // namespace

TEST(UtilUnix, TestPathJoinsDirectoryAndName) {
  orvotest::Sandbox box;
  box.write("bin/tool", "x");
  inDir(box, [&] {
    std::string p;
    EXPECT_TRUE(testUnixExecPath(p, nullptr, "bin/tool"));
    EXPECT_EQ(p, "bin/tool");
    // The directory "." is replaced by the working directory; "bin" below is put in front
    // unchanged and stays relative.
    EXPECT_TRUE(testUnixExecPath(p, ".", "bin/tool"));
    EXPECT_EQ(p, cwd() + "/bin/tool");
    EXPECT_TRUE(testUnixExecPath(p, "bin", "tool"));
    EXPECT_EQ(p, "bin/tool");
    EXPECT_FALSE(testUnixExecPath(p, "bin", "missing"));
    EXPECT_EQ(p, "bin/missing");  // the path is built all the same
  });
}

TEST(UtilUnix, FullPath) {
  orvotest::Sandbox box;
  box.write("prog.oam", "");
  inDir(box, [&] {
    std::string p;
    EXPECT_TRUE(getFullPath(p, "prog.oam"));
    EXPECT_EQ(p, cwd() + "/prog.oam");
    EXPECT_TRUE(getFullPath(p, cwd() + "/prog.oam"));
    EXPECT_EQ(p, cwd() + "/prog.oam");
    EXPECT_FALSE(getFullPath(p, "none.oam"));
    EXPECT_EQ(p, cwd() + "/none.oam");
  });
}

TEST(UtilUnix, ExecutablePath) {
  orvotest::Sandbox box;
  box.write("bin/tool", "x");
  box.write("here", "x");
  // Made canonical because the path found through this PATH entry is compared with one built from
  // `cwd()`.
  std::string dir = std::filesystem::canonical(box.dir()).string();
  struct Case {
    const char* argv0;
    std::optional<std::string> path;
    bool found;
    std::string expected;  // below the working directory
  };
  // The first row fails although bin, its PATH, holds a tool: an absolute argv[0] is not searched
  // for.
  const Case cases[] = {
      {"/nonexistent/tool", "bin", false, ""},
      {"bin/tool", std::nullopt, true, "/bin/tool"},  // holds a "/": relative to the working directory
      {"tool", std::string("/nonexistent:") + dir + "/bin", true, "/bin/tool"},
      {"tool", std::nullopt, false, ""},  // PATH unset
      {"here", "/nonexistent:.", true, "/here"},
      {"here", "/nonexistent::", false, ""},  // empty element: "/" and the name
      {"tool", "", false, ""},
  };
  inDir(box, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.argv0 + (" PATH=" + c.path.value_or("<unset>")));
      std::string p;
      const char* argv[] = {c.argv0, nullptr};
      if (c.path)
        setenv("PATH", c.path->c_str(), 1);
      else
        unsetenv("PATH");
      EXPECT_EQ(getUnixExecPath(p, 1, argv), c.found);
      if (c.found) {
        EXPECT_EQ(p, cwd() + c.expected);
      }
    }
  });
  inDir(box, [&] {
    std::string p;
    std::string abs = cwd() + "/here";
    // `abs` is a named variable because argv keeps a pointer into it.
    const char* argv[] = {abs.c_str(), nullptr};
    EXPECT_TRUE(getUnixExecPath(p, 1, argv));
    EXPECT_EQ(p, abs);
  });
}

}  // namespace util_unix_test
