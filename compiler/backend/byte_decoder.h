// Reads a binary OAM file back: the string, float and double tables, the
// declarations and the code, in file order. Each entry goes to a sink as
// soon as it is read, so a listing shows everything before a fault. An
// unknown opcode stops with "unrecognised bytecode: <n>", a file that ends
// inside an item with "truncated byte-code file: ...".
#pragma once

#include <string>
#include <vector>

#include "backend/linked_instr.h"

namespace orvo {

enum class BytecodeSection { Strings, Floats, Doubles, Declarations, Code };

class BytecodeSink {
 public:
  virtual ~BytecodeSink() = default;
  virtual void section(BytecodeSection s) = 0;
  virtual void entry(const std::string& text) = 0;
  virtual void instr(const LinkedInstr& i) = 0;
};

void decodeBytecode(const std::string& bytes, BytecodeSink& sink);

struct DecodedBytecode {
  std::vector<std::string> strings, floats, doubles;
  LinkedInstrs declarations, code;
};
DecodedBytecode decodeBytecodeFile(const std::string& bytes);

}  // namespace orvo
