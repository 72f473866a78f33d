#include "syntax/utf8_pieces.h"

namespace orvo {

size_t utf8Step(std::string_view s, size_t i, bool atEnd, char32_t& cp) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len > 1 && i + len > s.size() && !atEnd) return 0;
  char32_t value = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  bool ok = len > 0 && i + len <= s.size();
  for (size_t k = 1; ok && k < len; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + k]);
    ok = (c >> 6) == 2;
    value = (value << 6) | (c & 0x3F);
  }
  // Reject overlong forms and values beyond the code space. Surrogates are
  // kept: a string escape can give one, and encodeUtf8 writes it.
  if (ok &&
      ((len == 2 && value < 0x80) || (len == 3 && value < 0x800) || (len == 4 && value < 0x10000) || value > 0x10FFFF))
    ok = false;
  cp = ok ? value : b;
  return ok ? len : 1;
}

}  // namespace orvo
