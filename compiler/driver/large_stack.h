// Every phase recurses over the tree, so a deeply nested program needs a
// deep stack: a run gets a thread with a stack far above the usual limit.
#pragma once

#include <functional>

namespace orvo {

// Runs f to its end on a thread with a stack of a gigabyte, or on the
// calling thread when no such thread can be had.
void onLargeStack(std::function<void()> f);

}  // namespace orvo
