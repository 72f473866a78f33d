/*
 * Distributes the declarations of one level over lists by kind in a single pass, then puts the
 * lists in the order that later steps rely on. Boxes, functions, wirings and initial declarations
 * are sorted by name, streams and unions are reversed, and the others stay as they came.
 */
#include "checks/partition.h"

#include <algorithm>

namespace AbsSyn {

namespace {

// A wiring sorts under the name of its box, which lets mergebw walk boxes and wirings in step.
// Only the four sorted kinds may come here: for another kind the final std::get throws.
const std::string& sortName(const DeclP& d) {
  if (const auto* x = as<BoxD>(d)) return x->name;
  if (const auto* x = as<FunD>(d)) return x->name;
  if (const auto* x = as<WireD>(d)) return x->box;
  return std::get<InitialD>(d->v).name;
}

// Stability matters for functions: the clauses f 0, g, f n become f 0, f n, g, so combinefds finds
// the clauses of f adjacent and still in source order.
void sortByName(Decls& ds) {
  std::stable_sort(ds.begin(), ds.end(), [](const DeclP& a, const DeclP& b) { return sortName(a) < sortName(b); });
}

}  // namespace

DeclPartition partitionDecls(const Decls& decls) {
  DeclPartition p;
  for (const DeclP& d : decls) {
    Decls* to = std::visit(orvo::overloaded{
                               [&](const BoxD&) { return &p.boxes; },
                               [&](const FunD&) { return &p.funs; },
                               [&](const WireD&) { return &p.wires; },
                               [&](const StreamD&) { return &p.streams; },
                               [&](const PortD&) { return &p.streams; },
                               [&](const FifoD&) { return &p.streams; },
                               [&](const InterruptD&) { return &p.streams; },
                               [&](const MMapD&) { return &p.streams; },
                               [&](const ConstantD&) { return &p.constants; },
                               [&](const InitialD&) { return &p.initials; },
                               [&](const UnionD&) { return &p.unions; },
                               [&](const TypeD&) { return &p.types; },
                               [&](const ExprD&) { return &p.exprs; },
                               [&](const ForeignImpD&) { return &p.foreignImps; },
                               [&](const ExnD&) { return &p.exns; },
                               [](const auto&) -> Decls* { return nullptr; },
                           },
                           d->v);
    if (to) to->push_back(d);
  }
  for (Decls* ds : {&p.boxes, &p.funs, &p.wires, &p.initials}) sortByName(*ds);
  std::reverse(p.streams.begin(), p.streams.end());
  std::reverse(p.unions.begin(), p.unions.end());
  return p;
}

}  // namespace AbsSyn
