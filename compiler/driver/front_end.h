// The front end: the program as read, with its macros expanded and cleaned up
// for the name pass and the type checker.
#pragma once

#include "driver/args.h"
#include "syntax/absyn.h"

namespace orvo {

// Expands the type synonyms and the expression macros, makes each operation
// a foreign import and a box, expands the wiring macros and the box copies,
// resolves the single wires, cleans the program up and gathers any function
// clauses left; with showAST and doInfer it prints the cleaned program. With
// doNP the expanded program goes through the name pass first; the result
// has the destinations of its box results recorded.
AbsSyn::AModule frontEnd(const Args& args, AbsSyn::AModule parsed);

}  // namespace orvo
