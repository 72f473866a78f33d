// The result types of the sequence builtins that their loose types leave
// open: an element of what "@" indexes, the size of what vecdef and vecmake
// make from a literal count.
#pragma once

#include "syntax/absyn.h"
#include "typing/tc_monad.h"

namespace Typing {

// Binds r, the result of the application ap at `at` whose arguments are
// checked as args, where they settle it. "@" on a known type that is no
// vector, list or string stops the compilation.
void settleSequenceResult(TcM& m, const AbsSyn::ApE& ap, const AbsSyn::Exps& args, const TypeDefs::TypeP& r,
                          const std::string& at);

}  // namespace Typing
