// Parsing program texts for the parser tests: the text is scanned first,
// then its token list parsed.
#pragma once

#include <string>
#include <vector>

#include "frontend/parser.h"
#include "frontend/scanner.h"
#include "frontend/token.h"

namespace parsertest {

using Tokens::Token;
using Tokens::TokenKind;

inline std::vector<Token> toks(const std::string& text) { return Tokens::scanTokens(text); }

inline AbsSyn::AModule parse(const std::string& text) { return Parser::parseTokens(toks(text)); }

// The parse without its diagnostics reported.
inline Parser::Parsed recorded(const std::string& text) {
  Tokens::Scanner scanner(text);
  return Parser::parseRecorded([&] { return scanner.next(); });
}

// The declarations of a program text.
inline AbsSyn::Decls decls(const std::string& text) { return parse(text).decls; }

}  // namespace parsertest
