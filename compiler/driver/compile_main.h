// The resource-analysis path (options -r and -R): the typed program renamed,
// in let-normal form, scanned, prepared, boxed and lifted, pruned, and then
// printed or handed to the analysis program.
#pragma once

#include <string>

#include "driver/args.h"
#include "driver/lift_iteration.h"
#include "driver/tc_dumps.h"
#include "normal_form/letnf.h"
#include "syntax/dep_groups.h"
#include "syntax/subst.h"
#include "syntax/tc_types.h"

namespace orvo {

// The boxing pass of the program: boxify of the whole program, no forced
// type.
BoxingPass programBoxing();

// The path's type environment: the declared function types over the
// checker's, whose open literal sizes the final substitution settles.
Typing::TEnv analysisTypeEnv(const TypeEnvs& envs, const TypeDefs::TSubst& final);

// The program of the let-normal pair; bindings left over stop the run.
AbsSyn::AModule letNormalProgram(const Trafos::Letnf<AbsSyn::AModule>& normal);

// tenv: the declared function types over the checker's environment; subst:
// the checker's saved substitution. Replaces the process-wide type
// substitution by the one the scan builds.
void compileMain(const Args& args, const std::string& source, const Typing::TEnv& tenv,
                 const Typing::DepGroups& groups, const AbsSyn::AModule& program, const TypeDefs::TSubst& subst,
                 const BoxingPass& boxing = programBoxing());

}  // namespace orvo
