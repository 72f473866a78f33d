#include "frontend/parser.h"

#include <algorithm>
#include <iostream>

#include "frontend/grammar.hpp"
#include "syntax/fatal.h"

namespace Parser {

using Tokens::Token;
using Tokens::TokenKind;
using T = Grammar::token;

namespace {

[[noreturn]] void parseError(const std::optional<Token>& at) {
  if (!at) orvo::fatal("Parse error at end of file\n");
  orvo::fatal("Parse error at line " + std::to_string(at->pos.line) + ", column " + std::to_string(at->pos.column) +
              " (token " + Tokens::showToken(*at) + ")\n");
}

T::token_kind_type symbolTerminal(const Token& t) {
  static const std::pair<const char*, T::token_kind_type> symbols[] = {
      {"=", T::EQ},      {"~", T::TILDE},   {";", T::SEMI},     {",", T::COMMA}, {"(", T::LPAREN},
      {")", T::RPAREN},  {"[", T::LBRACK},  {"]", T::RBRACK},   {"<<", T::LVEC}, {">>", T::RVEC},
      {"|", T::BAR},     {"()", T::UNIT},   {"::", T::DCOLON},  {"->", T::ARROW}, {"_", T::WILD},
      {"_*", T::CONSUME}, {"@", T::AT},     {"**", T::POW},     {"..", T::DOTDOT}, {".", T::DOT},
      {"*", T::STAR},    {"{", T::LBRACE},  {"}", T::RBRACE},   {"?", T::QUERY}, {"<>", T::SIGNAL}};
  const std::string& text = std::get<std::string>(t.value);
  for (const auto& [s, terminal] : symbols)
    if (text == s) return terminal;
  parseError(t);
}

// The terminal a token stands for; a token without one is a parse error.
T::token_kind_type terminal(const Token& t) {
  switch (t.kind) {
    case TokenKind::CInt: return T::CINT;
    case TokenKind::CString: return T::CSTRING;
    case TokenKind::CTime: return T::CTIME;
    case TokenKind::CSpace: return T::CSPACE;
    case TokenKind::CFloat: return T::CFLOAT;
    case TokenKind::CWord: return T::CWORD;
    case TokenKind::CChar: return T::CCHAR;
    case TokenKind::CTrue: return T::CTRUE;
    case TokenKind::CFalse: return T::CFALSE;
    case TokenKind::Ide: return T::IDE;
    case TokenKind::Op: return T::OP;
    case TokenKind::Sym: return symbolTerminal(t);
    case TokenKind::TInt: return T::TINT;
    case TokenKind::TChar: return T::TCHAR;
    case TokenKind::TBool: return T::TBOOL;
    case TokenKind::TNat: return T::TNAT;
    case TokenKind::TWord: return T::TWORD;
    case TokenKind::TFloat: return T::TFLOAT;
    case TokenKind::TString: return T::TSTRING;
    case TokenKind::As: return T::AS;
    case TokenKind::Box: return T::BOX;
    case TokenKind::Case: return T::CASE;
    case TokenKind::CCall: return T::CCALL;
    case TokenKind::Constant: return T::CONSTANT;
    case TokenKind::CPlusPlus: return T::CPLUSPLUS;
    case TokenKind::Div: return T::DIV;
    case TokenKind::DotNet: return T::DOTNET;
    case TokenKind::Else: return T::ELSE;
    case TokenKind::Exception: return T::EXCEPTION;
    case TokenKind::Except: return T::EXCEPT;
    case TokenKind::Export: return T::EXPORT;
    case TokenKind::Expression: return T::EXPRESSION;
    case TokenKind::Fair: return T::FAIR;
    case TokenKind::Fifo: return T::FIFO;
    case TokenKind::For: return T::FOR;
    case TokenKind::Foreign: return T::FOREIGN;
    case TokenKind::From: return T::FROM;
    case TokenKind::Handle: return T::HANDLE;
    case TokenKind::Handles: return T::HANDLES;
    case TokenKind::If: return T::IF;
    case TokenKind::Import: return T::IMPORT;
    case TokenKind::Initial: return T::INITIAL;
    case TokenKind::In: return T::IN;
    case TokenKind::Interrupt: return T::INTERRUPT;
    case TokenKind::JVM: return T::JVM;
    case TokenKind::Let: return T::LET;
    case TokenKind::Macro: return T::MACRO;
    case TokenKind::Match: return T::MATCH;
    case TokenKind::MMap: return T::MMAP;
    case TokenKind::Mod: return T::MOD;
    case TokenKind::Module: return T::MODULE;
    case TokenKind::Of: return T::OF;
    case TokenKind::Operation: return T::OPERATION;
    case TokenKind::Out: return T::OUT;
    case TokenKind::Port: return T::PORT;
    case TokenKind::Profile: return T::PROFILE;
    case TokenKind::Program: return T::PROGRAM;
    case TokenKind::Raise: return T::RAISE;
    case TokenKind::Replicate: return T::REPLICATE;
    case TokenKind::Safe: return T::SAFE;
    case TokenKind::StdCall: return T::STDCALL;
    case TokenKind::Stream: return T::STREAM;
    case TokenKind::Template: return T::TEMPLATE;
    case TokenKind::Then: return T::THEN;
    case TokenKind::Timeout: return T::TIMEOUT;
    case TokenKind::To: return T::TO;
    case TokenKind::Trace: return T::TRACE;
    case TokenKind::Type: return T::TYPE;
    case TokenKind::Union: return T::UNION;
    case TokenKind::Unsafe: return T::UNSAFE;
    case TokenKind::Vector: return T::VECTOR;
    case TokenKind::Verify: return T::VERIFY;
    case TokenKind::Where: return T::WHERE;
    case TokenKind::Wire: return T::WIRE;
    case TokenKind::Within: return T::WITHIN;
    case TokenKind::Boxes: return T::BOXES;
    case TokenKind::End: return T::END;
    default: parseError(t);  // Time, Bandwidth, View, the kinds never scanned, Err
  }
}

}  // namespace

Grammar::symbol_type yylex(ParseContext& ctx) {
  ctx.lookahead = ctx.next();
  if (!ctx.lookahead) return Grammar::make_YYEOF();
  return Grammar::symbol_type(terminal(*ctx.lookahead), *ctx.lookahead);
}

void Grammar::error(const std::string&) { parseError(ctx.lookahead); }

Parsed parseRecorded(const TokenSource& next) {
  ParseContext ctx{next, std::nullopt, {}, std::nullopt};
  Grammar(ctx).parse();
  return Parsed{std::move(*ctx.module), std::move(ctx.diagnostics)};
}

void reportDiagnostics(std::vector<Diagnostic> diagnostics) {
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.pos.offset < b.pos.offset; });
  for (const Diagnostic& d : diagnostics) {
    if (d.isError) orvo::fatal(d.text);
    std::cerr << d.text << std::flush;
  }
}

AbsSyn::AModule parseModule(const TokenSource& next) {
  Parsed parsed = parseRecorded(next);
  reportDiagnostics(std::move(parsed.diagnostics));
  return std::move(parsed.module);
}

AbsSyn::AModule parseTokens(const std::vector<Token>& tokens) {
  size_t at = 0;
  return parseModule([&]() -> std::optional<Token> {
    if (at == tokens.size()) return std::nullopt;
    return tokens[at++];
  });
}

}  // namespace Parser
