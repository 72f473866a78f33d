// OAM text and character literals as the reader keeps them (escapes
// included) decoded into their characters, and bytes written as C literals.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace oam2c {

// The code points of a literal's text; none when it holds an escape that is
// not one of the OAM text's.
std::optional<std::vector<char32_t>> decodeOamChars(const std::string& text);
// The same as bytes, code points above 127 in UTF-8.
std::optional<std::string> decodeOamLiteral(const std::string& text);

// bytes as a C string literal in double quotes: printable ASCII as itself,
// '"' and '\' escaped, every other byte as a three-digit octal escape.
std::string writeCLiteral(const std::string& bytes);
// A float as C text that reads back as exactly the same value; NAN and
// INFINITY for the values without digits.
std::string writeCFloat(float f);

}  // namespace oam2c
