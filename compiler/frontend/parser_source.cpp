#include "frontend/parser.h"
#include "frontend/scanner.h"

namespace Parser {

Parsed parseSource(const std::string& text) {
  Tokens::Scanner scanner(text);
  return readModule([&scanner] { return scanner.next(); });
}

}  // namespace Parser
