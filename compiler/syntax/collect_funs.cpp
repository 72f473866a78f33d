/*
 * Merges clauses in one pass: they wait with their name until flush emits them as one MFunD.
 */
#include "syntax/collect_funs.h"

#include <string>

namespace orvo {

using namespace AbsSyn;

Decls collectFuns(const Decls& decls) {
  Decls out;
  std::string name;
  std::vector<Clause> clauses;
  auto flush = [&] {
    if (clauses.empty()) return;
    out.push_back(mkDecl(MFunD{name, std::move(clauses)}));
    // A moved-from vector has no specified content, and the emptiness tests rely on this one.
    clauses.clear();
  };
  for (const DeclP& d : decls) {
    if (const FunD* f = as<FunD>(d)) {
      if (!clauses.empty() && f->name != name) flush();
      name = f->name;
      clauses.emplace_back(f->params, f->body);
      continue;
    }
    // The waiting run precedes d, so it must go out first.
    flush();
    if (const ConstantD* c = as<ConstantD>(d))
      out.push_back(mkDecl(MFunD{c->name, {Clause{{}, c->value}}}));
    else if (const FunD0* f0 = as<FunD0>(d))
      out.push_back(mkDecl(MFunD{f0->name, {Clause{{}, f0->body}}}));
    else
      out.push_back(d);
  }
  flush();
  return out;
}

}  // namespace orvo
