/*
 * Prints a byte-code file by letting the decoder drive a sink: decodeBytecode calls Listing for
 * the parts it meets, and Listing writes them straight to standard output.
 */
#include "driver/list_bytecode.h"

#include <iostream>

#include "backend/byte_decoder.h"
#include "driver/read_file.h"

namespace orvo {

namespace {

class Listing : public BytecodeSink {
 public:
  void section(BytecodeSection s) override {
    static constexpr const char* headings[] = {"Strings:", "Floats:", "Doubles:", "Pseudo nInstructions:",
                                               "Instructions:"};
    // The enum value is the index, so headings must follow the order of BytecodeSection.
    std::cout << "\n" << headings[static_cast<size_t>(s)] << "\n";
    next_ = 0;
  }
  void entry(const std::string& text) override { std::cout << next_++ << ") " << text << "\n"; }
  void instr(const LinkedInstr& i) override { entry(showLinkedInstr(i)); }

 private:
  size_t next_ = 0;
};

}  // namespace

void listBytecode(const std::string& file) {
  Listing listing;
  decodeBytecode(readTextFile(file), listing);
}

}  // namespace orvo
