#include "syntax/env.h"

#include "syntax/show_value.h"

namespace orvo {

namespace {

// Where the last character of a non-empty text begins: the bytes of a
// complete UTF-8 sequence form one character, any other byte is one of its own.
size_t lastCharStart(const std::string& s) {
  size_t i = s.size() - 1;
  while (i > 0 && s.size() - i < 4 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return decodeUtf8(s.substr(i)).size() == 1 ? i : s.size() - 1;
}

// The position of the point before the last character, if there is one. A
// point is never part of a longer sequence.
std::optional<size_t> suffixPoint(const std::string& op) {
  size_t last = lastCharStart(op);
  if (last > 0 && op[last - 1] == '.') return last - 1;
  return std::nullopt;
}

}  // namespace

std::string opBaseName(const std::string& op) {
  if (op.empty()) return op;
  if (auto p = suffixPoint(op)) return op.substr(0, *p);
  if (op.back() == '.') return op.substr(0, op.size() - 1);
  return op;
}

std::string opTypeSuffix(const std::string& op) {
  if (op.empty()) return op;
  if (auto p = suffixPoint(op)) return op.substr(*p);
  if (op.back() == '.') return ".f";
  return "";
}

}  // namespace orvo
