/*
 * Compiles the clauses of a case function and supplies two helpers that the box code shares.
 * clauseCode gives each clause a frame from clauseFrame, matches the argument, takes it apart, and
 * evaluates the body with that frame innermost.
 */
#include "codegen/clause_code.h"

#include "codegen/compile_exp.h"
#include "codegen/patterns.h"
#include "typing/dependency.h"

namespace orvo {

using namespace AbsSyn;

Frame clauseFrame(const NameSet& ctors, const std::string& name, const Exps& patterns) {
  Frame f{name, {}};
  int64_t next = 0;
  // A slot number is used up only by a new name, so x, y, x gives x 0 and y 1. insert returns the
  // extended map, which has to be assigned back.
  for (const std::string& v : Typing::usedNamesExcept([&](const std::string& n) { return contains(ctors, n); }, patterns))
    if (!f.slots.find(v)) f.slots = f.slots.insert(v, next++);
  return f;
}

AMInstrs argDestructCode(const NameSet& ctors, const Frames& frames, int64_t q, const ExpP& p) {
  std::optional<Structure> s = patternStructure(p);
  return s ? structureCode(ctors, frames, AMInstr::CopyArg(q), *s) : AMInstrs{};
}

Code clauseCode(const ExpContext& ctx, const std::string& stem, int64_t firstClause, const Matches& rules) {
  Code code;
  int64_t k = firstClause;
  for (const auto& [pattern, body] : rules) {
    std::string label = stem + "_" + std::to_string(k);
    ExpContext inner = ctx;
    inner.frames.push_front(clauseFrame(ctx.ctors, label, {pattern}));
    code.push_back(AMInstr::Label(label));
    code.push_back(AMInstr::MatchRule());
    for (AMInstrs part : {cP(ctx.ctors, inner.frames, pattern), argDestructCode(ctx.ctors, inner.frames, 0, pattern)})
      code.append(std::move(part));
    code.push_back(AMInstr::MatchedRule());
    appendCode(code, compileExp(inner, LabelState{stem, k, 0}, body));
    code.push_back(AMInstr::Return());
    ++k;
  }
  return code;
}

}  // namespace orvo
