// The items byte code is made of, as bytes: one byte, two- and four-byte
// big-endian numbers, strings with a length, reference lists and flag sets.
// A byte sequence is a std::string of raw bytes. A value that does not fit
// its item stops the compilation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/operands.h"

namespace orvo {

// 0 to 255, else "chr <n>".
std::string encodebyte(int64_t n);
// 0 to 65535, high byte first; else "chr <n as unsigned / 256>".
std::string encodeasshort(int64_t n);
// 0 to 4294967295, most significant byte first; else "chr <n as unsigned /
// 16777216>" (a negative n always fails).
std::string encodeint(int64_t n);
// -2147483648 to 2147483647 as four bytes of two's complement.
std::string encodeSigned32(int64_t n);
// A character with a code up to 255, as that byte.
std::string encodechar(char32_t c);
// The length (one byte up to 254, else 255 and the length - 255; at most 510
// characters), then one byte per character, each of code up to 255.
std::string encodestring(const std::string& s);
// A count byte, then every reference as four bytes.
std::string encodelabs(const std::vector<int64_t>& refs);
// A count byte, then the flags as the bits of four bytes, the last flag in
// bit 0.
std::string encodeflags(const Requires& r);
// A two-byte count, then every text as a string.
std::string encodestrs(const std::vector<std::string>& texts);

}  // namespace orvo
