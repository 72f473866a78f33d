/*
 * Turns what the type checker left behind into text on standard output. Both the saved
 * substitution and the checker's environment come from result.state, which may be null; finalSubst
 * and typeEnvs then fall back to empty values, so the printers need no test of their own. typeEnvs
 * only builds the pair of environments, which printTypeEnvs writes later, while printTypedProgram
 * fetches its substitution itself.
 */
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
  // Items follow the order in which forEach visits the substitution; nothing is sorted here.
  s.forEach([&](const TypeDefs::TName& v, const TypeDefs::TypeP& t) {
    items.push_back(showPair(TypeDefs::showTName(v), TypeDefs::tyText(t)));
  });
  return "fromList " + showList(items);
}

TypeDefs::TSubst finalSubst(const Typing::GlobalTcResult& result) {
  return result.state ? result.state->savedSubst : TypeDefs::TSubst();
}

void printTypedProgram(const Typing::GlobalTcResult& result) {
  std::cout << "'' final substitution: " << showFinalSubst(finalSubst(result)) << "\n"
            << "-- AST after typechecking but before letnf (version" << compilerRevision << ") ------\n"
            << ShowAnnot::ashow(result.program) << "\n"
            << "\n"
            << std::string(50, '-') << "\n\n";
}

TypeEnvs typeEnvs(const Args& args, const Typing::GlobalTcResult& result) {
  // The marker is added even to the empty environment used when there is no state.
  return {addWithTypes(args.debug, result.state ? result.state->typeEnv : Typing::tcEmptyEnv()),
          envMapWithKey([](const std::string&,
                           const Typing::TypeScheme& s) { return Typing::TypeScheme{s.vars, TrafosAux::redTy(s.type)}; },
                        mkTEnvFromAST(result.program))};
}

void printTypeEnvs(const TypeEnvs& envs) {
  std::cout << "---- tenv after type-checking (should be global env)  -----\n"
            << TrafosAux::auxListCaf(envs.checker) << std::string(45, '-') << "\n"
            << "---- tenv extracted from AST  (" << envs.declared.size() << " elements) -----\n"
            << TrafosAux::auxListCaf(envs.declared) << std::string(45, '-') << "\n";
}

}  // namespace orvo
