/*
 * Indexes a declaration list by name once, so that later searches are single hash look-ups. The
 * constructor rejects kinds it cannot name, and funfind reports a missing name through NoDecl.
 */
#include "checks/decl_finder.h"

#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace AbsSyn {

namespace {

const std::string& findableName(const DeclP& d) {
  if (const auto* x = as<ExnD>(d)) return x->name;
  if (const auto* x = as<UnionD>(d)) return x->name;
  if (const auto* x = as<MFunD>(d)) return x->name;
  if (const auto* x = as<ConstrD>(d)) return x->constr;
  if (const auto* x = as<FunD>(d); x && x->params.empty()) return x->name;
  orvo::fatal("funfind: " + ShowAnnot::show(d));
}

}  // namespace

DeclFinder::DeclFinder(const Decls& decls) {
  first_.reserve(decls.size());
  // try_emplace leaves an existing entry alone, which makes the first declaration win.
  for (const DeclP& d : decls) first_.try_emplace(findableName(d), d);
}

const DeclP& DeclFinder::funfind(const std::string& name) const {
  auto it = first_.find(name);
  // A found declaration is returned by reference into the map, so it must not outlive the finder.
  return it == first_.end() ? noDecl() : it->second;
}

}  // namespace AbsSyn
