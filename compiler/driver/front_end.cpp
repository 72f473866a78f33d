#include "driver/front_end.h"

#include <iostream>
#include <string>

#include "driver/build_info.h"
#include "frontend/cleanup.h"
#include "macros/expand_macros.h"
#include "macros/macro_env.h"
#include "macros/replicas.h"
#include "macros/synonyms.h"
#include "macros/wire_macros.h"
#include "printer/mfun_info.h"
#include "printer/show_annot.h"

namespace orvo {

AbsSyn::AModule frontEnd(const Args& args, const AbsSyn::AModule& parsed) {
  // The wiring macros see the macros and constants as they were parsed.
  AbsSyn::MacroEnv parsedMacros = AbsSyn::macroEnv(parsed.decls);
  // One phase after the other, each one's input let go once its output is made.
  AbsSyn::AModule cleaned = AbsSyn::expandTySyns(parsed);
  cleaned = AbsSyn::expandMacros(cleaned);
  cleaned = AbsSyn::expandWireMacros(parsedMacros, cleaned);
  cleaned = AbsSyn::expandReplicas(cleaned);
  cleaned = AbsSyn::cleanupModule(cleaned);
  if (args.showAST && args.doInfer)
    std::cout << "-- AST after macro expansion but before tc & letnf (version" << compilerRevision << ") ("
              << cleaned.decls.size() << " declarations)-----\n"
              << ShowAnnot::ashow(cleaned) << "\n"
              << std::string(50, '-') << "\n";
  return {cleaned.name, TrafosAux::auxMFunInfo(cleaned.decls)};
}

}  // namespace orvo
