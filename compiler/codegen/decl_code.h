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
  bool priced = true;    // the summary prices the program's functions
  // No frames; the unions' constructors with ":" and "[]", one arity table
  // of every function, the foreign functions, and the costs made once.
  ExpContext ctx;
  AbsSyn::Decls unions;  // the union declarations
};

// The tables with other costs.
ProgramTables withCosts(ProgramTables tables, NamedCosts costs);

// A box: its code block (nothing for a body with local declarations); a
// function or constant: its function block; the top-level expression: the
// whole generated main box "_main" with its header, initialisation, stream,
// runtime entries and wires; anything else: nothing.
AMInstrs declarationCode(const ProgramTables& tables, const AbsSyn::DeclP& d);

// What a generated program part needs besides its declarations' code, in
// order: box headers, initialisation, devices, runtime entries, wires.
AMInstrs assembleParts(const ProgramTables& tables, const AbsSyn::Decls& decls, AMInstrs declCode);

}  // namespace orvo
