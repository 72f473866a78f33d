/*
 * Splits numbers into halves down to single bytes, so the range check in byteOf covers the wider
 * ones too. Strings, lists and flag sets are put together from these numbers, while characters and
 * signed numbers have range checks of their own.
 */
#include "backend/byte_items.h"

#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace orvo {

namespace {

constexpr size_t longestString = 510;
constexpr size_t shownPrefix = 40;

std::string byteOf(uint64_t w) {
  if (w > 255) fatal("chr " + std::to_string(w));
  return std::string(1, static_cast<char>(w));
}

// The low byte always fits, so only the high one can fail: 258 gives 1 and 2, while 65536 stops
// with "chr 256".
std::string shortOf(uint64_t w) { return byteOf(w / 256) + byteOf(w % 256); }

std::string wordOf(uint64_t w) { return shortOf(w / 65536) + shortOf(w % 65536); }

std::string cannotEncode(const std::string& what) { return "cannot encode byte code: " + what; }

}  // namespace

std::string encodebyte(int64_t n) {
  // Tested before the cast, which would show -1 as a huge number in the message.
  if (n < 0) fatal("chr " + std::to_string(n));
  return byteOf(static_cast<uint64_t>(n));
}

std::string encodeasshort(int64_t n) { return shortOf(static_cast<uint64_t>(n)); }

std::string encodeint(int64_t n) { return wordOf(static_cast<uint64_t>(n)); }

std::string encodeSigned32(int64_t n) {
  if (n < INT32_MIN || n > INT32_MAX) fatal(cannotEncode("integer " + std::to_string(n) + " outside the 32-bit range"));
  // The cast wraps negatives into two's complement: -1 becomes 4294967295, four bytes of 255.
  return wordOf(static_cast<uint32_t>(n));
}

std::string encodechar(char32_t c) {
  if (c > 255) fatal(cannotEncode("character " + showChar(c) + " above code 255"));
  return std::string(1, static_cast<char>(c));
}

std::string encodestring(const std::string& s) {
  // The length counts characters, not UTF-8 bytes, since each character is stored as one byte.
  const std::vector<char32_t> chars = decodeUtf8(s);
  const size_t n = chars.size();
  if (n > longestString) {
    std::string prefix;
    // The index stays in range, as a string that gets here has more than 510 characters.
    for (size_t i = 0; i < shownPrefix; ++i) prefix += encodeUtf8(chars[i]);
    fatal(cannotEncode("string of " + std::to_string(n) + " characters, longer than 510: " + showString(prefix) +
                       "..."));
  }
  std::string out;
  if (n >= 255) out += '\xff';
  // 254 characters give the byte 254, 255 give 255 and 0, and 300 give 255 and 45.
  out += encodebyte(static_cast<int64_t>(n < 255 ? n : n - 255));
  for (char32_t c : chars) {
    if (c > 255) fatal(cannotEncode("character " + showChar(c) + " above code 255 in string " + showString(s)));
    out += static_cast<char>(c);
  }
  return out;
}

std::string encodelabs(const std::vector<int64_t>& refs) {
  std::string out = encodebyte(static_cast<int64_t>(refs.size()));
  for (int64_t r : refs) out += encodeint(r);
  return out;
}

std::string encodeflags(const Requires& r) {
  uint64_t v = 0;
  // The flags true, false, true make 5 and are stored as 3, 0, 0, 0, 5.
  for (bool f : r.flags) v = (v << 1) | (f ? 1 : 0);
  return encodebyte(static_cast<int64_t>(r.flags.size())) + wordOf(v);
}

std::string encodestrs(const std::vector<std::string>& texts) {
  // An empty list is just two zero bytes; more than 65535 texts stop in byteOf.
  std::string out = encodeasshort(static_cast<int64_t>(texts.size()));
  for (const std::string& t : texts) out += encodestring(t);
  return out;
}

}  // namespace orvo
