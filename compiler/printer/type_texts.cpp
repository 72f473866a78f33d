/*
 * Builds one-line texts by splitting a function type into arguments and result and joining the
 * arguments with bare commas. An absent scheme gives a fixed or empty text, so callers can pass an
 * optional one without testing it first.
 */
#include "printer/type_texts.h"

#include "printer/generated_types.h"
#include "syntax/type_text.h"

namespace TrafosAux {

using TypeDefs::TypeP;
using TypeDefs::tyText;

namespace {

template <class F>
std::string joinArgs(const std::vector<TypeP>& args, F text) {
  std::string out;
  // The comma goes in front of all arguments but the first, so an empty list gives an empty text.
  for (size_t i = 0; i < args.size(); ++i) out += (i ? "," : "") + text(args[i]);
  return out;
}

}  // namespace

std::string showTy(const TypeP& t) {
  if (!asTarrow(t)) return tyText(t);
  return joinArgs(argTypes(t), tyText) + " ->" + tyText(resType(t));
}

std::string showTyOpt(const OptScheme& m) {
  if (!m) return "{- no type -}";
  if (!asTarrow(m->type)) return tyText(m->type);
  return joinArgs(argTypesOpt(m), tyText) + ", ->" + tyText(resTypeOpts(m));
}

// An argument (int->bool)->nat comes out as (int->bool ->nat), since showTy adds no parentheses
// around functions nested inside it.
std::string showTyParen(const TypeP& t) {
  const TypeP& result = resType(t);
  std::string args =
      joinArgs(argTypes(t), [](const TypeP& a) { return asTarrow(a) ? "(" + showTy(a) + ")" : tyText(a); });
  return args + ", ->" + tyText(result);
}

std::string schemeComment(const std::string& name, const Typing::TypeScheme& scheme) {
  return "{- " + name + " :: " + tyText(scheme.type) + "-}";
}

std::string flatSchemeCommentOpt(const std::string& name, const OptScheme& m) {
  if (!m) return "";
  return schemeComment(name, {m->vars, flattenGeneratedTy(m->type)});
}

std::string ppSchemeComment(const std::function<std::string(const TypeP&)>& show, const std::string& name,
                            const OptScheme& m) {
  if (!m) return "";
  return "{- " + name + " :: " + show(m->type) + "-}";
}

}  // namespace TrafosAux
