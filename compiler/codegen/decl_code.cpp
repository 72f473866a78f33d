/*
 * Produces the code of single declarations and the closing sections of a program part. Boxes,
 * functions and constants become blocks that are checked for open types on the way out. A
 * top-level expression takes a longer path: it is turned into declarations of its own, priced
 * together with the unions, compiled like other boxes and then completed by assembleParts. The
 * tables are passed along unchanged, and withCosts makes a new set where the costs differ, which
 * keeps the cost list and the verify costs derived from it in step.
 */
#include "codegen/decl_code.h"

#include <algorithm>

#include "backend/cost_summary.h"
#include "codegen/box_code.h"
#include "codegen/box_header.h"
#include "codegen/box_init.h"
#include "codegen/function_code.h"
#include "codegen/main_box.h"
#include "codegen/open_types.h"
#include "codegen/part_tables.h"
#include "codegen/stream_wires.h"
#include "codegen/system_code.h"
#include "codegen/wires.h"
#include "syntax/annotations.h"
#include "typing/dependency.h"

namespace orvo {

using namespace AbsSyn;

ProgramTables withCosts(ProgramTables tables, NamedCosts costs) {
  tables.ctx.verifyCosts = verifyCostEnv(costs);
  // Moved last, because the line above still reads costs.
  tables.costs = std::move(costs);
  return tables;
}

AMInstrs assembleParts(const ProgramTables& tables, const Decls& decls, AMInstrs code) {
  const PartTables parts(tables.costs, decls);
  // Made early but appended last: the stream code needs the wires too.
  const AMInstrs wires = wireCode(parts, decls);
  append(code, boxHeaderCode(decls, parts.costs));
  // Initial values are compiled without costs.
  ExpContext initCtx = tables.ctx;
  initCtx.verifyCosts = verifyCostEnv({});
  append(code, boxInitCode(initCtx, parts.boxes, decls));
  append(code, streamWireCode(wires, parts, decls));
  append(code, systemFunctions());
  append(code, wires);
  return code;
}

namespace {

template <class B>
AMInstrs boxBody(const ProgramTables& tables, const BoxD& box, const B& body, bool fair) {
  // A body with local declarations gives no code, which declarationCode takes as a sign to skip
  // the open-type check.
  if (!body.decls.empty()) return {};
  return handlerCode(tables.ctx, fair, box.name, box.inputs, box.outputs, body.rules, body.bounds,
                     body.handlers);
}

bool isBoxNamed(const DeclP& d, const std::string& name) {
  const auto* b = as<BoxD>(d);
  return b && b->name == name;
}

AMInstrs boxCode(const ProgramTables& tables, const BoxD& b) {
  return std::visit(overloaded{
                        [&](const UnfairB& u) { return boxBody(tables, b, u, false); },
                        [&](const FairB& f) { return boxBody(tables, b, f, true); },
                        [](const RFairB&) { return AMInstrs{}; },
                    },
                    *b.body);
}

AMInstrs mainBoxCode(const ProgramTables& tables, const ExpP& e) {
  const Decls g = mainBoxDecls(e);
  // The unions are added for pricing only. The code below is made from g, so they are not emitted
  // a second time.
  Decls summed = g;
  summed.insert(summed.end(), tables.unions.begin(), tables.unions.end());
  NamedCosts costs = costsummary(AModule{"", summed}, tables.costs);
  // Without the functions' costs the box's calls are priced as nothing:
  // like every other box, it then has no figures.
  if (!tables.priced)
    std::erase_if(costs, [&](const auto& c) {
      return std::any_of(g.begin(), g.end(), [&](const DeclP& d) { return isBoxNamed(d, c.first); });
    });
  // The new figures stand in front of the program's.
  costs.insert(costs.end(), tables.costs.begin(), tables.costs.end());
  const ProgramTables own = withCosts(tables, std::move(costs));
  AMInstrs code;
  // The expression's own check covers the box made for it.
  for (const DeclP& d : Typing::depSCCGroups(g))
    if (const BoxD* b = as<BoxD>(d)) append(code, boxCode(own, *b));
  return assembleParts(own, g, std::move(code));
}

// The code with the warnings of its open types, for what at the position at.
AMInstrs checked(const std::string& what, const std::string& at, AMInstrs code) {
  warnOpenTypes(what, at, code);
  return code;
}

// The position is that of the first rule's right-hand side; a box without rules gives "?:?".
std::string firstRulePosition(const BoxD& b) {
  const Matches& rules = boxRules(b);
  return rules.empty() ? "?:?" : getALex(rules.front().second);
}

}  // namespace

// Compiles one declaration with the tables of the whole program, so declarations can be compiled
// independently once these are built.
AMInstrs declarationCode(const ProgramTables& tables, const DeclP& d) {
  return std::visit(
      overloaded{
          [&](const BoxD& b) {
            AMInstrs code = boxCode(tables, b);
            return code.empty() ? code : checked("box " + b.name, firstRulePosition(b), std::move(code));
          },
          [&](const MFunD& f) {
            const std::string at = f.clauses.empty() ? "?:?" : getALex(f.clauses.front().second);
            return checked("function " + f.name, at, functionBlock(tables.ctx, f.name, f.clauses));
          },
          [&](const ConstantD& c) {
            // A constant is compiled as a function with a single clause and no patterns, so its
            // value is computed by a call.
            return checked("constant " + c.name, getALex(c.value), functionBlock(tables.ctx, c.name, {{{}, c.value}}));
          },
          [&](const ExprD& x) { return checked("expression", getALex(x.exp), mainBoxCode(tables, x.exp)); },
          [](const auto&) { return AMInstrs{}; },
      },
      d->v);
}

}  // namespace orvo
