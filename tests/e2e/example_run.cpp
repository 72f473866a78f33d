/*
 * Builds a program with orvoc in a fresh sandbox, runs it there on its input and compares what
 * comes out. The two checking functions both end in programRun, which copies the sources in,
 * compiles and then starts the program. The chain owns the sandbox and lives only as long as that
 * call, so files are to be looked at through the built callback.
 */
#include "example_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvotest {

namespace {

// The program's file of this suffix copied into box; false when it has none.
bool copyPart(const Sandbox& box, const std::string& dir, const std::string& name, const std::string& suffix,
              const std::string& as) {
  std::string path = dir + "/" + name + suffix;
  if (!std::filesystem::exists(path)) return false;
  box.write(as + suffix, readFile(path));
  return true;
}

}  // namespace

// Without the no-recover option, undefined behaviour would only be reported and the program would
// run on.
const char sanitizedCFlags[] =
    "-fsanitize=address,undefined -fno-sanitize-recover=undefined -Werror=implicit-function-declaration";

RunResult programRun(const std::string& dir, const std::string& name, const std::vector<std::string>& options,
                     const std::function<void(const Sandbox&)>& built, const std::string& orvoc,
                     const std::string& as) {
  const std::string base = as.empty() ? name : as;
  Chain chain;
  const Sandbox& box = chain.box();
  copyPart(box, dir, name, ".orvo", base);
  // The run redirects from in.in in every case, so a program without input gets an empty file.
  if (!copyPart(box, dir, name, ".in", "in")) box.write("in.in", "");
  // Only the source is renamed by as; the library files keep the program's own name.
  copyPart(box, dir, name, "_lib.h", name);
  std::vector<std::string> args = {"-cflags", sanitizedCFlags};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(base + ".orvo");
  if (copyPart(box, dir, name, "_lib.c", name)) args.push_back(name + "_lib.c");

  RunResult made = chain.orvoc(args, {}, orvoc);
  // The failed build's result takes the place of a run, and built is not called.
  if (made.status != 0) {
    ADD_FAILURE() << "orvoc failed: " << made.out << made.err;
    return made;
  }
  if (built) built(box);
  // For "my src/my prog" this starts "./my prog" from the sandbox. Passing the name as $0 keeps
  // the blank from splitting it, and exec lets the program replace the shell.
  return box.run("sh", {"-c", "exec \"$0\" < in.in", "./" + std::filesystem::path(base).filename().string()});
}

void expectProgramRuns(const std::string& dir, const std::string& name, const std::vector<std::string>& options,
                       const std::string& orvoc, const std::string& as) {
  RunResult r = programRun(dir, name, options, {}, orvoc, as);
  EXPECT_EQ(r.out, readFile(dir + "/" + name + ".expected"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

void expectExampleRuns(const std::string& name, const std::vector<std::string>& options, const std::string& orvoc,
                       const std::string& as) {
  expectProgramRuns(ORVO_EXAMPLES, name, options, orvoc, as);
}

}  // namespace orvotest
