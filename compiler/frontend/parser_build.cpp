/*
 * Builds the syntax tree nodes that the grammar's rule actions need from tokens and finished
 * subtrees. Accessors take a token's value out after checking its kind, and the builders annotate
 * most expression nodes with the line and column of a token. Infix expressions take the most work:
 * operands arrive from last to first and are regrouped by precedence on the way. The parse context
 * carries the diagnostics and the nodes that could not be regrouped from one call to the next.
 */
#include "frontend/parser_build.h"

#include "syntax/annotations.h"
#include "syntax/fatal.h"

namespace Parser {

using namespace AbsSyn;
using Tokens::Token;
using Tokens::TokenKind;

void ParseContext::warn(const Token& at, std::string text) {
  diagnostics.push_back(Diagnostic{at.pos, false, std::move(text)});
}

// Recording does not stop the parse, so a builder that calls this must still return a usable node.
void ParseContext::error(const Token& at, std::string text) {
  diagnostics.push_back(Diagnostic{at.pos, true, std::move(text)});
}

namespace {

template <class V>
const V& value(const Token& t, TokenKind kind, const char* accessor) {
  // The kind is checked as well as the type because kinds share value types: CInt and CWord both
  // hold an int64_t. The result refers into the token and is valid only as long as the token is.
  const V* v = std::get_if<V>(&t.value);
  if (t.kind != kind || !v) orvo::fatal(std::string("Non-exhaustive patterns in function ") + accessor);
  return *v;
}

}  // namespace

const std::string& tokid(const Token& t) { return value<std::string>(t, TokenKind::Ide, "tokid"); }
const std::string& tokop(const Token& t) { return value<std::string>(t, TokenKind::Op, "tokop"); }
int64_t tokint(const Token& t) { return value<int64_t>(t, TokenKind::CInt, "tokint"); }
const std::string& tokstring(const Token& t) { return value<std::string>(t, TokenKind::CString, "tokstring"); }
Amount toktime(const Token& t) { return value<Tokens::TokAmount>(t, TokenKind::CTime, "toktime"); }
Amount tokspace(const Token& t) { return value<Tokens::TokAmount>(t, TokenKind::CSpace, "tokspace"); }
float tokfloat(const Token& t) { return value<float>(t, TokenKind::CFloat, "tokfloat"); }
int64_t tokword(const Token& t) { return value<int64_t>(t, TokenKind::CWord, "tokword"); }
char32_t tokchar(const Token& t) { return value<char32_t>(t, TokenKind::CChar, "tokchar"); }

Annots tokann(const Token& t) { return Annots().with(ALex{t.pos.line, t.pos.column}); }

ExpP mkListE(const Exps& elements, const Annots& a) {
  ExpP list = mkExp(ApE{"[]", {}}, a);
  // Works from the back, since each cell needs its tail: [a, b] becomes ":"(a, ":"(b, "[]")).
  // Every cell gets the same annotations, and no elements give just "[]".
  for (auto e = elements.rbegin(); e != elements.rend(); ++e) list = mkExp(ApE{":", {*e, list}}, a);
  return list;
}

ExpP idE(const Token& t) { return mkExp(IdE{tokid(t)}, tokann(t)); }

ExpP application(const Token& name, Exps args) { return mkExp(ApE{tokid(name), std::move(args)}, tokann(name)); }

ExpP literalE(const Token& t) {
  switch (t.kind) {
    case TokenKind::CInt:
      return mkExp(IntE{tokint(t)}, tokann(t));
    case TokenKind::CFloat:
      return mkExp(FloatE{tokfloat(t)}, tokann(t));
    case TokenKind::CTrue:
      return mkExp(BoolE{true}, tokann(t));
    case TokenKind::CFalse:
      return mkExp(BoolE{false}, tokann(t));
    case TokenKind::CChar:
      return mkExp(CharE{tokchar(t)}, tokann(t));
    case TokenKind::CString:
      return mkExp(StringE{tokstring(t)}, tokann(t));
    case TokenKind::CWord:
      return mkExp(WordE{tokword(t)}, tokann(t));
    case TokenKind::CTime:
      return mkExp(TimeE{toktime(t)}, tokann(t));
    case TokenKind::CSpace:
      // SpaceE takes two amounts; a single literal fills the second with zero bytes.
      return mkExp(SpaceE{tokspace(t), Amount{0, "B"}}, tokann(t));
    default:
      orvo::fatal("Non-exhaustive patterns in function literalE");
  }
}

namespace {

// The name an infix operator token stands for.
std::string operatorName(const Token& op) {
  // The scanner delivers "div" and "mod" as Op tokens, so their names, with a suffix as in
  // "div.i", come from the token text.
  switch (op.kind) {
    case TokenKind::Op:
      return tokop(op);
    case TokenKind::Mod:
      return "mod";
    case TokenKind::Div:
      return "div";
    default:
      return std::get<std::string>(op.value);  // "*", "**", "@", "."
  }
}

}  // namespace

// For a + b + c the first call has b on the left and c on the right and starts a chain; the second
// puts a in front of that chain. The slot returned is a chain while regrouping works and a plain
// tree once it has failed.
ExpSlot infix(ParseContext& ctx, const Token& op, ExpP left, ExpSlot right) {
  const std::string name = operatorName(op);
  const Annots annots = tokann(op);
  // An operand that failed to regroup makes this node a plain one too. The failure thus spreads to
  // the rest of the chain without a second error being recorded.
  bool operandUngrouped = ctx.ungrouped.count(left.get()) > 0;
  if (!right.chain()) {
    ExpP tree = *std::move(right);
    operandUngrouped = operandUngrouped || ctx.ungrouped.count(tree.get()) > 0;
    right = operandUngrouped ? ExpSlot(std::move(tree)) : ExpSlot(OpPrec::InfixChain(std::move(tree)));
  }
  if (!operandUngrouped) {
    try {
      // left is copied, not moved, because the plain node below needs it if prepend throws.
      right.chain()->prepend(name, annots, left);
      return right;
    } catch (const orvo::Fatal& e) {
      // Reported once the file has been accepted, like every action's error,
      // at the chain's first operator.
      ctx.error(op, getALex(annots) + ": " + e.what());
    }
  }
  // A failed prepend leaves the chain as it was, so its tree can still serve as the right operand.
  ExpP node = mkExp(ApE{name, {std::move(left), *std::move(right)}}, annots);
  // The map holds the node beside its address. That keeps the node alive, so a later node cannot
  // get the same address and pass for an ungrouped one.
  ctx.ungrouped.emplace(node.get(), node);
  return node;
}

ExpP signalled(ExpP e, const Token& at, int64_t number, const std::string& text) {
  return setARax5Signal(mkExp(BrackE{std::move(e)}, tokann(at)), number, text);
}

ExpP bracketedPatterns(Exps patterns, const Token& open) {
  // A single pattern stands for itself, without a node for the brackets; any other number, zero
  // included, gives a tuple.
  if (patterns.size() == 1) return patterns.front();
  return mkExp(TupleE{std::move(patterns)}, tokann(open));
}

TypeP namedType(const std::string& name) {
  // One small letter is a type variable: "a" gives VarT, while "ab" and "A" give ConT without
  // arguments.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return mkType(VarT{name});
  return mkType(ConT{name, {}});
}

TypeP rangedVector(ParseContext& ctx, const Token& vector, std::pair<int64_t, int64_t> range, TypeP element) {
  // A range 1..8 gives size 8 with a warning. Any other start records an error, yet a type is
  // still built from the upper bound so that the parse can go on.
  if (range.first == 1)
    ctx.warn(vector, "-- WARNING: Parser: vector range is deprecated\n\n");
  else
    ctx.error(vector, "Vectors must start at 1 - give a size rather than a range");
  return mkType(VectorT{range.second, std::move(element)});
}

TypeP sizedVector(Exps sizes, TypeP element) {
  TypeP t = std::move(element);
  // The last size wraps the element first, so sizes m, n give a vector of m vectors of n elements.
  // Without sizes the element type comes back unchanged.
  for (auto s = sizes.rbegin(); s != sizes.rend(); ++s) t = mkType(MacroVectorT{*s, t});
  return t;
}

DeclP wireMacro(ParseContext& ctx, const Token& wire, const IndexedName& name, const MLinks& params, DeclP body) {
  Names names;
  for (const MLink& p : params) {
    // Plain names are collected in order. A dotted parameter is left out of the list and recorded
    // as an error at the wire token, one for each such parameter.
    if (const auto* plain = std::get_if<MStreamL>(&p)) {
      names.push_back(plain->name.first);
    } else {
      const auto& dotted = std::get<MConnectL>(p);
      ctx.error(wire, "wiring macro " + name.first + ": parameter " + dotted.box.first + "." + dotted.port.first +
                          " is not a plain name");
    }
  }
  return mkDecl(RawWireMacD{name.first, std::move(names), std::move(body)});
}

}  // namespace Parser
