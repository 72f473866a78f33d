/*
 * Rewrites a module's declarations in stages and then generates one instruction list from them.
 * Overloads are settled and top-level expressions moved to the end; that staged list feeds the
 * cost summary, and its foreign imports are then expanded. The expanded list fills the tables, and
 * the functions collected from it give the arities and the dependency groups. The tables must be
 * complete before the declarationCode calls, which all receive them.
 */
#include "codegen/program.h"

#include <iostream>
#include <unordered_set>

#include "backend/cost_summary.h"
#include "syntax/first_bindings.h"
#include "backend/oam_text.h"
#include "backend/operation_boxes.h"
#include "syntax/collect_funs.h"
#include "codegen/decl_code.h"
#include "codegen/label_check.h"
#include "codegen/main_box.h"
#include "codegen/overload_types.h"
#include "codegen/system_code.h"
#include "typing/dependency.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// Non-expression declarations in order, then the expression or, for
// several, the box that evaluates them one after another.
Decls withExpressions(const Decls& decls) {
  Decls out;
  Exps exps;
  for (const DeclP& d : decls)
    if (const auto* x = as<ExprD>(d))
      exps.push_back(x->exp);
    else
      out.push_back(d);
  // A single expression stays an ExprD but moves behind the other declarations, wherever it stood
  // in the source.
  if (exps.size() == 1) out.push_back(mkDecl(ExprD{exps.front()}));
  if (exps.size() >= 2) {
    std::cerr << "WARNING: oami can't handle multiple expressions\n";
    Decls main = expMainDecls(exps);
    out.insert(out.end(), main.begin(), main.end());
  }
  return out;
}

// Everything but the arities.
ProgramTables tablesOf(const Decls& decls, NamedCosts costs) {
  ProgramTables t;
  std::vector<std::string> ctors, externs;
  for (const DeclP& d : decls) {
    if (const auto* u = as<UnionD>(d)) {
      t.unions.push_back(d);
      for (const Constr& c : u->constrs) ctors.push_back(c.name);
    }
    if (const auto* f = as<ForeignImpD>(d)) externs.push_back(f->name);
  }
  // The two list constructors are added by hand to the names gathered from the union declarations.
  ctors.insert(ctors.end(), {":", "[]"});
  t.ctx.ctors = nameSet(ctors);
  t.ctx.externs = nameSet(externs);
  t.ctx.signatures = std::make_shared<const Signatures>(signaturesOf(decls));
  return withCosts(std::move(t), std::move(costs));
}

AMInstrs unionBlock(const Decls& decls) {
  AMInstrs code;
  // Duplicates are found by printed text: instructions that print alike leave one copy, at the
  // place of the first.
  std::unordered_set<std::string> seen;
  auto add = [&](const DeclP& d) {
    for (const AMInstr& i : exceptionUnionType(d))
      if (seen.insert(showAMInstr(i)).second) code.push_back(i);
  };
  // Two passes put all unions before all exceptions, whatever their order in the source.
  for (const DeclP& d : decls)
    if (as<UnionD>(d)) add(d);
  for (const DeclP& d : decls)
    if (as<ExnD>(d)) add(d);
  return code;
}

}  // namespace

AMInstrs compileProgram(const AModule& program, bool withCosts) {
  const Decls staged = withExpressions(settleOverloads(program.decls));
  // Costs describe the staged declarations, before foreign imports are expanded. The parameter
  // withCosts hides the function of that name here, which tablesOf calls instead.
  NamedCosts costs = withCosts ? costsummary(AModule{program.name, staged}, {}) : NamedCosts{};
  Decls decls;
  for (const DeclP& d : staged) {
    Decls expanded = foreignImportBoxes(d);
    decls.insert(decls.end(), expanded.begin(), expanded.end());
  }
  ProgramTables tables = tablesOf(decls, std::move(costs));
  tables.priced = withCosts;
  const Decls collected = collectFuns(decls);
  // The first clause alone decides an arity: three clauses of two patterns each give 2, and a
  // function without clauses gives 0.
  std::vector<std::pair<std::string, int64_t>> arities;
  for (const DeclP& d : collected)
    if (const auto* f = as<MFunD>(d))
      arities.emplace_back(f->name, f->clauses.empty() ? 0 : static_cast<int64_t>(f->clauses.front().first.size()));
  tables.ctx.arities = {withFirstBindings(Env<std::string, int64_t>(), std::move(arities))};
  AMInstrs code = unionBlock(decls);
  for (const DeclP& d : Typing::depSCCGroups(collected)) append(code, declarationCode(tables, d));
  code = assembleParts(tables, decls, std::move(code));
  // Checking after assembly also covers the labels in whatever assembleParts added.
  checkUniqueLabels(code, systemFunctions());
  return code;
}

}  // namespace orvo
