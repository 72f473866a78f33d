// Boxing of the resource-analysis program: every box and every function
// rewritten into bundle and wire form, with the lift requests of the boxed
// code (the bindings to box again at a forced type). A request list keeps
// its order and its repeats; each operation appends its requests to the
// caller's list in place, so requests travelling up are never copied per
// level.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/tc_types.h"
#include "syntax/typedefs.h"
#include "trafo_state/bundle_up.h"

namespace Trafos {

// (binding name, forced type).
using TraMonad::LiftRequests;

// The program with each declaration boxed in order under one environment
// and forced type, and the requests of all of them in declaration order.
std::pair<AbsSyn::AModule, LiftRequests> boxify(const Typing::TEnv& ctx, const std::optional<TypeDefs::TypeP>& forced,
                                                const AbsSyn::AModule& program);

// One declaration; its requests are appended to out. Declarations boxing
// does not change come back as the same node.
AbsSyn::DeclP boxifyDecl(const Typing::TEnv& env, const std::optional<TypeDefs::TypeP>& forced,
                         const AbsSyn::DeclP& d, LiftRequests& out);

// One expression under an optional forced type; its requests are appended
// to out.
AbsSyn::ExpP boxifyExp(const Typing::TEnv& env, const std::optional<TypeDefs::TypeP>& forced, const AbsSyn::ExpP& e,
                       LiftRequests& out);
// boxifyExp after the "**** boxifying " trace line.
AbsSyn::ExpP traceBoxifying(const Typing::TEnv& env, const std::optional<TypeDefs::TypeP>& forced,
                            const AbsSyn::ExpP& e, LiftRequests& out);

// The bindings of one let boxed as its requests ask, iteration after
// iteration until one gives no new request. The requests from position
// `from` of `requests` on are the let's; they are replaced by those that
// name no binding, newest iteration first. `boxified` comes back extended by
// the names boxed in every iteration but the last.
struct BoxedBindings {
  AbsSyn::Decls decls;
  std::vector<std::string> boxified;
};
BoxedBindings boxify_bdgs(const Typing::TEnv& env, const AbsSyn::Decls& bindings, LiftRequests& requests,
                          size_t from, std::vector<std::string> boxified);

// What liftAllPatts lifts: a function of the given type, or a box, whose
// type it looks up itself.
struct FunctionKind {
  TypeDefs::TypeP type;
};
struct BoxKind {};
using LiftKind = std::variant<FunctionKind, BoxKind>;

// Clauses as one case chain per argument over generated parameters (a
// FunD, no requests), or box rules as one rule over the box's argument
// bundle (a BoxD whose UnfairB holds it, the requests of its boxed
// right-hand sides).
std::pair<AbsSyn::DeclP, LiftRequests> liftAllPatts(const Typing::TEnv& env, const std::string& name,
                                                    const LiftKind& kind, const std::vector<AbsSyn::Clause>& clauses);

}  // namespace Trafos
