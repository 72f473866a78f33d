#include "driver/tc_dumps.h"

#include <iostream>

#include "driver/build_info.h"
#include "driver/tenv_from_ast.h"
#include "driver/with_types.h"
#include "printer/red_ty.h"
#include "printer/show_annot.h"
#include "printer/tenv_text.h"
#include "syntax/show_value.h"
#include "syntax/type_text.h"
#include "typing/tc_display.h"

namespace orvo {

std::string showFinalSubst(const TypeDefs::TSubst& s) {
  std::vector<std::string> items;
  s.forEach([&](const TypeDefs::TName& v, const TypeDefs::TypeP& t) {
    items.push_back(showPair(TypeDefs::showTName(v), TypeDefs::tyText(t)));
  });
  return "fromList " + showList(items);
}

void printTypedProgram(const Typing::GlobalTcResult& result) {
  const TypeDefs::TSubst final = result.state ? result.state->savedSubst : TypeDefs::TSubst();
  std::cout << "'' final substitution: " << showFinalSubst(final) << "\n"
            << "-- AST after typechecking but before letnf (version" << compilerRevision << ") ------\n"
            << ShowAnnot::ashow(result.program) << "\n"
            << "\n"
            << std::string(50, '-') << "\n\n";
}

void printTypeEnvs(const Args& args, const Typing::GlobalTcResult& result) {
  const Typing::TEnv checker =
      addWithTypes(args.debug, result.state ? result.state->typeEnv : Typing::tcEmptyEnv());
  const Typing::TEnv declared = envMapWithKey(
      [](const std::string&, const Typing::TypeScheme& s) { return Typing::TypeScheme{s.vars, TrafosAux::redTy(s.type)}; },
      mkTEnvFromAST(result.program));
  std::cout << "---- tenv after type-checking (should be global env)  -----\n"
            << TrafosAux::auxListCaf(checker) << std::string(45, '-') << "\n"
            << "---- tenv extracted from AST  (" << declared.size() << " elements) -----\n"
            << TrafosAux::auxListCaf(declared) << std::string(45, '-') << "\n";
}

}  // namespace orvo
