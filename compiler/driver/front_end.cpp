#include "driver/front_end.h"

#include <iostream>
#include <iterator>
#include <string>

#include "backend/operation_boxes.h"
#include "checks/destinations.h"
#include "checks/name_pass.h"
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

namespace {

// Operations become boxes before their wiring is resolved and checked.
AbsSyn::AModule operationBoxes(const AbsSyn::AModule& m) {
  AbsSyn::Decls out;
  out.reserve(m.decls.size());
  for (const AbsSyn::DeclP& d : m.decls) {
    // Any other declaration would come back alone.
    if (!AbsSyn::as<AbsSyn::OperationD>(d)) {
      out.push_back(d);
      continue;
    }
    AbsSyn::Decls made = AbsSyn::foreignImportBoxes(d);
    out.insert(out.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  }
  return {m.name, std::move(out)};
}

}  // namespace

AbsSyn::AModule frontEnd(const Args& args, AbsSyn::AModule parsed) {
  // The wiring macros see the macros and constants as they were parsed.
  AbsSyn::MacroEnv parsedMacros = AbsSyn::macroEnv(parsed.decls);
  // One phase after the other, each one's input let go once its output is
  // made (the parsed program too: the parts the phases keep are shared).
  AbsSyn::AModule expanded = AbsSyn::expandTySyns(parsed);
  parsed = {};
  expanded = AbsSyn::expandMacros(expanded);
  expanded = operationBoxes(expanded);
  expanded = AbsSyn::expandWireMacros(parsedMacros, expanded);
  parsedMacros = {};
  expanded = AbsSyn::expandReplicas(expanded);
  AbsSyn::AModule cleaned = AbsSyn::cleanupModule(expanded);
  if (args.showAST && args.doInfer)
    std::cout << "-- AST after macro expansion but before tc & letnf (version" << compilerRevision << ") ("
              << cleaned.decls.size() << " declarations)-----\n"
              << ShowAnnot::ashow(cleaned) << "\n"
              << std::string(50, '-') << "\n";
  // The name pass sees each function clause as written; its result is only
  // a check.
  if (args.doNP) AbsSyn::namePass(expanded.decls);
  return AbsSyn::d_module({cleaned.name, TrafosAux::auxMFunInfo(cleaned.decls)});
}

}  // namespace orvo
