#include "driver/front_end.h"

#include <iostream>
#include <string>

#include "driver/build_info.h"
#include "frontend/cleanup.h"
#include "macros/synonyms.h"
#include "printer/mfun_info.h"
#include "printer/show_annot.h"

namespace orvo {

AbsSyn::AModule frontEnd(const Args& args, const AbsSyn::AModule& parsed) {
  AbsSyn::AModule cleaned = AbsSyn::cleanupModule(AbsSyn::expandTySyns(parsed));
  if (args.showAST && args.doInfer)
    std::cout << "-- AST after macro expansion but before tc & letnf (version" << compilerRevision << ") ("
              << cleaned.decls.size() << " declarations)-----\n"
              << ShowAnnot::ashow(cleaned) << "\n"
              << std::string(50, '-') << "\n";
  return {cleaned.name, TrafosAux::auxMFunInfo(cleaned.decls)};
}

}  // namespace orvo
