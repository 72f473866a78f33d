// The Wire instructions of the program's wiring declarations: one per box
// input, and one per box output that goes to a stream.
#pragma once

#include <cstdint>
#include <string>

#include "backend/am_instr.h"
#include "codegen/part_tables.h"
#include "syntax/absyn.h"
#include "syntax/typedefs.h"

namespace orvo {

struct WireSource {
  std::string name;
  int64_t position;
  TypeDefs::TypeP type;
};

// The output port that feeds an input link. Stops with "no such box: b in
// wiring declaration <link>" or "undefined in/out: \"p\" in wiring
// declaration <link>".
WireSource checkWiring(const AbsSyn::Link& link, const BoxPortTable& boxes);

// The link's type as inferred.
TypeDefs::TypeP linkType(const AbsSyn::Link& link);

// For each wiring declaration of b: Wire b i src pos heap timeout type per
// input link i (heap from the cost table's entry "b.i", 0 without one;
// timeout from the link's within, else timeout property), then Wire s 0 b j
// heap 0 type per output j going to a stream s (heap: the size of output
// j's declared type).
AMInstrs wireCode(const PartTables& tables, const AbsSyn::Decls& decls);

}  // namespace orvo
