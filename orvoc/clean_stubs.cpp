#include "orvoc/clean_stubs.h"

#include <cstdio>
#include <fstream>

#include "orvoc/stop.h"

namespace orvoc {

void cleanStubText(std::istream& in, std::ostream& out) {
  int index = 0;
  for (std::string line; std::getline(in, line); ++index) {
    if (in.eof()) throw Stop(std::to_string(index) + ": Input line too long to parse\n");
    if (line.starts_with("#include \"am.h\" /*"))
      out << "#include \"ccall.h\"\n";
    else if (!line.starts_with("unsigned nccalls =") && !line.starts_with("CCALL ccalls[] = ") &&
             !line.starts_with("/*"))
      out << line << "\n";
  }
  out << "/* This file has been cleaned up by orvoc */\n";
}

void cleanStubs(const std::string& path) {
  std::string backup = path + ".bak";
  if (std::rename(path.c_str(), backup.c_str()) != 0) throw Stop("Unable to use '" + path + "'\n");
  std::ifstream in(backup);
  std::ofstream out(path);
  if (!in || !out) throw Stop("Unable to create new '" + path + "'\n");
  cleanStubText(in, out);
  out.close();
  if (!out) throw Stop("Unable to create new '" + path + "'\n");
  std::remove(backup.c_str());
}

}  // namespace orvoc
