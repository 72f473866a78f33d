// What the closing parts of a generated program (wires, devices, box
// headers and initialisation) look up, made once from its declarations.
#pragma once

#include "backend/cost_env.h"
#include "backend/type_size.h"
#include "codegen/box_ports.h"
#include "syntax/absyn.h"

namespace orvo {

struct PartTables {
  PartTables(const NamedCosts& costs, const AbsSyn::Decls& decls)
      : costs(costEnvOf(costs)), defs(unionTypeDefs(decls)), boxes(decls) {}
  CostEnv costs;        // the cost summary by name
  TypeDefTable defs;    // the union declarations
  BoxPortTable boxes;   // the boxes' ports
};

}  // namespace orvo
