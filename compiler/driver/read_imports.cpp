#include "driver/read_imports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "frontend/parser.h"
#include "syntax/fatal.h"

namespace orvo {

namespace {

// The whole file; a failed open or read (a directory, say) stops the run
// with the system's message.
std::string readSource(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) orvo::fatal(name + ": " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  int readErrno = errno;
  ::close(fd);
  if (n < 0) orvo::fatal(name + ": " + std::strerror(readErrno));
  return text;
}

}  // namespace

AbsSyn::Decls readImports(std::set<std::string> read, std::deque<std::string> queue) {
  AbsSyn::Decls all;
  while (!queue.empty()) {
    std::string name = std::move(queue.front());
    queue.pop_front();
    if (read.count(name)) continue;
    std::cout << "-- importing " << name << std::endl;
    AbsSyn::AModule module = Parser::parseSource(readSource(name));
    read.insert(name);
    for (const AbsSyn::DeclP& d : module.decls) {
      if (const auto* import = AbsSyn::as<AbsSyn::ImportD>(d)) queue.push_back(import->module + ".orvo");
      all.push_back(d);
    }
  }
  return all;
}

}  // namespace orvo
