/*
 * Turns values into display text and converts between UTF-8 and code points. Quoted texts are
 * decoded first, so that escapeChar picks an escape for a code point and not for a byte, and
 * putEscaped adds the separators that keep an escape apart from the character after it. Both float
 * widths share one template, which lays out the shortest digits either plainly or with an
 * exponent. Nothing is kept between calls.
 */
#include "syntax/show_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "syntax/utf8_pieces.h"

namespace orvo {

namespace {

// Indexed by the character code, so the order is fixed: entry 10 gives \n and entry 27 gives \ESC.
const char* const controlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",  "t",  "n",
                                      "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                      "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  char32_t cp;
  for (size_t i = 0; i < s.size();) {
    i += utf8Step(s, i, true, cp);
    out.push_back(cp);
  }
  return out;
}

// The size of c picks one to four bytes: the lead byte holds the top bits, each later byte six
// more. 0x20AC takes the three-byte branch and gives E2 82 AC.
std::string encodeUtf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string escapeChar(char32_t c, bool inString) {
  // The backslash and both quotes lie inside the printable range tested below, so they must be
  // handled first. Only the quote that would close the surrounding text is escaped.
  if (c == '\\') return "\\\\";
  if (c == '"') return inString ? "\\\"" : "\"";
  if (c == '\'') return inString ? "'" : "\\'";
  if (c >= 32 && c <= 126) return std::string(1, static_cast<char>(c));
  if (c < 32) return std::string("\\") + controlNames[c];
  if (c == 127) return "\\DEL";
  return "\\" + std::to_string(static_cast<uint32_t>(c));
}

namespace {

// The escaped code points of s after out; a double quote escaped or not.
void putEscaped(std::string& out, const std::string& s, bool escapeQuote) {
  std::vector<char32_t> cs = decodeUtf8(s);
  for (size_t i = 0; i < cs.size(); ++i) {
    out += cs[i] == '"' && !escapeQuote ? "\"" : escapeChar(cs[i], true);
    bool hasNext = i + 1 < cs.size();
    // A decimal escape has no fixed length: code 233 before the digit 1 becomes \233\&1, since
    // \2331 would read as one code.
    if (hasNext && cs[i] > 127 && isDigit(cs[i + 1])) out += "\\&";
    // Code 14 is \SO; an H right after it would read as \SOH, which is code 1.
    if (hasNext && cs[i] == 14 && cs[i + 1] == 'H') out += "\\&";
  }
}

}  // namespace

// Bytes of multi-byte characters fail the range test whether char is signed or not, so such texts
// take the decoding path below.
std::string showString(const std::string& s) {
  // Printable ASCII other than the backslash and the quote stands for itself.
  if (std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c <= 126 && c != '\\' && c != '"'; }))
    return '"' + s + '"';
  std::string out = "\"";
  putEscaped(out, s, true);
  return out + "\"";
}

std::string stringText(const std::string& s) {
  std::string out;
  putEscaped(out, s, false);
  return out;
}

std::string showChar(char32_t c) { return "'" + escapeChar(c, false) + "'"; }

std::string showIntArg(int64_t n) { return n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n); }

namespace {

// The shortest decimal digits that read back as x in its own precision.
template <class F>
std::string floatText(F f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f < 0 ? "-Infinity" : "Infinity";
  // Tests the sign bit and not f < 0, so negative zero gives "-0.0". Everything below can then
  // count on f being zero or positive.
  if (std::signbit(f)) return std::string(1, '-') + floatText(-f);
  if (f == 0) return "0.0";
  // Shortest round-trip digits: d1.d2...dk e x, i.e. 0.d1...dk times 10^(x+1).
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  size_t epos = sci.find('e');
  std::string digits;
  for (size_t i = 0; i < epos; ++i)
    if (sci[i] != '.') digits += sci[i];
  // The exponent is one higher than in the scientific form, so e counts the digits before the
  // point: 12.5 arrives as 1.25e+01 and gives digits 125 and e = 2.
  int e = std::atoi(sci.c_str() + epos + 1) + 1;
  // Values from 0.1 up to but not including 10^7 are written plainly. 0.05 has e = -1 and becomes
  // "5.0e-2"; 10^7 has e = 8 and becomes "1.0e7".
  if (e < 0 || e > 7) {
    std::string rest = digits.size() > 1 ? digits.substr(1) : "0";
    return digits.substr(0, 1) + "." + rest + "e" + std::to_string(e - 1);
  }
  if (e == 0) return "0." + digits;
  std::string whole = digits.substr(0, std::min<size_t>(digits.size(), e));
  // Zeros fill the places the digits do not reach: 100 has the single digit 1 and e = 3, giving
  // "100" and then ".0".
  whole.append(e - whole.size(), '0');
  std::string frac = digits.size() > static_cast<size_t>(e) ? digits.substr(e) : "0";
  return whole + "." + frac;
}

}  // namespace

std::string showFloat(float f) { return floatText(f); }
std::string showDouble(double d) { return floatText(d); }

std::string showFloatArg(float f) {
  std::string s = showFloat(f);
  // Looks at the text and not the number, so "-0.0" and "-Infinity" get parentheses too.
  return s[0] == '-' ? "(" + s + ")" : s;
}

std::string showList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

std::string showMaybe(const std::optional<std::string>& arg) { return arg ? "Just " + *arg : "Nothing"; }

std::string showPair(const std::string& a, const std::string& b) { return "(" + a + "," + b + ")"; }

}  // namespace orvo
