// The run of orvoc: options, configuration, then compiler, stub clean-up,
// translator and C compiler.
#pragma once

namespace orvoc {

// Returns the exit status; throws Stop on a bad argument or a failed step.
int orvocMain(int argc, char** argv);

}  // namespace orvoc
