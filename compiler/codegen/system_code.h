// The fixed parts of every compiled program: the runtime's entry blocks,
// the declarations of union types and exceptions, and the kind of each
// device declaration.
#pragma once

#include <optional>

#include "backend/am_instr.h"
#include "syntax/absyn.h"

namespace orvo {

// Six blocks: s_read, s_write, and s_timeout, s_soverflow, s_hoverflow,
// s_endoffile raising Timeout, StackOverflow, HeapOverflow, EndOfFile.
const AMInstrs& systemFunctions();

// A union: Union u n, then UnionC u c (tuple of c's argument types) per
// constructor; an exception x: UnionC "#exception" x (tuple of its type);
// anything else: nothing.
AMInstrs exceptionUnionType(const AbsSyn::DeclP& d);

// A device declaration's instruction kind (Stream, Port, Interrupt or MMap),
// descriptor and annotations; none for any other declaration (FifoD too).
struct DeviceParts {
  Op kind;
  AbsSyn::IODevice dev;
  AbsSyn::Annots annots;
  bool isStream;
};
std::optional<DeviceParts> ioDeclParts(const AbsSyn::DeclP& d);

}  // namespace orvo
