// The name pass: every scope of a program checked for names defined twice or
// used without declaration, pattern widths, unions, and the pairing and
// wiring of its boxes. All findings of a level are reported together in one
// stop; a few faults stop at once.
#pragma once

#include <vector>

#include "checks/ends.h"
#include "checks/pairing.h"
#include "syntax/absyn.h"

namespace AbsSyn {

struct NamePassResult {
  std::vector<WB> boxes;  // with their nested results, in reverse pairing order
  Decls funs;             // function groups, repaired
  Decls streams;
  Decls constants;  // repaired
  Decls initials;   // repaired
  Decls unions;
  Decls exprs;  // repaired
  Decls foreignImps;
  Decls exns;  // the program's own
};

NamePassResult namePass(const Decls& decls);
// One level: the declarations of the scope `path` (enclosing boxes, innermost
// first) whose enclosing box has the port ends `outer`.
NamePassResult namePassWith(const Decls& decls, const Names& path, const std::vector<End>& outer);

}  // namespace AbsSyn
