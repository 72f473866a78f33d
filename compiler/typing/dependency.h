// Dependency analysis of declarations: the order in which declarations are
// checked and compiled (each after those it refers to, mutually recursive
// ones grouped), and the services on patterns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/dep_groups.h"

namespace Typing {

// The groups in dependency order, and their declarations in that order with
// every declaration that is fully equal (annotations included) to an earlier
// one left out. A declaration defining several keys can be in several groups.
std::pair<DepGroups, AbsSyn::Decls> depSCCs(const AbsSyn::Decls& decls);
// depSCCs, and for each declaration the place of the first one fully equal
// to it (itself when it defines no key).
struct DepOrder {
  DepGroups groups;
  AbsSyn::Decls ordered;
  std::vector<size_t> firstCopies;
};
DepOrder depOrder(const AbsSyn::Decls& decls);
// The second half of depSCCs.
AbsSyn::Decls depSCCGroups(const AbsSyn::Decls& decls);

// Whether an identifier pattern names something other than a variable.
using ExcludedFn = std::function<bool(const std::string&)>;

// The variables that the patterns bind, in order and with repetitions;
// identifier patterns named in excluded are left out (as-names never are).
AbsSyn::Names usedNames(const AbsSyn::Names& excluded, const AbsSyn::Exps& patterns);
AbsSyn::Names usedNamesExcept(const ExcludedFn& excluded, const AbsSyn::Exps& patterns);
// The largest number of distinct variables that the patterns of one clause
// bind (the size of the frame the clauses share); 0 for no clauses.
int64_t usedNamesBy(const ExcludedFn& excluded, const std::vector<AbsSyn::Clause>& clauses);
// The keys that a box body uses: rules, handlers, then local declarations.
AbsSyn::Names buses(const AbsSyn::Body& body);

}  // namespace Typing
