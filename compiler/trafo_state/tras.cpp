/*
 * Holds the starting state and the small setters and getters through which passes change single
 * fields of the state in m.
 */
#include "trafo_state/tras.h"

#include "printer/type_texts.h"
#include "syntax/state.h"
#include "syntax/type_text.h"

namespace TraMonad {

// The first call draws the name and stores it; later calls through any handle of the same cell
// return it. The order of first reads therefore decides the numbering.
const std::string& WireNameCell::name() const {
  if (!name_) name_ = orvo::mkGenName("v");
  return *name_;
}

// Built once, on the first call; trasAST is set here so that it is not null before a program is
// stored.
const TRAS& initialTRAS() {
  static const TRAS initial = [] {
    TRAS s;
    s.trasAST = orvo::Shared<const AbsSyn::AModule>::make(AbsSyn::AModule{"undefined", {}});
    return s;
  }();
  return initial;
}

void setTrasFlag(TraM& m) { m.state.trasFlag = true; }
void clearTrasFlag(TraM& m) { m.state.trasFlag = false; }
bool getTrasFlag(TraM& m) { return m.state.trasFlag; }
void setCurrFct(TraM& m, const std::string& name) { m.state.currFct = orvo::Shared<const std::string>::make(name); }
void clearCurrFct(TraM& m) { m.state.currFct = nullptr; }
void setFctFlag(TraM& m, bool flag) { m.state.fctFlag = flag; }
bool getFctFlag(TraM& m) { return m.state.fctFlag; }

void addSubst(TraM& m, const TypeDefs::TName& v, const TypeP& t) {
  m.state.subst =
      orvo::debugTrace([&] { return ".... addSubst " + TypeDefs::showTName(v) + " |-> " + TrafosAux::showTy(t); },
                       m.state.subst.insert(v, t));
}

}  // namespace TraMonad
