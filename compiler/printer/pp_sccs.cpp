// The dump of dependency groups.
#include "printer/pretty.h"
#include "syntax/queries.h"

namespace Pretty {

namespace {

Doc group(const std::string& kind, const Doc& decls) { return above(ppComment(text(kind)), nest(3, decls)); }

}  // namespace

// The groups keep their order, and an acyclic group's declaration goes straight under its heading,
// while the members of a cyclic one share a single REC heading.
Doc ppSCCs(DeclPrinter printDecl, const TEnv& env, const Typing::DepGroups& groups) {
  Docs out;
  out.reserve(groups.size());
  for (const Typing::DepGroup& g : groups) {
    if (const auto* one = std::get_if<Typing::AcyclicSCC>(&g)) {
      out.push_back(group("NONREC", printDecl(env, one->decl)));
      continue;
    }
    Docs decls;
    for (const AbsSyn::DeclP& d : std::get<Typing::CyclicSCC>(g).decls) decls.push_back(printDecl(env, d));
    out.push_back(group("REC", column(decls)));
  }
  return column(out);
}

// Other declarations are dropped and dependencies are not examined, so even a function that calls
// itself ends up under NONREC in ppSCCs.
Typing::DepGroups nonRecFunGroups(const AbsSyn::Decls& decls) {
  Typing::DepGroups groups;
  for (const AbsSyn::DeclP& d : decls)
    if (AbsSyn::isFunDecl(d)) groups.push_back(Typing::AcyclicSCC{d});
  return groups;
}

}  // namespace Pretty
