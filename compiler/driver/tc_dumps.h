// The dumps of the type-checking result that -a, -r and -v print between
// the phases.
#pragma once

#include <string>

#include "driver/args.h"
#include "typing/global_decls.h"

namespace orvo {

// "fromList [(Sym 0,int),...]", in ascending key order.
std::string showFinalSubst(const TypeDefs::TSubst& s);
// The checker's saved substitution, empty without type checking.
TypeDefs::TSubst finalSubst(const Typing::GlobalTcResult& result);
// The final substitution and the typed program.
void printTypedProgram(const Typing::GlobalTcResult& result);
// The checker's environment ("WITHTYPES" added under debug), and that of
// the program's declared function types, reduced.
struct TypeEnvs {
  Typing::TEnv checker;
  Typing::TEnv declared;
};
TypeEnvs typeEnvs(const Args& args, const Typing::GlobalTcResult& result);
void printTypeEnvs(const TypeEnvs& envs);

}  // namespace orvo
