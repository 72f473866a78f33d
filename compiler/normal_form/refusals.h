// The operations of the transformations that node kinds refuse: a
// transformation never applies them, so reaching one is an internal error
// with the kind's own text.
#pragma once

#include "syntax/absyn.h"

namespace Trafos {

enum class Operation { rnm, letnf, redDT, scanit, boxify, scanit2 };
enum class NodeKind { matchPair, handler, sourceType };

// The refusal of the operation for the kind; where the kind has no such
// refusal, "PANIC: " + the operation + " not implemented for " + the kind.
[[noreturn]] void refuse(Operation op, NodeKind kind);
// A box body is boxed only through its declaration.
[[noreturn]] void refuseBoxify(const AbsSyn::Body& b);

}  // namespace Trafos
