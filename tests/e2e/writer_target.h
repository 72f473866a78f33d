// oam2c's test target (tests/e2e/fixtures/oam2c/clib): each macro body shows
// its name and placeholders, so the C text shows which macro wrote what.
#pragma once

#include <string>

#include "run_tool.h"

namespace orvotest {

// Copies the test target into lib/ of the sandbox (oam2c -l lib).
inline void copyWriterTarget(const Sandbox& box) {
  for (const char* f : {"arch_macro.txt", "arch_macro_unboxed.txt", "arch_io_m32c.txt", "arch_io_nix.txt"})
    box.copyFixture(std::string("oam2c/clib/") + f, std::string("lib/") + f);
}

}  // namespace orvotest
