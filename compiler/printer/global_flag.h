// The process-wide flag that tail-call annotations are switched off: false
// at program start, set once by the driver, never reset.
#pragma once

namespace TrafosAux {

void setGlobalFlag();
bool globalFlagRef();
// For tests only: the flag as at program start.
void resetGlobalFlagForTests();

}  // namespace TrafosAux
