/*
 * Searches for an indexing call that would meet an empty vector, starting from the builtin at its
 * instance type. Pairs of name and type wait on a work list; the dependency table names the
 * helpers of each pair taken off it, and their rules derive the types to look at next. The first
 * hit ends the search, as does an empty list.
 */
#include "builtins/empty_reads.h"

#include <set>
#include <utility>
#include <vector>

#include "builtins/dep_table.h"
#include "printer/fun_types.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace Builtins {

namespace {

// Goes down nested vectors by their element type: for 3 vectors of size 0 the first level passes
// and the second returns true. A level whose size is not known does not count as empty.
bool hasEmptyLevel(const TypeDefs::TypeP& t) {
  for (TypeDefs::TypeP level = t;;) {
    const TypeDefs::Tcon* c = TypeDefs::asTcon(level);
    if (!c || c->tag.kind != TypeDefs::TagKind::Tvector || c->args.size() != 2) return false;
    if (std::optional<int64_t> n = TypeDefs::get_size(level); n && *n <= 0) return true;
    level = c->args[1];
  }
}

// Whether a vector with a level of size 0 occurs anywhere in t.
bool mentionsEmpty(const TypeDefs::TypeP& t) {
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) return mentionsEmpty(a->domain) || mentionsEmpty(a->range);
  const TypeDefs::Tcon* c = TypeDefs::asTcon(t);
  if (!c) return false;
  if (hasEmptyLevel(t)) return true;
  for (const TypeDefs::TypeP& x : c->args)
    if (mentionsEmpty(x)) return true;
  return false;
}

}  // namespace

// Some rules make fresh type variables: they are applied only where an
// empty vector can be met.
std::optional<TypeDefs::TypeP> emptyVectorIndexed(const std::string& builtin, const TypeDefs::TypeP& instance) {
  if (!mentionsEmpty(instance)) return std::nullopt;
  std::vector<std::pair<std::string, TypeDefs::TypeP>> open{{builtin, instance}};
  std::set<std::pair<std::string, std::string>> seen;
  while (!open.empty()) {
    auto [name, type] = std::move(open.back());
    open.pop_back();
    // Types are compared by their text. A helper that reaches itself again at the same type is
    // dropped here; without this it would be expanded for ever.
    if (!seen.emplace(name, TypeDefs::tyText(type)).second) continue;
    if (name == "nth" || name == "@") {
      const std::vector<TypeDefs::TypeP> args = TrafosAux::argTypes(type);
      if (!args.empty() && hasEmptyLevel(args.front())) return args.front();
    }
    if (const auto* helpers = builtinDepTable().find(name))
      for (const AuxBuiltin& aux : *helpers) open.emplace_back(aux.helper, aux.rule(type));
  }
  return std::nullopt;
}

}  // namespace Builtins
