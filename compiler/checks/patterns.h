// The variables a pattern binds, the builtin names that need no
// declaration, and the checks that a name or exception is declared.
#pragma once

#include <string>
#include <vector>

#include "checks/name_set.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// The builtin functions, in their fixed order; they count as declared
// everywhere and may not be defined again at the top level.
const Names& builtinnames();
bool isBuiltinName(const std::string& name);
// The builtin exceptions (each carrying the empty tuple), in their order.
const Decls& builtinexns();

// The variables bound so far by the patterns of one clause or rule.
struct Bound {
  Names order;  // in binding order
  NameSet names;
};

// Where a pattern stands: the context of its messages and the names in scope
// there (an applied name that is not a constructor is told apart by them).
struct PatternScope {
  const std::string& ctx;
  const NameSet& scope;
};

// Binds the pattern's variables; one bound twice is reported as declared
// already. An application that is not a constructor (nor ":" or "[]") is
// reported as "f is not a constructor" when f is in scope, else as not
// declared. Forms that cannot be patterns stop with "checkpatt: " and the
// pattern's source text.
void checkpatt(const PatternScope& at, Bound& bound, std::string& errs, const ExpP& p);
void checkpatts(const PatternScope& at, Bound& bound, std::string& errs, const Exps& ps);
void bindvar(const std::string& ctx, Bound& bound, std::string& errs, const std::string& name);

// A name neither in scope nor builtin: ctx + ": " + name + " not declared".
void checkdeclared(const std::string& ctx, const NameSet& scope, std::string& errs, const std::string& name);
// An exception not among `exns`: ctx + ": exception " + name + " not declared".
void checkexn(const NameSet& exns, const std::string& ctx, std::string& errs, const std::string& name);
void checkexns(const NameSet& exns, const std::string& ctx, std::string& errs, const std::vector<Handler>& handlers);

}  // namespace AbsSyn
