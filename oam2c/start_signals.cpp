/*
 * Wraps std::signal so that each call sets one process-wide disposition.
 */
#include "oam2c/start_signals.h"

#include <csignal>

namespace oam2c {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void defaultChildSignal() { std::signal(SIGCHLD, SIG_DFL); }

}  // namespace oam2c
