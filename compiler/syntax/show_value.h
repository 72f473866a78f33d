// The standard displays of values that messages, dumps, the token display and
// the OAM text share: quoted texts with escapes, characters, numbers
// (negative ones in parentheses where they stand as arguments), floats in
// their shortest form, optional values, lists and pairs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvo {

// A text in double quotes with escapes (UTF-8 in, one escape per code point).
std::string showString(const std::string& s);
// The escapes of showString without the enclosing quotes, a double quote
// left as it is.
std::string stringText(const std::string& s);
// A character in single quotes with escapes.
std::string showChar(char32_t c);
// The escaped form of one code point inside a quoted text.
std::string escapeChar(char32_t c, bool inString);

// A number in decimal; negative ones in parentheses.
std::string showIntArg(int64_t n);
// The shortest decimal form of a single-precision float ("5.0e-2", "100.0").
std::string showFloat(float f);
// The same for a double-precision float, in its shortest double form.
std::string showDouble(double d);
// showFloat, a negative value in parentheses.
std::string showFloatArg(float f);

// "[a,b,c]" of already displayed elements.
std::string showList(const std::vector<std::string>& items);
// "Nothing" or "Just " + the element's argument-level display.
std::string showMaybe(const std::optional<std::string>& argDisplay);
// "(a,b)".
std::string showPair(const std::string& a, const std::string& b);

// Decodes UTF-8 into code points (the inverse of encodeUtf8, surrogates
// included); a byte that is not part of a valid sequence stands for itself
// (one code point per byte).
std::vector<char32_t> decodeUtf8(const std::string& s);
std::string encodeUtf8(char32_t c);

}  // namespace orvo
