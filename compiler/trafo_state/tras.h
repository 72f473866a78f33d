// The transformation state: one record threaded through the passes of the
// resource-analysis path, holding the program, its type environment and all
// the passes collect on the way. Every field is a shared immutable value,
// so a changed state copies the 22 handles and nothing below them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/env.h"
#include "syntax/shared.h"
#include "syntax/subst.h"
#include "syntax/tc_types.h"
#include "syntax/typedefs.h"
#include "trafo_state/plist.h"
#include "trafo_state/state_action.h"

namespace TraMonad {

using TypeDefs::TypeP;

// A box's wires in declaration order, each with its generated wire type.
using WireList = std::vector<std::pair<std::string, TypeP>>;
// A wire end: (box or stream name, wire name).
using WireEnd = std::pair<std::string, std::string>;

// The unique name of a connection, shared by both its ends: drawn from the
// generated-name counter when it is first read, so that a name nobody
// reads shifts no other generated name.
class WireNameCell {
 public:
  const std::string& name() const;

 private:
  mutable std::optional<std::string> name_;
};
using WireName = orvo::Shared<const WireNameCell>;

using Coercion = std::pair<TypeP, TypeP>;
// A builtin function with the type it is used at.
using BuiltinUse = std::pair<std::string, TypeP>;

struct TRAS {
  bool trasFlag = false;                      // while a box is scanned
  orvo::Env<std::string, WireList> allWires;  // box -> input wires
  orvo::Env<std::string, WireList> wireMapB;  // box -> output wires
  orvo::Env<WireEnd, WireName> uniqueWireNames;
  PList<TypeP> wireTys;
  PList<std::vector<TypeP>> bundleTys;
  PList<std::vector<TypeP>> tupleTys;
  PList<TypeP> listTys;
  PList<TypeP> vectorTys;
  PList<Coercion> coercions;
  PList<BuiltinUse> builtinFcts;
  PList<std::string> topLevelConstants;
  PList<std::string> hasConstants;
  PList<std::string> liftedFcts;
  int64_t no_of_return_labels = 0;
  int64_t frameDepth = 0;  // never below 0
  TypeDefs::TSubst subst;
  TypeDefs::TSubst trasAuxEnv;  // carried along, read by no pass
  Typing::TEnv trasTEnv;
  orvo::Shared<const std::string> currFct;  // none when null
  bool fctFlag = false;                     // inside an expression evaluated at run time
  orvo::Shared<const AbsSyn::AModule> trasAST;
};

// false, empty maps and lists, 0, 0, no current function, false and the
// program "undefined" without declarations.
const TRAS& initialTRAS();

using TraM = StateM<TRAS>;

// The pair (the action's result, the final state).
template <class A>
auto runTraMonad(TRAS s, A&& action) {
  return runState(std::move(s), std::forward<A>(action));
}

void setTrasFlag(TraM& m);
void clearTrasFlag(TraM& m);
bool getTrasFlag(TraM& m);
void setCurrFct(TraM& m, const std::string& name);
void clearCurrFct(TraM& m);
void setFctFlag(TraM& m, bool flag);
bool getFctFlag(TraM& m);
// Binds v to t in subst, replacing an earlier binding of v.
void addSubst(TraM& m, const TypeDefs::TName& v, const TypeP& t);

// The live-name scan's state: an optional value and a list.
template <class T>
struct PairState {
  std::optional<T> first;
  PList<T> second;
};
template <class T>
using PairM = StateM<PairState<T>>;

template <class T>
void pairStateSetFirst(PairM<T>& m, T x) {
  m.state.first = std::move(x);
}
template <class T>
void pairStateClearFirst(PairM<T>& m) {
  m.state.first.reset();
}
template <class T>
std::optional<T> pairStateGetFirst(PairM<T>& m) {
  return m.state.first;
}
template <class T>
void pairStatePushSecond(PairM<T>& m, T x) {
  m.state.second = m.state.second.pushFront(std::move(x));
}

}  // namespace TraMonad
