// The code of one top-level declaration, and the tables of the program
// that all declarations are compiled with.
#pragma once

#include "backend/am_instr.h"
#include "backend/cost_env.h"
#include "codegen/exp_context.h"
#include "syntax/absyn.h"

namespace orvo {

struct ProgramTables {
  NamedCosts costs;      // the cost summary, or empty
  NameSet ctors;         // the unions' constructors, ":" and "[]"
  Scopes arities;        // one table: every function's argument count
  NameSet externs;       // foreign functions
  AbsSyn::Decls unions;  // the union declarations
};

// The context of code compiled with the tables: no frames.
ExpContext expContext(const ProgramTables& tables);

// A box: its code block (nothing for a body with local declarations); a
// function or constant: its function block; the top-level expression: the
// whole generated main box "_main" with its header, initialisation, stream,
// runtime entries and wires; anything else: nothing.
AMInstrs declarationCode(const ProgramTables& tables, const AbsSyn::DeclP& d);

// What a generated program part needs besides its declarations' code, in
// order: box headers, initialisation, devices, runtime entries, wires.
AMInstrs assembleParts(const ProgramTables& tables, const AbsSyn::Decls& decls, AMInstrs declCode);

}  // namespace orvo
