// The printer on whole programs, as the driver meets them: after the front
// end and the type checker, the dump of the dependency groups and the whole
// typed program, each with and without types.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "driver/front_end.h"
#include "driver/read_imports.h"
#include "driver/tenv_from_ast.h"
#include "driver/with_types.h"
#include "golden.h"
#include "printer/pretty.h"
#include "typing/global_decls.h"

namespace printer_goldens_test {

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void expectPrinted(const std::string& source, const std::string& name) {
  const AbsSyn::AModule front = orvo::frontEnd(orvo::defaultArgs, {"", orvo::readProgram(source, fileText(source))});
  const Typing::GlobalTcResult checked = Typing::t_global_decls(false, front, false);
  ASSERT_TRUE(checked.state);
  // The declared types first, then the checker's.
  const Typing::TEnv env = orvo::envUnion(orvo::mkTEnvFromAST(front), checked.state->typeEnv);
  for (bool types : {false, true}) {
    const Typing::TEnv printing = orvo::addWithTypes(types, env);
    const std::string suffix = types ? ".types.txt" : ".txt";
    orvotest::expectGolden(Pretty::renderDoc(Pretty::ppSCCs(Pretty::prettyPrintDecl, printing, checked.groups)),
                           "printer/" + name + ".sccs" + suffix);
    orvotest::expectGolden(Pretty::renderDoc(Pretty::ppPrimeModule(printing, checked.program)),
                           "printer/" + name + ".module" + suffix);
  }
}

TEST(PrinterGoldens, Hello) { expectPrinted(ORVO_EXAMPLES "/hello.orvo", "hello"); }
TEST(PrinterGoldens, Forms) { expectPrinted(ORVO_FIXTURES "/printer/forms.orvo", "forms"); }

}  // namespace

}  // namespace printer_goldens_test
