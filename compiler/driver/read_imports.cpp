#include "driver/read_imports.h"

#include <iostream>

#include "driver/read_file.h"
#include "frontend/parser.h"

namespace orvo {

AbsSyn::Decls readImports(std::set<std::string> read, std::deque<std::string> queue) {
  AbsSyn::Decls all;
  std::vector<std::vector<Parser::Diagnostic>> diagnostics;
  while (!queue.empty()) {
    std::string name = std::move(queue.front());
    queue.pop_front();
    if (read.count(name)) continue;
    std::cout << "-- importing " << name << std::endl;
    Parser::Parsed parsed = Parser::parseSource(readTextFile(name));
    read.insert(name);
    for (const AbsSyn::DeclP& d : parsed.module.decls) {
      if (const auto* import = AbsSyn::as<AbsSyn::ImportD>(d)) queue.push_back(import->module + ".orvo");
      all.push_back(d);
    }
    diagnostics.push_back(std::move(parsed.diagnostics));
  }
  // The rule actions' diagnostics concern the trees, which are used only
  // once every file has been read.
  for (std::vector<Parser::Diagnostic>& file : diagnostics) Parser::reportDiagnostics(std::move(file));
  return all;
}

}  // namespace orvo
