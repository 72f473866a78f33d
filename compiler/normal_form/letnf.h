// The let-normal form: every operand a later pass wants as a plain name
// (the arguments of applications and constructors, the components of
// tuples, lists and vectors, case scrutinees, if conditions, coerced
// values) is bound to a fresh variable. An expression gives its bindings,
// in evaluation order, next to its new form; declarations and box rules put
// the bindings of their bodies around them in one GLetE and hand none on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"

namespace Trafos {

using Binding = std::pair<std::string, AbsSyn::ExpP>;
using Bindings = std::vector<Binding>;
template <class N>
using Letnf = std::pair<Bindings, N>;

Letnf<AbsSyn::ExpP> letnfExp(const AbsSyn::ExpP& e);
// The declaration, rule and body forms hand on no bindings.
Letnf<AbsSyn::DeclP> letnfDecl(const AbsSyn::DeclP& d);
Letnf<AbsSyn::Body> letnfBody(const AbsSyn::Body& b);
Letnf<AbsSyn::Match> letnfMatch(const AbsSyn::Match& m);
Letnf<AbsSyn::AModule> letnf(const AbsSyn::AModule& m);
// Kinds without a let-normal form.
[[noreturn]] void letnf(const AbsSyn::Handler& h);
[[noreturn]] void letnf(const AbsSyn::TypeP& t);

// The expression bound to a fresh variable: the expression's own bindings,
// then the variable's; the variable carries the expression's annotations.
Letnf<AbsSyn::ExpP> lolF(const AbsSyn::ExpP& e);
// A function or clause body: a pseudo application is bound, anything else
// put into let-normal form.
Letnf<AbsSyn::ExpP> letnfFunBody(const AbsSyn::ExpP& e);
// An argument: a variable stays, anything else is bound.
Letnf<AbsSyn::ExpP> letnfArg(const AbsSyn::ExpP& e);

}  // namespace Trafos
