/*
 * Collects the declarations of a program by working through a queue of file names. parseInto
 * appends a file's declarations and queues its imports, and readQueue repeats this until the queue
 * is empty. The set of names already read is shared by both, which ends import cycles.
 */
#include "driver/read_imports.h"

#include <iostream>

#include "driver/read_file.h"
#include "frontend/parser.h"

namespace orvo {

namespace {

void announce(const std::string& name) { std::cout << "-- importing " << name << std::endl; }

// Parses one file's text, adds its declarations to all and queues its imports.
void parseInto(const std::string& name, const std::string& text, std::set<std::string>& read,
               std::deque<std::string>& queue, AbsSyn::Decls& all) {
  AbsSyn::AModule module = Parser::parseSource(text);
  read.insert(name);
  for (const AbsSyn::DeclP& d : module.decls) {
    // Queued without a check, so a name can wait twice; the import declaration itself also stays
    // in the result.
    if (const auto* import = AbsSyn::as<AbsSyn::ImportD>(d)) queue.push_back(import->module + ".orvo");
    all.push_back(d);
  }
}

void readQueue(std::set<std::string>& read, std::deque<std::string>& queue, AbsSyn::Decls& all) {
  while (!queue.empty()) {
    std::string name = std::move(queue.front());
    queue.pop_front();
    // Tested when the name is taken out. If A imports B and C, and B imports C, the queue after B
    // holds C twice, and the second one is dropped here.
    if (read.count(name)) continue;
    announce(name);
    parseInto(name, readTextFile(name), read, queue, all);
  }
}

}  // namespace

AbsSyn::Decls readImports(std::set<std::string> read, std::deque<std::string> queue) {
  AbsSyn::Decls all;
  readQueue(read, queue, all);
  return all;
}

AbsSyn::Decls readProgram(const std::string& name, const std::string& text) {
  std::set<std::string> read;
  std::deque<std::string> queue;
  AbsSyn::Decls all;
  announce(name);
  parseInto(name, text, read, queue, all);
  readQueue(read, queue, all);
  return all;
}

}  // namespace orvo
