/*
 * Decides which programs the tests that take each program whole run on, by walking the source
 * directories and dropping the paths found in a table of refusals. A new .orvo file therefore
 * joins those tests without being listed anywhere. The table, the walk and the test names all use
 * the path relative to the repository, so a refused program that is moved or renamed needs its
 * entry changed, or it counts as one that builds.
 */
#include "buildable_programs.h"

#include <algorithm>
#include <cctype>

namespace orvotest {

namespace fs = std::filesystem;

const std::map<std::string, std::string>& refusedByOrvoc() {
  static const std::map<std::string, std::string> refused = {
      {"docs/examples/trap_application.orvo", "a type error the guide explains"},
      {"docs/examples/trap_bits.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_case.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_cons.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_constructor.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_keyword.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_let.orvo", "an invalid local declaration the guide explains"},
      {"docs/examples/trap_payload.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_rule.orvo", "a parse error the guide explains"},
      {"docs/examples/trap_typed.orvo", "a name-pass error the guide explains"},
      {"docs/examples/unreadable.orvo", "a type oam2c cannot read from a stream"},
      {"tests/e2e/fixtures/analysis/unions.orvo", "a name-pass error, taken only with --nc"},
      {"tests/e2e/fixtures/bytecode_prog.orvo", "byte code only"},
      {"tests/e2e/fixtures/front_end.orvo", "the front end's forms, not a program"},
      {"tests/e2e/fixtures/lib.orvo", "a module without boxes"},
      {"tests/e2e/fixtures/name_pass_mistakes.orvo", "name-pass errors"},
      {"tests/e2e/fixtures/parse_decls.orvo", "the parser's forms, not a program"},
      {"tests/e2e/fixtures/programs/stubs.orvo", "foreign calls without their C"},
      {"tests/e2e/fixtures/programs/union_exn.orvo", "a name-pass error"},
      {"tests/e2e/fixtures/typed_boxes.orvo", "type errors"},
  };
  return refused;
}

const fs::path& repository() {
  // ORVO_EXAMPLES has to name the examples directory without a trailing slash: the parent of
  // "/r/examples" is "/r", but that of "/r/examples/" is "/r/examples".
  static const fs::path root = fs::path(ORVO_EXAMPLES).parent_path();
  return root;
}

std::vector<std::string> programsThatBuild() {
  std::vector<std::string> paths;
  auto add = [&](const fs::path& file) {
    if (file.extension() != ".orvo") return;
    std::string path = fs::relative(file, repository()).string();
    if (!refusedByOrvoc().count(path)) paths.push_back(path);
  };
  for (const char* dir : {"examples", "docs/examples"})
    for (const auto& e : fs::directory_iterator(repository() / dir)) add(e.path());
  // Only the fixtures are searched in depth; the two example directories above are read flat.
  for (const auto& e : fs::recursive_directory_iterator(repository() / "tests/e2e/fixtures")) add(e.path());
  // Directory iteration has no specified order, so sorting is what keeps the order of the tests
  // the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string programTestName(const testing::TestParamInfo<std::string>& info) {
  std::string n;
  // The 5 is the length of ".orvo", which each path from programsThatBuild ends in.
  // "examples/ffi.orvo" becomes "examplesffi". Paths that differ only in punctuation, such as
  // a_b.orvo and ab.orvo in one directory, would get the same name, and GoogleTest requires the
  // names to be unique.
  for (char c : info.param.substr(0, info.param.size() - 5))
    if (std::isalnum(static_cast<unsigned char>(c))) n += c;
  return n;
}

}  // namespace orvotest
