// Short texts of types for the transformations' messages and comments.
#pragma once

#include <functional>
#include <string>

#include "printer/fun_types.h"

namespace TrafosAux {

// A function type as its argument types joined by ",", " ->" and the result
// (int,int->bool ->nat); any other type as its display text.
std::string showTy(const TypeDefs::TypeP& t);
// As showTy with ", ->" before the result; "{- no type -}" when absent.
std::string showTyOpt(const OptScheme& m);
// Function-typed arguments in parentheses, ", ->" before the result; t
// must be a function type.
std::string showTyParen(const TypeDefs::TypeP& t);

// "{- name :: type-}".
std::string schemeComment(const std::string& name, const Typing::TypeScheme& scheme);
// schemeComment of the flattened type; empty when absent.
std::string flatSchemeCommentOpt(const std::string& name, const OptScheme& m);
// "{- name :: " + show of the type + "-}"; empty when absent.
std::string ppSchemeComment(const std::function<std::string(const TypeDefs::TypeP&)>& show, const std::string& name,
                            const OptScheme& m);

}  // namespace TrafosAux
