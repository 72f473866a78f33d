/*
 * Parses a whole source text, with the scanner supplying tokens as the parser asks.
 */
#include "frontend/parser.h"
#include "frontend/scanner.h"

namespace Parser {

AbsSyn::AModule parseSource(const std::string& text) {
  Tokens::Scanner scanner(text);
  return parseModule([&scanner] { return scanner.next(); });
}

}  // namespace Parser
