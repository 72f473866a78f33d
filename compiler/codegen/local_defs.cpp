/*
 * Compiles one local definition and hands the accumulator on, so a caller threads the same
 * LocalDefs through the definitions in order.
 */
#include "codegen/local_defs.h"

#include "codegen/compile_exp.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;

LocalDefs localDefsCode(const ExpContext& ctx, const Signatures& sigs, const DeclP& d, LocalDefs acc) {
  if (as<FunTypeD>(d)) return acc;
  std::optional<ExpP> value;
  std::string name;
  if (const ConstantD* c = as<ConstantD>(d)) value = c->value, name = c->name;
  if (const MFunD* m = as<MFunD>(d); m && m->clauses.size() == 1 && m->clauses[0].first.empty())
    value = m->clauses[0].second, name = m->name;
  if (!value) fatal("local definitions can only be variables: " + ShowAnnot::ashow(d));
  acc.state = appendCode(acc.code, compileExp(ctx, acc.state, *value));
  acc.code.append(boundCode(sigs, name, 0, *value));
  // Uses the slot, then advances it: with slot 3 this emits MakeVar 3 and returns 4. Type
  // signatures return earlier and use no slot.
  acc.code.push_back(AMInstr::MakeVar(acc.slot++));
  return acc;
}

}  // namespace orvo
