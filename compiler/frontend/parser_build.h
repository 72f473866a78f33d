// What the grammar's rule actions share: the token value accessors, the
// position annotation of a token, the list-expression builder, the parse
// context that records the actions' diagnostics, and the builders of the
// rules whose action is more than one constructor.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/exp_slot.h"
#include "frontend/parser.h"
#include "frontend/parser_seq.h"
#include "frontend/token.h"
#include "frontend/token_cell.h"
#include "syntax/absyn.h"

namespace Parser {

// One parse: where the tokens come from, the lookahead last read (none at
// the end of the input), the diagnostics recorded so far, once accepted the
// module, and the infix applications that could not be regrouped (each kept
// with its node so that the address stays its own).
struct ParseContext {
  const TokenSource& next;
  std::optional<Tokens::Token> lookahead;
  std::vector<Diagnostic> diagnostics;
  std::optional<AbsSyn::AModule> module;
  std::unordered_map<const AbsSyn::Exp*, AbsSyn::ExpP> ungrouped;

  void warn(const Tokens::Token& at, std::string text);
  void error(const Tokens::Token& at, std::string text);
};

// Token values; a token of another kind is an internal error.
const std::string& tokid(const Tokens::Token& t);
const std::string& tokop(const Tokens::Token& t);
int64_t tokint(const Tokens::Token& t);
const std::string& tokstring(const Tokens::Token& t);
AbsSyn::Amount toktime(const Tokens::Token& t);
AbsSyn::Amount tokspace(const Tokens::Token& t);
float tokfloat(const Tokens::Token& t);
int64_t tokword(const Tokens::Token& t);
char32_t tokchar(const Tokens::Token& t);

// The annotation set holding just the token's line and column.
AbsSyn::Annots tokann(const Tokens::Token& t);

// The list display e1 : e2 : ... : [], every node annotated with a.
AbsSyn::ExpP mkListE(const AbsSyn::Exps& elements, const AbsSyn::Annots& a);

// The identifier node of an Ide token; the application of an Ide token's
// name; the literal node of a literal token.
AbsSyn::ExpP idE(const Tokens::Token& t);
AbsSyn::ExpP application(const Tokens::Token& name, AbsSyn::Exps args);
AbsSyn::ExpP literalE(const Tokens::Token& t);

// The infix application of the operator token op (an Op, Mod or Div token,
// or the symbol "*", "**", "@" or ".") to left and right, regrouped by
// operator precedence: a chain under way on the right takes the operand in
// front. A chain that cannot be grouped is recorded as an error at op,
// unless an operand could not be grouped itself: that operand's error
// stands for the whole application.
ExpSlot infix(ParseContext& ctx, const Tokens::Token& op, AbsSyn::ExpP left, ExpSlot right);

// "<>" n ";" s "<>" e: e in brackets at the second "<>", with the signal (n, s).
AbsSyn::ExpP signalled(AbsSyn::ExpP e, const Tokens::Token& at, int64_t number, const std::string& text);

// "(" pats ")": one pattern stands for itself, several make a tuple.
AbsSyn::ExpP bracketedPatterns(AbsSyn::Exps patterns, const Tokens::Token& open);

// A type name: a single lower-case letter is a type variable, anything else
// a constructor without arguments.
AbsSyn::TypeP namedType(const std::string& name);

// Vector low .. high of element: only ranges from 1 (with a warning).
AbsSyn::TypeP rangedVector(ParseContext& ctx, const Tokens::Token& vector, std::pair<int64_t, int64_t> range,
                           AbsSyn::TypeP element);

// Vector of the sizes s1 ... sn of element, the first size outermost.
AbsSyn::TypeP sizedVector(AbsSyn::Exps sizes, AbsSyn::TypeP element);

// A wiring-macro definition; every parameter must be a plain wire name.
AbsSyn::DeclP wireMacro(ParseContext& ctx, const Tokens::Token& wire, const AbsSyn::IndexedName& name,
                        const AbsSyn::MLinks& params, AbsSyn::DeclP body);

}  // namespace Parser
