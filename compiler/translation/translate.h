// The type-directed translation of one expression at its context type, and
// the data-type reduction of the sub-expressions it keeps: the two call
// each other, each recursive call on a sub-expression or on a node whose
// annotation the step has just reduced or filled in.
#pragma once

#include "syntax/absyn.h"
#include "syntax/tc_types.h"

namespace Trafos {

// Lists, vectors, tuples, Nil, constructor applications and overloaded
// operators as generated constructors and typed primitives; a node no
// clause takes comes back unchanged. No tree walk: it descends only where
// a clause says.
AbsSyn::ExpP translateExp(const Typing::TEnv& env, const TypeDefs::TypeP& context, const AbsSyn::ExpP& e);

// The reduction of one expression's data types: list, vector, tuple,
// coercion and constant forms as generated constructors, typed primitives
// and conversion calls, case patterns typed from their head, lets binding
// by binding; the forms that hold no such thing come back as they are.
AbsSyn::ExpP redDTExp(const Typing::TEnv& env, const AbsSyn::ExpP& e);

// The reduction of a declaration, of a box body rule by rule (the left
// sides untouched), of one rule (its right side translated at its own type,
// then reduced), and of a program: every declaration with the one
// environment, the name kept.
AbsSyn::DeclP redDTDecl(const Typing::TEnv& env, const AbsSyn::DeclP& d);
AbsSyn::Body redDTBody(const Typing::TEnv& env, const AbsSyn::Body& body);
AbsSyn::Match redDTMatch(const Typing::TEnv& env, const AbsSyn::Match& rule);
AbsSyn::AModule redDT(const Typing::TEnv& env, const AbsSyn::AModule& program);

}  // namespace Trafos
