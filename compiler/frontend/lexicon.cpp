/*
 * Tells which characters and spellings have a meaning in source text, from constant tables and
 * range tests. The word matcher asks about a whole run of identifier characters and falls back to
 * an operator word or a name when it is no keyword; the symbol matcher asks about two bytes, then
 * one. The literal matchers use the quotable classes, which share one base set. A symbol accepted
 * here also needs a terminal in the parser's table, or it ends in a parse error.
 */
#include "frontend/lexicon.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace Tokens {

namespace {

// Newline, code 10, is the one code from 9 to 13 left out, so a literal cannot run over a line
// end.
bool isQuotable(char32_t c) { return c == 9 || c == 11 || c == 12 || c == 13 || (c >= 32 && c <= 126); }

// The length and three letters tell the keywords apart well enough, at a
// fraction of the cost of hashing every byte (the words are at least two
// letters long).
struct KeywordHash {
  // Reads w[0] and w[1] unchecked, so keywordKind turns away shorter words, the empty one
  // included, before the look-up. Equal hashes do no harm: "except" and "export" agree in length,
  // first two letters and last, and the map then compares the whole text.
  size_t operator()(std::string_view w) const {
    size_t h = w.size();
    for (char c : {w[0], w[1], w.back()}) h = h * 131 + static_cast<unsigned char>(c);
    return h;
  }
};

}  // namespace

bool isHexDigit(char32_t c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isOperatorChar(char32_t c) {
  // By ASCII code: whether the character is one of them.
  static const std::array<bool, 128> table = [] {
    std::array<bool, 128> t{};
    for (char o : std::string_view("!#$%&*+-/:<=>?@\\^|~")) t[static_cast<unsigned char>(o)] = true;
    return t;
  }();
  // The bound comes before the index: byteAt gives values up to 255, past the table's 128 entries.
  return c < 128 && table[c];
}
// An apostrophe may stand raw in a string; a grave accent has no named escape and is written by
// its code, as \96.
bool isStringChar(char32_t c) { return isQuotable(c) && c != '"' && c != '\\' && c != '`'; }
bool isCharLiteralChar(char32_t c) { return isQuotable(c) && c != '\'' && c != '\\' && c != '`'; }

// A new keyword that breaks the length or letter test would not be found until the test is
// widened. "div" and "mod" are not in the table, so matchWord makes them operators.
std::optional<TokenKind> keywordKind(std::string_view word) {
  // Every keyword is two to eleven small letters: most names fail this test
  // and need no look-up.
  if (word.size() < 2 || word.size() > 11 ||
      !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return std::nullopt;
  using K = TokenKind;
  // clang-format off
  static const std::unordered_map<std::string_view, TokenKind, KeywordHash> keywords = {
      {"as", K::As}, {"bandwidth", K::Bandwidth}, {"bool", K::TBool}, {"box", K::Box},
      {"boxes", K::Boxes}, {"case", K::Case}, {"ccall", K::CCall}, {"char", K::TChar},
      {"constant", K::Constant}, {"cplusplus", K::CPlusPlus}, {"data", K::Union}, {"dotnet", K::DotNet},
      {"else", K::Else}, {"end", K::End}, {"exact", K::TExact}, {"except", K::Except},
      {"exception", K::Exception}, {"export", K::Export}, {"expression", K::Expression}, {"fair", K::Fair},
      {"false", K::CFalse}, {"fifo", K::Fifo}, {"fixed", K::TFixed}, {"float", K::TFloat},
      {"for", K::For}, {"foreign", K::Foreign}, {"from", K::From}, {"handle", K::Handle},
      {"handles", K::Handles}, {"if", K::If}, {"import", K::Import}, {"in", K::In},
      {"initial", K::Initial}, {"initially", K::Initial}, {"instantiate", K::Replicate}, {"int", K::TInt},
      {"interrupt", K::Interrupt}, {"jvm", K::JVM}, {"let", K::Let}, {"macro", K::Macro},
      {"match", K::Match}, {"memory", K::MMap}, {"module", K::Module}, {"nat", K::TNat},
      {"of", K::Of}, {"operation", K::Operation}, {"out", K::Out}, {"port", K::Port},
      {"profile", K::Profile}, {"program", K::Program}, {"raise", K::Raise}, {"raising", K::Raise},
      {"replicate", K::Replicate}, {"safe", K::Safe}, {"stdcall", K::StdCall}, {"stream", K::Stream},
      {"string", K::TString}, {"template", K::Template}, {"then", K::Then}, {"time", K::Time},
      {"timeout", K::Timeout}, {"to", K::To}, {"trace", K::Trace}, {"true", K::CTrue},
      {"type", K::Type}, {"unicode", K::TUnicode}, {"union", K::Union}, {"unsafe", K::Unsafe},
      {"vector", K::Vector}, {"verify", K::Verify}, {"where", K::Where}, {"wire", K::Wire},
      {"within", K::Within}, {"word", K::TWord},
  };
  // clang-format on
  auto it = keywords.find(word);
  if (it == keywords.end()) return std::nullopt;
  return it->second;
}

bool isSymbol(std::string_view text) {
  static constexpr std::string_view single = "()[]{},;.*_=?@|~";
  static constexpr std::array<std::string_view, 9> pairs = {"()", "..", "**", "_*", "->", "::", "<<", "<>", ">>"};
  if (text.size() == 1) return single.find(text[0]) != std::string_view::npos;
  return text.size() == 2 && std::any_of(pairs.begin(), pairs.end(), [&](std::string_view p) {
           return p[0] == text[0] && p[1] == text[1];
         });
}

}  // namespace Tokens
