// OAM text through the whole of oam2c's translation for "nix", as
// "oam2c -nb -q prog.oam" takes it with the shipped description files: the
// reader, the filters, the tables and the C program. An input of odd length
// is translated boxed, of even length unboxed. A fatal error is an expected
// end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "oam2c/driver.h"
#include "oam2c/io.h"
#include "oam2c/log.h"
#include "oam2c/macros.h"
#include "oam2c/ubcmp.h"
#include "oam2c/ubcopy.h"
#include "oam2c/ubprint.h"
#include "oam2c/writer.h"
#include "syntax/fatal.h"

namespace {

// The description files of the layout, loaded when it changes.
void useLayout(bool unboxed) {
  static int loaded = -1;
  oam2c::settings.unboxed = unboxed;
  if (loaded == unboxed) return;
  const std::string dir = ORVO_OAM2C_CONFIG;
  oam2c::loadMacros(dir + (unboxed ? "/arch_macro_unboxed.txt" : "/arch_macro.txt"));
  oam2c::loadIO(dir + "/arch_io_nix.txt");
  loaded = unboxed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  oam2c::settings.quiet = true;
  oam2c::settings.outFileName = "prog.c";
  useLayout(size % 2 == 0);
  // The value functions of one program name its unions: none stays for the next.
  oam2c::resetCmp();
  oam2c::resetCopy();
  oam2c::resetPrint();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  try {
    oam2c::InstrList instructions = oam2c::parse(in);
    oam2c::InstrList constants = oam2c::analyse(instructions);
    oam2c::prepare(instructions);
    oam2c::make(out, "prog.oam", instructions, constants);
  } catch (const orvo::Fatal&) {
  }
  return 0;
}
