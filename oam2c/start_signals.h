// The signal dispositions a program of the chain sets before anything else,
// whatever its parent left it. Shared by poamc, oam2c and orvoc.
#pragma once

namespace oam2c {

// A write past a file-size limit fails with the system's reason (EFBIG)
// instead of killing the process without a word.
void ignoreFileSizeSignal();

// Children are waited for: a SIGCHLD that the parent ignored (as some
// services and job runners start their children) would reap them unseen.
void defaultChildSignal();

}  // namespace oam2c
