// Lexical tokens: 102 kinds in their fixed order, each with its source
// position; ten kinds carry a value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace Tokens {

struct TokenPosition {
  int64_t offset = 0, line = 1, column = 1;
  bool operator==(const TokenPosition&) const = default;
};

// The tag of a kind is its position here.
enum class TokenKind {
  As,
  Bandwidth,
  Box,
  Case,
  Constant,
  Div,
  Else,
  Exception,
  Expression,
  Export,
  Except,
  Fair,
  Fifo,
  For,
  Foreign,
  From,
  Handle,
  Handles,
  If,
  Import,
  In,
  Initial,
  Interrupt,
  Let,
  Macro,
  Match,
  MMap,
  Mod,
  Module,
  Of,
  Operation,
  Out,
  Port,
  Profile,
  Program,
  Raise,
  Replicate,
  Stream,
  Template,
  Then,
  Time,
  Timeout,
  To,
  Trace,
  Type,
  Union,
  Vector,
  Verify,
  View,
  Where,
  Wire,
  Within,
  Boxes,
  End,
  CCall,
  StdCall,
  CPlusPlus,
  JVM,
  DotNet,
  Safe,
  Unsafe,
  CFalse,
  CTrue,
  TBool,
  TChar,
  TFloat,
  TInt,
  TNat,
  TString,
  TWord,
  Sym,
  TExact,
  TUnicode,
  TFixed,
  Arrow,
  At,
  Comma,
  Dot,
  DotDot,
  Eq,
  Expon,
  LAngle,
  LBrack,
  LParen,
  NullTuple,
  Or,
  RAngle,
  RBrack,
  RParen,
  Semi,
  TypeDef,
  Typedef,
  CChar,
  CFloat,
  CInt,
  CString,
  CTime,
  CSpace,
  CWord,
  Ide,
  Op,
  Err
};
inline constexpr int tokenKindCount = 102;

// Name of a kind exactly as the token display shows it.
const char* kindName(TokenKind k);

// An amount with its unit text (CTime, CSpace).
using TokAmount = std::pair<int64_t, std::string>;
// The value: none; a text (Sym, CString, Ide, Op); a character (CChar); a
// float (CFloat); an integer (CInt, CWord); an amount (CTime, CSpace).
using TokValue = std::variant<std::monostate, std::string, char32_t, float, int64_t, TokAmount>;

struct Token {
  TokenKind kind;
  TokenPosition pos;
  TokValue value;
  bool operator==(const Token&) const = default;
};

// The display of a token, without its position (Ide "x", CInt (-5)).
std::string showToken(const Token& t);

}  // namespace Tokens
