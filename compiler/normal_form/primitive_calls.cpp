/*
 * Tells calls to primitives from calls that have a definition, by name and, for list builtins, by
 * the type of the first argument. The name test looks in a set drawn once from the primitive
 * environment, leaving out sequence builtins and whatever has a list or vector in its type.
 */
#include "normal_form/primitive_calls.h"

#include <unordered_set>

#include "normal_form/monomorphise.h"
#include "printer/builtin_names.h"
#include "syntax/annotations.h"
#include "syntax/prim_env.h"
#include "syntax/type_ops.h"
#include "trafo_state/recording.h"

namespace Trafos {

namespace {

bool overSequences(const TypeDefs::TypeP& t) {
  if (TypeDefs::isListTy(t) || TypeDefs::isVectorTy(t)) return true;
  // A curried type is searched through each argument and the result, and the loop below finds a
  // list nested in a tuple.
  if (const TypeDefs::Tarrow* a = TypeDefs::asTarrow(t)) return overSequences(a->domain) || overSequences(a->range);
  if (const TypeDefs::Tcon* c = TypeDefs::asTcon(t))
    for (const TypeDefs::TypeP& x : c->args)
      if (overSequences(x)) return true;
  return false;
}

std::unordered_set<std::string> primitives() {
  std::unordered_set<std::string> out;
  for (const auto& [name, scheme] : orvo::primEnvB(false))
    if (!TrafosAux::isListBuiltin(name) && !TrafosAux::isVectorBuiltin(name) && !overSequences(scheme.type))
      out.insert(name);
  return out;
}

}  // namespace

bool isPrimitiveCall(const std::string& name) {
  static const std::unordered_set<std::string> names = primitives();
  return TraMonad::isDivModInt(name) || isTypedOperatorName(name) || names.count(name) > 0;
}

bool isStringPrimitive(const std::string& name, const AbsSyn::Exps& args) {
  if (name == ":" || !TrafosAux::isListBuiltin(name) || args.empty()) return false;
  // A first argument without a type annotation makes the answer false, so such a call is treated
  // as an ordinary list builtin.
  std::optional<TypeDefs::TypeP> t = getAType(args.front());
  const TypeDefs::Tcon* c = t ? TypeDefs::asTcon(*t) : nullptr;
  return c && c->tag.kind == TypeDefs::TagKind::Tstring;
}

bool isPrimitiveCall(const std::string& name, const AbsSyn::Exps& args) {
  return isPrimitiveCall(name) || isStringPrimitive(name, args);
}

}  // namespace Trafos
