// The scope checks of expressions and definitions: names used but not in
// scope, pattern widths that do not fit, names defined twice in a let.
// Every finding is appended to errs; the checks go on after it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "checks/name_set.h"
#include "syntax/absyn.h"

namespace AbsSyn {

// What the checks of one level read besides the names in scope: the
// exceptions declared there (the level's own and the builtin ones).
struct Definitions {
  NameSet exns;
};

// Forms that cannot occur before type checking stop with "checkexp: " and
// the expression's source text.
void checkexp(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs, const ExpP& e);
void checkexps(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
               const Exps& es);
// f must be in scope, a builtin operator with two arguments, "[]" without
// arguments or a builtin name.
void checkapp(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
              const std::string& f, const Exps& args);

// Expression declarations, parameterless functions (in the context ctx +
// " " + name) and function groups (each clause in ctx + " " + name, its
// pattern variables in scope of its body only).
void checkdefs(const std::string& ctx, const Definitions& defs, const NameSet& names, std::string& errs,
               const Decls& decls);
void checkclauses(const std::string& ctx, const Definitions& defs, const NameSet& names, std::string& errs,
                  const std::vector<Clause>& clauses);

// Each rule's pattern must have `width` elements (a single variable fits
// any width but 0; NoMatch fits width 0); its variables are in scope of its
// result. The width is asked for only when there is a rule.
void checkrules(const Definitions& defs, const std::string& ctx, const NameSet& names, std::string& errs,
                const Matches& rules, const std::function<size_t()>& width);

// The number of elements of a tuple pattern, 1 for every other pattern.
size_t pattwidth(const ExpP& p);

}  // namespace AbsSyn
