// The rules of the expression checker that its entry dispatches to, and the
// stops they share.
#pragma once

#include <string>

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// Applications, literals, tuples and vectors.
AbsSyn::ExpP tcApplication(TcM& m, const AbsSyn::ExpP& e, const AbsSyn::ApE& ap);
AbsSyn::ExpP tcLiteral(const AbsSyn::ExpP& e);
AbsSyn::ExpP tcTuple(TcM& m, const AbsSyn::ExpP& e, const AbsSyn::TupleE& tu);
AbsSyn::ExpP tcVector(TcM& m, const AbsSyn::ExpP& e, const AbsSyn::VectorE& v);

// The stop for a name that stands for a data type, stream or box where a
// value (asWhat "value") or a function (asWhat "function") is needed; kind is
// the name's global kind.
[[noreturn]] void notAValue(const GlobalKind& kind, const std::string& name, const std::string& asWhat);
// The stop for an exception name used as a value or applied.
[[noreturn]] void exceptionAsFunction(const std::string& name);

// tcCaseAlts with the source text of the case for the stop of a case
// without alternatives.
std::pair<TypeDefs::TypeP, AbsSyn::Matches> tcCaseAltsOf(TcM& m, const AbsSyn::Matches& alternatives,
                                                         const TypeDefs::TypeP& scrutinee, const std::string& caseText);

}  // namespace Typing
