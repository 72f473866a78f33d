// Type synonyms: every argument-less use of a synonym's name in a type that
// a declaration or expression carries is replaced by the type it stands for,
// and the synonym declarations are removed.
#pragma once

#include <vector>

#include "syntax/absyn.h"

namespace AbsSyn {

// The synonyms visible in one declaration list: its own first, in list order,
// then those of the enclosing lists. The first of a name wins.
using TySynEnv = std::vector<TypeD>;

AModule expandTySyns(const AModule& m);
// The list with its synonyms dropped and the others expanded in the list's
// environment (the list's synonyms in front of `outer`).
Decls expandDeclsTySyn(const TySynEnv& outer, const Decls& ds);
// No declaration for a TypeD, otherwise the one declaration expanded.
Decls expandDeclTySyn(const TySynEnv& env, const DeclP& d);
// The rules and handlers expanded in `env`, the local declarations as a list
// of their own inside it.
Body expandBodyTySyn(const TySynEnv& env, const Body& b);
ExpP expandExpTySyn(const TySynEnv& env, const ExpP& e);
// The type with every synonym use replaced until none is left. The
// replacement is expanded in the same environment. A synonym defined as its
// own bare name stays; one with no finite expansion stops the compilation.
TypeP expandTySyn(const TySynEnv& env, const TypeP& t);

}  // namespace AbsSyn
