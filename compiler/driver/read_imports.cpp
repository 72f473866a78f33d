#include "driver/read_imports.h"

#include <iostream>

#include "driver/read_file.h"
#include "frontend/parser.h"

namespace orvo {

AbsSyn::Decls readImports(std::set<std::string> read, std::deque<std::string> queue) {
  AbsSyn::Decls all;
  while (!queue.empty()) {
    std::string name = std::move(queue.front());
    queue.pop_front();
    if (read.count(name)) continue;
    std::cout << "-- importing " << name << std::endl;
    AbsSyn::AModule module = Parser::parseSource(readTextFile(name));
    read.insert(name);
    for (const AbsSyn::DeclP& d : module.decls) {
      if (const auto* import = AbsSyn::as<AbsSyn::ImportD>(d)) queue.push_back(import->module + ".orvo");
      all.push_back(d);
    }
  }
  return all;
}

}  // namespace orvo
