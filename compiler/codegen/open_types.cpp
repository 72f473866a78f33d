/*
 * Scans generated code for primitive calls whose annotated type still contains type variables, and
 * either warns or stops, depending on whether code can exist for the call at all.
 */
#include "codegen/open_types.h"

#include <iostream>
#include <set>

#include "backend/type_string.h"
#include "syntax/fatal.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace orvo {

namespace {

// Primitives whose code depends on the kind of sequence they take.
bool structural(const std::string& prim) {
  return prim == "length" || prim == "@" || prim == "++" || prim == "toList" || prim == "toVect";
}

}  // namespace

void warnOpenTypes(const std::string& what, const std::string& at, const AMInstrs& code) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const AMInstr& in : code) {
    if (in.op() != Op::CallPrim) continue;
    const TypeAnnot& t = in.get<OperandKind::Annot>(1);
    if (!t.type || TypeDefs::tyVars(*t.type).empty()) continue;
    const std::string& prim = in.get<OperandKind::CodeName>(0);
    // Only a type that is nothing but a variable stops here. With length at a list of an open
    // element type the kind of sequence is known, so it gets the warning below.
    if (structural(prim) && std::holds_alternative<TypeDefs::Tvar>((*t.type)->v))
      fatal(at + ": nothing fixes the type of the sequence that " + prim + " takes in " + what + " (" +
            TypeDefs::tyText(*t.type) + "): it may be a list, a vector or a string, and no layout compiles it");
    const std::string type = typeString(*t.type);
    // Repeated calls of one primitive at the same printed type give a single line.
    if (!seen.emplace(prim, type).second) continue;
    std::cerr << "WARNING: open type " << type << " of " << prim << " in " << what << " at " << at
              << "; the unboxed translator refuses it\n";
  }
}

}  // namespace orvo
