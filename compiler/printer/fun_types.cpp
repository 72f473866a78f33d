/*
 * Walks the range spine of curried function types without entering a domain, so a function passed
 * as an argument counts as one argument. The scheme variants stop on an absent scheme and
 * otherwise hand its type to the plain ones.
 */
#include "printer/fun_types.h"

#include "syntax/fatal.h"
#include "syntax/type_text.h"

namespace TrafosAux {

using TypeDefs::TypeP;

std::vector<TypeP> argTypes(const TypeP& t) {
  std::vector<TypeP> out;
  for (const TypeDefs::Tarrow* a = asTarrow(t); a; a = asTarrow(a->range)) out.push_back(a->domain);
  return out;
}

std::vector<TypeP> argTypesOpt(const OptScheme& m) {
  if (!m) orvo::fatal("PANIC: argTypesOpt: unknown type");
  return argTypes(m->type);
}

std::vector<TypeP> argTypesOptSafe(const std::string& name, const OptScheme& m) {
  if (!m) orvo::fatal("argTypesOptSafe: unknown type for " + name);
  return argTypes(m->type);
}

// The reference is to t itself or into its tree, so it must not outlive t.
const TypeP& finalResultTy(const TypeP& t) {
  const TypeP* r = &t;
  while (const TypeDefs::Tarrow* a = asTarrow(*r)) r = &a->range;
  return *r;
}

const TypeP& resType(const TypeP& t) {
  const TypeDefs::Tarrow* a = asTarrow(t);
  if (!a) orvo::fatal("PANIC: resType: not a function type: " + TypeDefs::tyText(t));
  return finalResultTy(a->range);
}

TypeP resTypeOpts(const OptScheme& m) {
  if (!m) orvo::fatal("PANIC: resTypeOpts: unknown type");
  return resType(m->type);
}

TypeP resTypeOptPrime(const OptScheme& m) {
  if (!m) orvo::fatal("PANIC: resTypeOpt': unknown type");
  return resType(m->type);
}

}  // namespace TrafosAux
