// Functions and boxes with the types that the type checker found, and the
// rule lists of expressions and box bodies.
#include <algorithm>

#include "printer/arg_name.h"
#include "printer/fun_types.h"
#include "printer/generated_names.h"
#include "printer/generated_types.h"
#include "printer/pp_parts.h"
#include "printer/show_annot.h"
#include "printer/tenv_text.h"
#include "printer/type_texts.h"
#include "syntax/fatal.h"
#include "syntax/queries.h"
#include "syntax/type_ops.h"
#include "syntax/type_text.h"

namespace Pretty {

using namespace AbsSyn;
using TypeDefs::TypeP;

namespace {

// Each entry starts with its own line break, so the list can be appended directly to the message
// of the failed lookup in ppPrimemfundWithType.
std::string environmentText(const TEnv& env) {
  std::string out;
  env.forEach([&](const std::string& name, const Typing::TypeScheme& s) {
    out += "\n" + name + " :: " + TrafosAux::showTypeScheme(s);
  });
  return out;
}

// The generated wire types of a bundle's components.
std::vector<TypeP> wireTypes(const TypeP& bundle) {
  // The component type goes only into the generated name; the wire type itself gets no type
  // arguments.
  std::vector<TypeP> out;
  for (const TypeP& t : TrafosAux::tupleComponentTys(bundle))
    out.push_back(TypeDefs::mkTcon(TypeDefs::mkTdata(TrafosAux::mkConName("?wire", {t}))));
  return out;
}

// The names of the port groups, or numbered names when they are not as
// many as the wire types.
std::vector<std::pair<std::string, TypeP>> wirePairs(const std::vector<PortGroup>& groups, const TypeP& bundle,
                                                     const std::string& numbered) {
  // A port group may carry several names for one type, so the names are flattened before they are
  // counted against the wire types.
  const std::vector<TypeP> types = wireTypes(bundle);
  Names names;
  for (const PortGroup& g : groups) names.insert(names.end(), g.first.begin(), g.first.end());
  // On a mismatch all the port names are dropped, not just the surplus ones. Numbering starts at
  // 11: three wire types with the prefix "?arg_" give ?arg_11, ?arg_12 and ?arg_13. After this
  // step both lists have the same length.
  if (names.size() != types.size()) {
    names.clear();
    for (size_t i = 0; i < types.size(); ++i) names.push_back(numbered + std::to_string(11 + i));
  }
  std::vector<std::pair<std::string, TypeP>> out;
  for (size_t i = 0; i < std::min(names.size(), types.size()); ++i) out.emplace_back(names[i], types[i]);
  return out;
}

// With undefinedFirst the patterns and the arrow give way to an empty text and only the indented
// result remains. Patterns stand without parentheses here, unlike in the clause printer below.
Doc boxRule(const TEnv& env, const Clause& rule, bool undefinedFirst) {
  Docs patterns;
  for (const ExpP& p : rule.first) patterns.push_back(ppPrime(env, p));
  const Doc head = undefinedFirst ? text("") : besideBlank(blankRow(patterns), text("->"));
  return above(head, nest(2, ppPrime(env, rule.second)));
}

}  // namespace

Doc ppPrime(const TEnv& env, const Clause& c) {
  Docs patterns;
  for (const ExpP& p : c.first) patterns.push_back(parens(ppPrime(env, p)));
  return above(besideBlank(blankRow(patterns), text("->")), nest(2, ppPrime(env, c.second)));
}

Doc ppMatches(const TEnv& env, const std::vector<Clause>& rules) {
  Docs out;
  out.reserve(rules.size());
  for (const Clause& r : rules) out.push_back(ppPrime(env, r));
  return column(punctuate(barSeparator(), out));
}

Doc ppTypedPairs(const std::vector<std::pair<std::string, TypeP>>& pairs) {
  Docs out;
  for (const auto& [name, type] : pairs)
    out.push_back(
        parens(rowBlanks({text(name), doubleColon(), text(TypeDefs::tyText(TrafosAux::flattenGeneratedTy(type)))})));
  return blankRow(out);
}

// The test for a value binding has to come before the lookup: such a binding may have no entry in
// the environment, and a missing entry is fatal further down.
Doc ppPrimemfundWithType(const TEnv& env, const std::string& name, const std::vector<Clause>& clauses) {
  // A value binding (as a let's bindings come from the front end): no type.
  if (clauses.size() == 1 && clauses.front().first.empty()) return binding(env, name, clauses.front().second);
  const Typing::TypeScheme* scheme = env.find(name);
  if (!scheme) orvo::fatal("PANIC: pp'mfundWithType: unknown type of function '" + name + "'" + environmentText(env));
  const TypeP& fty = scheme->type;
  if (!TypeDefs::isArrowTy(fty))
    orvo::fatal("PANIC: pp'mfundWithType: illegal type of function '" + name + "' :: " + TrafosAux::showTy(fty));
  // The function type is split into one type per argument. For f of type (int, nat -> bool) and
  // the patterns x and y, the head reads f :: (int, nat -> bool) (x :: int)  (y :: nat) = and the
  // result follows on the next line.
  const std::vector<TypeP> args = TrafosAux::argTypes(fty);
  Docs out;
  for (const Clause& c : clauses) {
    // Each pattern with the argument type at its place, up to the shorter list.
    Docs typed;
    // A pattern without an argument type at its place is not printed.
    for (size_t i = 0; i < std::min(c.first.size(), args.size()); ++i)
      typed.push_back(parens(rowBlanks({ppPrime(env, c.first[i]), doubleColon(), ppPrime(env, args[i])})));
    const Doc patterns = blankRow(typed);
    out.push_back(
        above(rowBlanks({text(name), doubleColon(), ppPrime(env, fty), patterns, equals()}), ppPrime(env, c.second)));
  }
  return column(out);
}

// The box must be in the environment with an arrow type, whose domain gives the input wires and
// whose range the output wires. The type of its argument value is looked up separately under the
// name from mkArgName; if that is missing, a comment takes the place of the val line and printing
// goes on.
Doc ppPrimeBoxWithType(const TEnv& env, const std::vector<PortGroup>& inputs, const std::vector<PortGroup>& outputs,
                       const std::string& name, const std::vector<Clause>& rules) {
  const Typing::TypeScheme* scheme = env.find(name);
  if (!scheme) orvo::fatal("PANIC: showBoxWithType: unknown type for box " + name);
  const TypeDefs::Tarrow* arrow = TypeDefs::asTarrow(scheme->type);
  if (!arrow) orvo::fatal("PANIC: pp'BoxWithType: unknown type for box " + name);
  const std::string arg = orvo::mkArgName(name);
  // Guards both calls of front below: a box without rules, or whose first rule has no patterns,
  // leaves the text after "against" empty.
  const bool hasFirst = !rules.empty() && !rules.front().first.empty();
  const std::string first = hasFirst ? ShowAnnot::ashow(rules.front().first.front()) : std::string();
  const Typing::TypeScheme* argScheme = env.find(arg);
  const Doc argLine = argScheme ? besideBlank(text("val " + arg + " :: "),
                                              text(TrafosAux::showTy(TrafosAux::flattenGeneratedTy(argScheme->type))))
                                : ppComment(text("UNKNOWN type for box argument " + arg));
  // Decided once from the first pattern of the first rule and then applied to every rule, so later
  // rules lose their patterns too.
  const bool undefinedFirst = hasFirst && isUndefE(rules.front().first.front());
  Docs ruleDocs;
  for (const Clause& r : rules) ruleDocs.push_back(boxRule(env, r, undefinedFirst));
  // The two comment lines and the val line come before the box itself, and the empty text at the
  // end closes the column.
  return column({
      text("-- box " + name + ": " + std::to_string(rules.size()) + " matches with first match against " + first),
      besideBlank(ppComment(besideBlank(text(" " + name + " :: "), text(TrafosAux::showTy(scheme->type)))), text(" ")),
      argLine,
      besideBlank(text("box"), text(name)),
      besideBlank(text("in"), ppTypedPairs(wirePairs(inputs, arrow->domain, "?arg_"))),
      besideBlank(text("out"), ppTypedPairs(wirePairs(outputs, arrow->range, "?res_"))),
      text("match"),
      column(ruleDocs),
      text(""),
  });
}

}  // namespace Pretty
