/*
 * Decodes the escaped text of OAM literals into code points or UTF-8 bytes, and renders bytes and
 * floats as C source text. Decoding works on code points, so a character outside ASCII is one
 * element; the byte form re-encodes that result. A bad escape leaves both decoders without a
 * value, and the caller decides what follows.
 */
#include "oam2c/literals.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "syntax/show_value.h"

namespace oam2c {

namespace {

// The named escapes of control characters (NUL, SOH, ..., US, DEL) and their
// codes; the writer's own escape table read backwards.
const std::map<std::string, char32_t>& controlNames() {
  static const std::map<std::string, char32_t> names = [] {
    std::map<std::string, char32_t> m;
    for (char32_t c = 0; c < 128; ++c) {
      std::string e = orvo::escapeChar(c, true);
      // An upper-case letter after the backslash, with more than one character of name, tells a
      // control name from a short escape such as \n. The key drops the backslash.
      if (e.size() > 2 && e[0] == '\\' && std::isupper(static_cast<unsigned char>(e[1]))) m.emplace(e.substr(1), c);
    }
    return m;
  }();
  return names;
}

}  // namespace

std::optional<std::vector<char32_t>> decodeOamChars(const std::string& text) {
  std::vector<char32_t> raw = orvo::decodeUtf8(text), out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out.push_back(raw[i]);
      continue;
    }
    if (++i >= raw.size()) return std::nullopt;
    char32_t c = raw[i];
    static const std::string simple = "abtnvfr", codes = "\a\b\t\n\v\f\r";
    // The test for ASCII comes before the cast: code point 0x161 cut down to a char would be 0x61
    // and pass for \a.
    if (c < 128 && simple.find(static_cast<char>(c)) != std::string::npos) {
      out.push_back(codes[simple.find(static_cast<char>(c))]);
    } else if (c == '\\' || c == '"' || c == '\'') {
      out.push_back(c);
    } else if (c == '&') {
      // the empty escape separates a number or \SO from what follows
    } else if (c >= '0' && c <= '9') {
      char32_t code = 0;
      for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '9'; ++i) {
        code = code * 10 + (raw[i] - '0');
        // Checked after each digit, so a long run of digits stops the decoding before code can
        // overflow.
        if (code > 0x10FFFF) return std::nullopt;
      }
      // The digit loop ends one past the number, and the outer loop steps on again; without this
      // the next character would be lost.
      --i;
      out.push_back(code);
    } else {
      // The longest control name wins: \SOH before \SO.
      std::string name;
      // Up to three characters are taken and then shortened until they form a name: \SOX tries
      // SOX, settles on SO, and X stays as ordinary text.
      for (size_t k = i; k < raw.size() && k < i + 3 && raw[k] < 128 && std::isalnum(static_cast<int>(raw[k])); ++k)
        name += static_cast<char>(raw[k]);
      while (!name.empty() && !controlNames().count(name)) name.pop_back();
      if (name.empty()) return std::nullopt;
      out.push_back(controlNames().at(name));
      i += name.size() - 1;
    }
  }
  return out;
}

std::optional<std::string> decodeOamLiteral(const std::string& text) {
  auto chars = decodeOamChars(text);
  if (!chars) return std::nullopt;
  std::string out;
  for (char32_t c : *chars) out += orvo::encodeUtf8(c);
  return out;
}

std::string writeCLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c >= 32 && c < 127) {
      out += ch;
    } else {
      char buf[5];
      // Three digits even for small codes, so a digit that follows cannot join the escape: byte 10
      // before '1' gives \0121, which C reads as \012 and 1.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string writeCFloat(float f) {
  if (std::isnan(f)) return "NAN";
  if (std::isinf(f)) return f < 0 ? "-INFINITY" : "INFINITY";
  char buf[32];
  // Nine significant digits are enough to tell any two 32-bit floats apart; 0.1f becomes
  // 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
  return buf;
}

}  // namespace oam2c
