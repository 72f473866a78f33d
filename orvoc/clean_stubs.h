// Tidies the foreign-call stub file poamc writes, so that it compiles beside
// the generated program: it includes "ccall.h", and the stub table and its
// count, which the generated program defines itself, are dropped.
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace orvoc {

// Copies the stub text from in to out, tidied; lines may be of any length.
// Throws Stop when the last line has no newline.
void cleanStubText(std::istream& in, std::ostream& out);

// Tidies the file in place, keeping the original as path + ".bak" until the
// new one is complete; on failure the original is put back.
void cleanStubs(const std::string& path);

}  // namespace orvoc
