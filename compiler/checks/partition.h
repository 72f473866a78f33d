// The declarations of one level sorted by kind for the name pass.
#pragma once

#include "syntax/absyn.h"

namespace AbsSyn {

struct DeclPartition {
  Decls boxes;        // by name; equal names in source order
  Decls funs;         // FunD clauses by name; one name's clauses in source order
  Decls wires;        // WireD by name; equal names in source order
  Decls streams;      // StreamD, PortD, FifoD, InterruptD, MMapD, last first
  Decls constants;    // source order
  Decls initials;     // InitialD by name; equal names in source order
  Decls unions;       // last first
  Decls types;        // source order
  Decls exprs;        // source order
  Decls foreignImps;  // source order
  Decls exns;         // source order
};

// Every other kind of declaration is left out.
DeclPartition partitionDecls(const Decls& decls);

}  // namespace AbsSyn
