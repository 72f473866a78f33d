/*
 * Runs the tools under test as child processes, each in a Sandbox, a fresh directory that is
 * deleted with its object. Tests fill the directory with write or copyFixture, call run, and look
 * at the captured result or at the files left behind. withoutDir and comparableC then replace what
 * differs from run to run, so that output can be compared with fixed text.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace orvotest {

std::string poamc() { return ORVO_POAMC; }
std::string oam2c() { return ORVO_OAM2C; }
std::string fixture(const std::string& name) { return std::string(ORVO_FIXTURES) + "/" + name; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool noPanic(const std::string& text) {
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find("PANIC") != std::string::npos && line.find("sort-of-PANIC") == std::string::npos) return false;
  return true;
}

static std::string makeTempDir() {
  const char* base = std::getenv("ORVO_TEST_TMP");
  fs::path root = base ? base : fs::temp_directory_path().string();
  fs::create_directories(root);
  std::string templ = (root / "run-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so templ holds the real name afterwards.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  return templ;
}

Sandbox::Sandbox() : dir_(makeTempDir()) {
  tmp_ = dir_ + "/.tmp";
  fs::create_directories(tmp_);
}

Sandbox::~Sandbox() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void Sandbox::write(const std::string& name, const std::string& text) const {
  fs::path p = fs::path(dir_) / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Sandbox::names() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path() != tmp_) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Sandbox::copyFixture(const std::string& f, const std::string& as) const {
  write(as.empty() ? fs::path(f).filename().string() : as, readFile(fixture(f)));
}

std::string Sandbox::read(const std::string& name) const { return readFile(dir_ + "/" + name); }
bool Sandbox::exists(const std::string& name) const { return fs::exists(fs::path(dir_) / name); }


RunResult Sandbox::run(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env) const {
  // These resolve to files directly in the sandbox, outside .tmp. They are removed after each run,
  // so names() does not list them.
  std::string outPath = tmp_ + "/../.stdout", errPath = tmp_ + "/../.stderr";
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Comes before execvp, so a relative program path with a slash is looked up from the sandbox.
    // The child leaves through _exit, which neither flushes stdio buffers copied from the test
    // process nor runs its exit handlers.
    if (chdir(dir_.c_str()) != 0) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Set before the caller's variables, so an entry in env can replace it.
    setenv("TMPDIR", tmp_.c_str(), 1);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  RunResult r;
  // A program ended by a signal gives 128 plus its number, as in a shell: signal 9 gives 137.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return r;
}

std::string withoutDir(std::string text, const std::string& dir) {
  // The search resumes at the start of the replacement, so dir must be neither empty nor a part of
  // "<dir>", or the loop would not end.
  for (size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at)) text.replace(at, dir.size(), "<dir>");
  return text;
}

std::string comparableC(const std::string& text, const std::string& dir) {
  std::string c = withoutDir(text, dir);
  const std::string date = " * compiler.date = ";
  // Only the first date line is replaced, up to its line end; text without one stays as it is.
  if (size_t at = c.find(date); at != std::string::npos) {
    at += date.size();
    c.replace(at, c.find('\n', at) - at, "<date>");
  }
  return c;
}

}  // namespace orvotest
