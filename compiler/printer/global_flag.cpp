/*
 * Keeps one plain process-wide bool, with no synchronisation, reachable only through these three
 * functions.
 */
#include "printer/global_flag.h"

namespace TrafosAux {

namespace {
bool globalFlag = false;
}

void setGlobalFlag() { globalFlag = true; }
bool globalFlagRef() { return globalFlag; }
void resetGlobalFlagForTests() { globalFlag = false; }

}  // namespace TrafosAux
