// The parser's entry: the tokens of one source file to its module tree.
// Tokens are pulled one at a time as the parse needs them; the first syntax
// error stops the run. The diagnostics of the grammar's rule actions are
// recorded during the parse and reported once the file has been accepted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/token.h"
#include "syntax/absyn.h"

namespace Parser {

// The next token, or nothing at the end of the input.
using TokenSource = std::function<std::optional<Tokens::Token>()>;

// A warning or an error of a rule action, at the token it concerns.
struct Diagnostic {
  Tokens::TokenPosition pos;
  bool isError = false;
  std::string text;
};

struct Parsed {
  AbsSyn::AModule module;
  std::vector<Diagnostic> diagnostics;
};

// Parses the whole input. A syntax error stops with orvo::Fatal ("Parse
// error at ..."), as does an error the token source raises; the rule
// actions' diagnostics are only recorded.
Parsed parseRecorded(const TokenSource& next);

// In source order: warnings written to standard error as they are, the
// first error stops the run with its text.
void reportDiagnostics(std::vector<Diagnostic> diagnostics);

// Parse, then report.
AbsSyn::AModule parseModule(const TokenSource& next);
AbsSyn::AModule parseTokens(const std::vector<Tokens::Token>& tokens);
// The same for source text, scanned as the parse goes.
AbsSyn::AModule parseSource(const std::string& text);

}  // namespace Parser
