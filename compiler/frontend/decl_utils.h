// Queries over function declarations for the phases after the front end:
// the arity of a function and the names its clauses use without binding them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "syntax/absyn.h"

namespace AbsSyn {

// The number of arguments of a FunD, or of an MFunD's first clause. Any other
// declaration, and an MFunD without clauses, stops the compilation.
int64_t declArity(const DeclP& d);

// For each clause in order: the names its body uses, each once, without those
// its patterns bind; the per-clause lists joined (so repetitions across
// clauses remain).
Names astDeclQuery(const std::vector<Clause>& clauses);

// The name of a BoxD, FunD, MFunD or FunD0; none for every other declaration.
std::optional<std::string> declName(const DeclP& d);

// The names an expression uses, in order, with repetitions; names bound by
// its own let declarations and case patterns are left out. Every
// sub-expression is visited. Applied to a pattern: the names it binds or
// mentions.
Names expNames(const ExpP& e);

// For each alternative in order: the names its body uses, each once, without
// those its pattern binds; the per-alternative lists joined.
Names caseFreeNames(const Matches& alts);

}  // namespace AbsSyn
