// The repair of a level's declarations before its names are checked: the
// clauses of a function merged into one group, and applications and uses of
// declared constructors made constructor expressions.
#pragma once

#include "checks/decl_finder.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// Consecutive FunD clauses of one name become one MFunD (clauses in source
// order); signatures are dropped without ending a group. The groups come out
// in the reverse order of their first clauses. Any other declaration is an
// internal error.
Decls combinefds(const Decls& decls);

// The expression with every application of a declared constructor, and
// every identifier naming a nullary one, made a ConstrE (with no
// annotations), brackets removed and the definitions of every let merged and
// repaired. Time and space amounts and the forms that cannot occur before
// type checking stop with "fixexp: " and the expression's source text.
ExpP fixexp(const DeclFinder& constructors, const ExpP& e);

// The expressions of a box body, constant, expression, function, initial
// declaration or wiring (initial values) repaired; any other declaration
// stops with "fixdecls: " and its source text.
DeclP fixdecls(const DeclFinder& constructors, const DeclP& d);
Decls fixalldecls(const DeclFinder& constructors, const Decls& decls);

}  // namespace AbsSyn
