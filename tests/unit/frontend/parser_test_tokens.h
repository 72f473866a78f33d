// Token lists for the parser tests, written as blank-separated words: each
// word is one token at its position in the text (lines and columns counted
// from 1). Strings are single words in double quotes without escapes.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "frontend/parser.h"
#include "frontend/token.h"

namespace parsertest {

using Tokens::Token;
using Tokens::TokenKind;

// The kind is chosen by a fixed order of tests: keyword, symbol, quoted text, hexadecimal number,
// decimal number, name, and operator for whatever is left. The order matters because later tests
// would also accept words meant for earlier ones. The word must not be empty, since its first
// character is examined.
inline Token word(const std::string& w, Tokens::TokenPosition pos) {
  static const std::map<std::string, TokenKind> keywords = {
      {"as", TokenKind::As},         {"box", TokenKind::Box},         {"boxes", TokenKind::Boxes},
      {"case", TokenKind::Case},     {"ccall", TokenKind::CCall},     {"constant", TokenKind::Constant},
      {"else", TokenKind::Else},     {"end", TokenKind::End},         {"except", TokenKind::Except},
      {"exception", TokenKind::Exception}, {"export", TokenKind::Export}, {"expression", TokenKind::Expression},
      {"fair", TokenKind::Fair},     {"false", TokenKind::CFalse},    {"fifo", TokenKind::Fifo},
      {"float", TokenKind::TFloat},  {"for", TokenKind::For},         {"foreign", TokenKind::Foreign},
      {"from", TokenKind::From},     {"handle", TokenKind::Handle},   {"handles", TokenKind::Handles},
      {"if", TokenKind::If},         {"import", TokenKind::Import},   {"in", TokenKind::In},
      {"initial", TokenKind::Initial}, {"int", TokenKind::TInt},      {"interrupt", TokenKind::Interrupt},
      {"jvm", TokenKind::JVM},       {"let", TokenKind::Let},         {"macro", TokenKind::Macro},
      {"match", TokenKind::Match},   {"memory", TokenKind::MMap},     {"module", TokenKind::Module},
      {"nat", TokenKind::TNat},      {"of", TokenKind::Of},           {"operation", TokenKind::Operation},
      {"out", TokenKind::Out},       {"port", TokenKind::Port},       {"profile", TokenKind::Profile},
      {"program", TokenKind::Program}, {"raise", TokenKind::Raise},   {"replicate", TokenKind::Replicate},
      {"safe", TokenKind::Safe},     {"stdcall", TokenKind::StdCall}, {"stream", TokenKind::Stream},
      {"string", TokenKind::TString}, {"template", TokenKind::Template}, {"then", TokenKind::Then},
      {"time", TokenKind::Time},     {"timeout", TokenKind::Timeout}, {"to", TokenKind::To},
      {"trace", TokenKind::Trace},   {"true", TokenKind::CTrue},      {"type", TokenKind::Type},
      {"union", TokenKind::Union},   {"unsafe", TokenKind::Unsafe},   {"vector", TokenKind::Vector},
      {"verify", TokenKind::Verify}, {"where", TokenKind::Where},     {"wire", TokenKind::Wire},
      {"within", TokenKind::Within}, {"word", TokenKind::TWord},      {"bool", TokenKind::TBool},
      {"char", TokenKind::TChar},    {"dotnet", TokenKind::DotNet},   {"cplusplus", TokenKind::CPlusPlus}};
  // A symbol has to match the whole word, so "::" is a symbol while ":" and "+" fall through to
  // the operator case at the end. "_" and "_*" must be caught here, or their underscore would make
  // them identifiers.
  static const std::vector<std::string> symbols = {"=", "~", ";", ",", "(", ")", "[", "]", "<<", ">>", "|", "()", "::",
                                                   "->", "_", "_*", "@", "**", "..", ".", "*", "{", "}", "?", "<>"};
  if (auto k = keywords.find(w); k != keywords.end()) return Token{k->second, pos, {}};
  for (const auto& s : symbols)
    if (w == s) return Token{TokenKind::Sym, pos, w};
  // The token's value is the text between the quotes: a six-character word "it's" with its quotes
  // gives the four characters it's.
  if (w[0] == '"') return Token{TokenKind::CString, pos, w.substr(1, w.size() - 2)};
  // Only the character after the opening quote is read, so an escape would yield the backslash
  // itself.
  if (w[0] == '\'') return Token{TokenKind::CChar, pos, char32_t(w[1])};
  // This must precede the digit test, which would split 0x10 into the number 0 and the suffix x10
  // and make it a time.
  if (w.rfind("0x", 0) == 0) return Token{TokenKind::CWord, pos, int64_t(std::stoll(w.substr(2), nullptr, 16))};
  if (std::isdigit(static_cast<unsigned char>(w[0]))) {
    // The word is cut after its leading digits, and the remainder decides the kind: 5ms gives 5
    // and "ms", 64KB gives 64 and "KB".
    size_t end = 0;
    while (end < w.size() && std::isdigit(static_cast<unsigned char>(w[end]))) ++end;
    std::string rest = w.substr(end);
    int64_t n = std::stoll(w.substr(0, end));
    if (rest.empty()) return Token{TokenKind::CInt, pos, n};
    // The whole word is converted again here, because n holds only the part before the point.
    if (rest[0] == '.') return Token{TokenKind::CFloat, pos, std::stof(w)};
    // A suffix ending in B marks a space amount; any other suffix counts as a time unit and is not
    // checked.
    if (rest.back() == 'B') return Token{TokenKind::CSpace, pos, Tokens::TokAmount{n, rest}};
    return Token{TokenKind::CTime, pos, Tokens::TokAmount{n, rest}};
  }
  // Words starting with div or mod become operators, which covers typed forms such as div.i. A
  // test program therefore cannot use an identifier like divisor; "module" is unaffected because
  // the keyword table has already matched it.
  bool named = w.rfind("div", 0) != 0 && w.rfind("mod", 0) != 0;
  if (named && (std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_')) return Token{TokenKind::Ide, pos, w};
  return Token{TokenKind::Op, pos, w};
}

// Splits only at blanks and newlines, so tokens that would touch in real source need a blank
// between them. Each token gets the position of its first character.
inline std::vector<Token> toks(const std::string& text) {
  std::vector<Token> out;
  Tokens::TokenPosition pos;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\n') {
      // A newline moves to column 1 of the next line; a blank moves one column. Runs of blanks are
      // passed one at a time, so extra spacing shifts later columns.
      pos = text[i] == '\n' ? Tokens::TokenPosition{pos.offset + 1, pos.line + 1, 1}
                            : Tokens::TokenPosition{pos.offset + 1, pos.line, pos.column + 1};
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    // The character at i is no separator here, so the word has at least one character, as word()
    // requires.
    out.push_back(word(text.substr(i, end - i), pos));
    int64_t n = static_cast<int64_t>(end - i);
    pos = Tokens::TokenPosition{pos.offset + n, pos.line, pos.column + n};
    i = end;
  }
  return out;
}

inline AbsSyn::AModule parse(const std::string& text) { return Parser::parseTokens(toks(text)); }

// Keeps the diagnostics next to the module, for tests that check warnings or errors.
inline Parser::Parsed recorded(const std::string& text) {
  auto tokens = toks(text);
  size_t at = 0;
  // The parser pulls one token per call. At the end the index stays put, so repeated calls keep
  // returning nullopt.
  return Parser::parseRecorded([&]() -> std::optional<Token> {
    if (at == tokens.size()) return std::nullopt;
    return tokens[at++];
  });
}

// The declarations of a program text.
inline AbsSyn::Decls decls(const std::string& text) { return parse(text).decls; }

}  // namespace parsertest
