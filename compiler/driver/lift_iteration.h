// Boxing and function lifting on the resource-analysis path: the program is
// boxed, the functions boxing asks to lift are marked, boxed again and
// collected until nothing is left to lift, and the boxed program is then
// assembled with the lifted copies and pruned to what it uses.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "syntax/typedefs.h"

namespace orvo {

// A function to lift, with the result type of its lifted copy.
using Bindings = std::vector<std::pair<std::string, TypeDefs::TypeP>>;
// The boxing pass: the boxed program and the functions still to lift.
using BoxingPass = std::function<std::pair<AbsSyn::AModule, Bindings>(const Typing::TEnv&, const AbsSyn::AModule&)>;

struct Boxed {
  Typing::TEnv context;
  AbsSyn::AModule program;
  Bindings bindings;
};
Boxed boxifyModule(const BoxingPass& boxify, const Typing::TEnv& context, const AbsSyn::AModule& program);

// The lifted copies of the functions of decls, made and boxed pass after
// pass until no function is left to lift, in the order they were made; and
// the context with their types.
struct Lifted {
  Typing::TEnv context;
  AbsSyn::Decls decls;
};
Lifted liftFctsAfterBoxifyIterated(const BoxingPass& boxify, const Typing::TEnv& context, const AbsSyn::Decls& decls,
                                   const Bindings& bindings);

// The boxed declarations, each function followed by its lifted copy (the
// first lifted declaration named after it with "_LIFTED"), pruned to the
// live ones, a function repeated under its kind and name kept once.
AbsSyn::AModule assembleTransformedProgram(const AbsSyn::AModule& boxed, const AbsSyn::Decls& lifted);

}  // namespace orvo
