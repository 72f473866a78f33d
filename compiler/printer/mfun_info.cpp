/*
 * Goes once over the declarations, copying others straight out and collecting clauses in a vector;
 * the map only holds each name's index there, so its sorting never affects the output order.
 */
#include "printer/mfun_info.h"

#include <map>

namespace TrafosAux {

using namespace AbsSyn;

Decls auxMFunInfo(const Decls& decls) {
  Decls out;
  std::vector<MFunD> functions;
  std::map<std::string, size_t> indexOf;
  for (const DeclP& d : decls) {
    const FunD* f = as<FunD>(d);
    if (!f) {
      out.push_back(d);
      continue;
    }
    auto [it, added] = indexOf.try_emplace(f->name, functions.size());
    if (added) functions.push_back({f->name, {}});
    functions[it->second].clauses.emplace_back(f->params, f->body);
  }
  for (MFunD& m : functions) out.push_back(mkDecl(std::move(m)));
  return out;
}

}  // namespace TrafosAux
