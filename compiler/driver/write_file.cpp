#include "driver/write_file.h"

#include <fstream>

#include "syntax/fatal.h"

namespace orvo {

void writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) fatal("cannot write " + name);
}

}  // namespace orvo
