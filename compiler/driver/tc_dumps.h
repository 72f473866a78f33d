// The dumps of the type-checking result that -a, -r and -v print between
// the phases.
#pragma once

#include <string>

#include "driver/args.h"
#include "typing/global_decls.h"

namespace orvo {

// "fromList [(Sym 0,int),...]", in ascending key order.
std::string showFinalSubst(const TypeDefs::TSubst& s);
// The final substitution and the typed program.
void printTypedProgram(const Typing::GlobalTcResult& result);
// The checker's environment, and that of the program's declared function
// types.
void printTypeEnvs(const Args& args, const Typing::GlobalTcResult& result);

}  // namespace orvo
