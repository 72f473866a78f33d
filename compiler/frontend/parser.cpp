/*
 * Runs the Bison grammar over a stream of tokens and hands back the module tree. Each time the
 * grammar wants a symbol, yylex pulls a token from the source, keeps it in the parse context and
 * maps its kind, or its text for punctuation, to a terminal. The context is the state that lexer,
 * rule actions and error handler share, and it lasts for one parse. Syntax errors end the parse at
 * once, while the rule actions' diagnostics wait in the context until the parse is over and are
 * then sorted and reported.
 */
#include "frontend/parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <unordered_map>

#include "frontend/grammar.hpp"
#include "syntax/fatal.h"

namespace Parser {

using Tokens::Token;
using Tokens::TokenKind;
using T = Grammar::token;

namespace {

// No token means that the input had run out. Callers rely on this not returning: they use the
// looked-up terminal straight after the check.
[[noreturn]] void parseError(const std::optional<Token>& at) {
  if (!at) orvo::fatal("Parse error at end of file\n");
  orvo::fatal("Parse error at line " + std::to_string(at->pos.line) + ", column " + std::to_string(at->pos.column) +
              " (token " + Tokens::showToken(*at) + ")\n");
}

// A text of one or two bytes as a number: its bytes and its length.
uint32_t spelling(std::string_view s) {
  // The length sits above the two text bytes, so that lengths cannot be confused: "*" gives
  // 0x1002A and "->" gives 0x23E2D. A third byte would run into the length bits.
  uint32_t n = static_cast<uint32_t>(s.size()) << 16;
  for (size_t i = 0; i < s.size(); ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(s[i])) << (8 * i);
  return n;
}

T::token_kind_type symbolTerminal(const Token& t) {
  static const std::pair<const char*, T::token_kind_type> symbols[] = {
      {"=", T::EQ},       {"~", T::TILDE},  {";", T::SEMI},    {",", T::COMMA},   {"(", T::LPAREN},
      {")", T::RPAREN},   {"[", T::LBRACK}, {"]", T::RBRACK},  {"<<", T::LVEC},   {">>", T::RVEC},
      {"|", T::BAR},      {"()", T::UNIT},  {"::", T::DCOLON}, {"->", T::ARROW},  {"_", T::WILD},
      {"_*", T::CONSUME}, {"@", T::AT},     {"**", T::POW},    {"..", T::DOTDOT}, {".", T::DOT},
      {"*", T::STAR},     {"{", T::LBRACE}, {"}", T::RBRACE},  {"?", T::QUERY},   {"<>", T::SIGNAL}};
  static const std::unordered_map<uint32_t, T::token_kind_type> bySpelling = [] {
    std::unordered_map<uint32_t, T::token_kind_type> map;
    for (const auto& [s, terminal] : symbols) map.emplace(spelling(s), terminal);
    return map;
  }();
  const std::string& text = std::get<std::string>(t.value);
  // The size test comes first because spelling is only unambiguous up to two bytes; other texts
  // count as not found.
  auto found = !text.empty() && text.size() <= 2 ? bySpelling.find(spelling(text)) : bySpelling.end();
  if (found == bySpelling.end()) parseError(t);
  return found->second;
}

// The terminal a token stands for; a token without one (Time, Bandwidth,
// View, the kinds never scanned, Err) is a parse error.
T::token_kind_type terminal(const Token& t) {
  using K = TokenKind;
  // clang-format off
  static const std::pair<TokenKind, T::token_kind_type> terminals[] = {
      {K::CInt, T::CINT}, {K::CString, T::CSTRING}, {K::CTime, T::CTIME}, {K::CSpace, T::CSPACE},
      {K::CFloat, T::CFLOAT}, {K::CWord, T::CWORD}, {K::CChar, T::CCHAR}, {K::CTrue, T::CTRUE},
      {K::CFalse, T::CFALSE}, {K::Ide, T::IDE}, {K::Op, T::OP}, {K::TInt, T::TINT}, {K::TChar, T::TCHAR},
      {K::TBool, T::TBOOL}, {K::TNat, T::TNAT}, {K::TWord, T::TWORD}, {K::TFloat, T::TFLOAT},
      {K::TString, T::TSTRING}, {K::As, T::AS}, {K::Box, T::BOX}, {K::Case, T::CASE}, {K::CCall, T::CCALL},
      {K::Constant, T::CONSTANT}, {K::CPlusPlus, T::CPLUSPLUS}, {K::Div, T::DIV}, {K::DotNet, T::DOTNET},
      {K::Else, T::ELSE}, {K::Exception, T::EXCEPTION}, {K::Except, T::EXCEPT}, {K::Export, T::EXPORT},
      {K::Expression, T::EXPRESSION}, {K::Fair, T::FAIR}, {K::Fifo, T::FIFO}, {K::For, T::FOR},
      {K::Foreign, T::FOREIGN}, {K::From, T::FROM}, {K::Handle, T::HANDLE}, {K::Handles, T::HANDLES}, {K::If, T::IF},
      {K::Import, T::IMPORT}, {K::Initial, T::INITIAL}, {K::In, T::IN}, {K::Interrupt, T::INTERRUPT},
      {K::JVM, T::JVM}, {K::Let, T::LET}, {K::Macro, T::MACRO}, {K::Match, T::MATCH}, {K::MMap, T::MMAP},
      {K::Mod, T::MOD}, {K::Module, T::MODULE}, {K::Of, T::OF}, {K::Operation, T::OPERATION}, {K::Out, T::OUT},
      {K::Port, T::PORT}, {K::Profile, T::PROFILE}, {K::Program, T::PROGRAM}, {K::Raise, T::RAISE},
      {K::Replicate, T::REPLICATE}, {K::Safe, T::SAFE}, {K::StdCall, T::STDCALL}, {K::Stream, T::STREAM},
      {K::Template, T::TEMPLATE}, {K::Then, T::THEN}, {K::Timeout, T::TIMEOUT}, {K::To, T::TO}, {K::Trace, T::TRACE},
      {K::Type, T::TYPE}, {K::Union, T::UNION}, {K::Unsafe, T::UNSAFE}, {K::Vector, T::VECTOR},
      {K::Verify, T::VERIFY}, {K::Where, T::WHERE}, {K::Wire, T::WIRE}, {K::Within, T::WITHIN}, {K::Boxes, T::BOXES},
      {K::End, T::END}};
  // clang-format on
  // By kind: the terminal, or 0 for a kind without one.
  static const std::array<T::token_kind_type, Tokens::tokenKindCount> byKind = [] {
    // Entries start at 0 and stay so for kinds not listed. Bison keeps 0 for the end of input, so
    // no listed terminal can be mistaken for a gap.
    std::array<T::token_kind_type, Tokens::tokenKindCount> table{};
    for (const auto& [kind, terminal] : terminals) table[static_cast<size_t>(kind)] = terminal;
    return table;
  }();
  // All punctuation shares the kind Sym, so its terminal has to come from the text instead of the
  // table.
  if (t.kind == TokenKind::Sym) return symbolTerminal(t);
  T::token_kind_type terminal = byKind[static_cast<size_t>(t.kind)];
  if (!terminal) parseError(t);
  return terminal;
}

}  // namespace

Grammar::symbol_type yylex(ParseContext& ctx) {
  // Stored before the terminal is looked up, so that the context holds the latest token, or
  // nothing at the end, when error is called. The whole token also travels as the symbol's value,
  // which gives the rule actions its position.
  ctx.lookahead = ctx.next();
  if (!ctx.lookahead) return Grammar::make_YYEOF();
  return Grammar::symbol_type(terminal(*ctx.lookahead), *ctx.lookahead);
}

// Bison's own message is dropped; the token last pulled says where the parse failed.
void Grammar::error(const std::string&) { parseError(ctx.lookahead); }

Parsed parseRecorded(const TokenSource& next) {
  ParseContext ctx{next, std::nullopt, {}, std::nullopt, {}};
  Grammar(ctx).parse();
  // A syntax error leaves parse() by an exception, so this point is reached with the input
  // accepted and the module set by the grammar.
  return Parsed{std::move(*ctx.module), std::move(ctx.diagnostics)};
}

void reportDiagnostics(std::vector<Diagnostic> diagnostics) {
  // Rule actions run as rules are completed, so an inner construct can record before an outer one
  // that starts earlier. The stable sort keeps the recorded order at equal offsets, as when
  // wireMacro reports several parameters at one token.
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.pos.offset < b.pos.offset; });
  for (const Diagnostic& d : diagnostics) {
    // With a warning at offset 10, an error at 20 and a warning at 30, the first warning is
    // written, the error stops the run and the last warning is not shown.
    if (d.isError) orvo::fatal(d.text);
    std::cerr << d.text << std::flush;
  }
}

AbsSyn::AModule parseModule(const TokenSource& next) {
  Parsed parsed = parseRecorded(next);
  // Reporting comes before the return, so a caller gets no tree from a parse that recorded an
  // error.
  reportDiagnostics(std::move(parsed.diagnostics));
  return std::move(parsed.module);
}

AbsSyn::AModule parseTokens(const std::vector<Token>& tokens) {
  size_t at = 0;
  return parseModule([&]() -> std::optional<Token> {
    // The index stays at the end, so further pulls give nothing again. Capturing it by reference
    // is fine because the parse is over before this function returns.
    if (at == tokens.size()) return std::nullopt;
    return tokens[at++];
  });
}

}  // namespace Parser
