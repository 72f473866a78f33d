// Groups the clauses of each function into one declaration.
#pragma once

#include "syntax/absyn.h"

namespace orvo {

// Every run of FunD clauses of one name becomes one MFunD (clauses in
// source order); ConstantD and FunD0 become an MFunD of one clause without
// patterns; other declarations pass unchanged. The order is kept, so
// clauses of a function split by another declaration form two MFunDs.
AbsSyn::Decls collectFuns(const AbsSyn::Decls& decls);

}  // namespace orvo
