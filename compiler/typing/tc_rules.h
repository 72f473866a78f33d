// The rules of the expression checker that its entry dispatches to, and the
// stops they share.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// The node n, built with e's annotation set, recording t.
AbsSyn::ExpP rebuilt(const AbsSyn::ExpP& e, AbsSyn::ExpNode n, const TypeDefs::TypeP& t);

// Applications, tuples and vectors; the type of a literal, nothing for any
// other node.
AbsSyn::ExpP tcApplication(TcM& m, const AbsSyn::ExpP& e, const AbsSyn::ApE& ap);
std::optional<TypeDefs::TypeP> literalType(TcM& m, const AbsSyn::ExpP& e);
AbsSyn::ExpP tcTuple(TcM& m, const AbsSyn::ExpP& e, const AbsSyn::TupleE& tu);
AbsSyn::ExpP tcVector(TcM& m, const AbsSyn::ExpP& e, const AbsSyn::VectorE& v);

// Stops when the name's global kind is an exception, data type, stream or box,
// which stand for no value (asWhat "value") or function (asWhat "function").
void refuseNonValue(const std::optional<GlobalKind>& kind, const std::string& name, const std::string& asWhat);
// The stop for an exception name used as a value, applied or raised.
[[noreturn]] void exceptionAsFunction(const std::string& name);

// tcCaseAlts with the source text of the case for the stop of a case
// without alternatives.
std::pair<TypeDefs::TypeP, AbsSyn::Matches> tcCaseAltsOf(TcM& m, const AbsSyn::Matches& alternatives,
                                                         const TypeDefs::TypeP& scrutinee, const std::string& caseText);

}  // namespace Typing
