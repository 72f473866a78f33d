/*
 * Announces each declared box to the machine, passing over other declarations. boxRules picks the
 * rule set, and the rule count and rule labels follow from it. The label names are a contract:
 * ruleListCode, handlerCode and boxInitCode must emit the same b_0, b_handler and b_init.
 */
#include "codegen/box_header.h"

#include "codegen/name_groups.h"
#include "codegen/patterns.h"
#include "syntax/fatal.h"

namespace orvo {

using namespace AbsSyn;
using I = AMInstr;

const Matches& boxRules(const BoxD& box) {
  if (const auto* u = std::get_if<UnfairB>(&*box.body)) return u->rules;
  if (const auto* f = std::get_if<FairB>(&*box.body)) return f->rules;
  fatal("cannot compile box " + box.name + ": a fair box with two rule sets has no code form");
}

AMInstrs boxHeaderCode(const Decls& decls, const NamedCosts& costs) {
  const CostEnv costEnv = costEnvOf(costs);
  AMInstrs code;
  for (const DeclP& d : decls) {
    const auto* b = as<BoxD>(d);
    if (!b) continue;
    const Matches& rules = boxRules(*b);
    const Cost* c = costEnv.find(b->name);
    const int64_t m = static_cast<int64_t>(rules.size());
    code.push_back(I::Box(b->name, b->name, c ? c->heap : 0, c ? c->stackmax : 0,
                          static_cast<int64_t>(numberNames(b->inputs).size()),
                          static_cast<int64_t>(numberNames(b->outputs).size()), m, b->name + "_init",
                          b->name + "_handler"));
    Labels labels;
    for (int64_t k = 0; k < m; ++k) labels.labels.push_back(b->name + "_" + std::to_string(k));
    code.push_back(I::Rule(b->name, labels));
    for (const Match& r : rules) {
      Requires req;
      // One flag per pattern, false where ruleListCode emits MatchNone: a rule with flags true,
      // false needs only its first input.
      for (const ExpP& p : rulePatterns(r)) req.flags.push_back(isRealPattern(p));
      code.push_back(I::Require(b->name, req));
    }
  }
  return code;
}

}  // namespace orvo
