/*
 * Decides where a value must be wrapped to a declared integer size and builds the instructions or
 * literals that do it. wrapFor turns a narrow type into a Wrap, and narrowingCode uses it for
 * conversions between two types. boundCode and passedCode look up the declared type in a signature
 * through integerPart, take the value's own type from its annotations and hand both to
 * narrowingCode. patternAt uses the same lookup but changes the literal itself instead of adding
 * code.
 */
#include "codegen/sized_results.h"

#include <unordered_set>

#include "syntax/annotations.h"
#include "syntax/int_width.h"
#include "typing/sized_types.h"

namespace orvo {

using namespace TypeDefs;

// A signed 16-bit type gives Wrap at Tint 16, while an 8-bit nat gives Wrap at Tword 8.
std::optional<AMInstr> wrapFor(const TypeP& t) {
  const std::optional<IntWidth> w = narrowWidth(t);
  if (!w) return std::nullopt;
  // Type strings do not tell a nat from an int: a nat wraps as the word of
  // its size, whose values it has.
  return AMInstr::Wrap(Typed(mkTcon(w->isSigned ? TagKind::Tint : TagKind::Tword, {mkTcon(mkTsize(w->bits))})));
}

// Names are matched by exact spelling, and an unlisted primitive gives false.
bool resultAtOperandType(const std::string& prim) {
  static const std::unordered_set<std::string> prims = {"+",    "-",    "*",    "**",   "div",  "mod",
                                                        "%",    "min",  "max",  "^&",   "^|",   "^",
                                                        "~",    "lshl", "lshr", "ashl", "ashr", "rotl",
                                                        "rotr", "bitset", "bitclr", "bitxor"};
  return prims.count(prim) != 0;
}

// At an 8-bit word type 300 becomes 300 - 256 = 44. Without a type, or at one that is not narrow,
// the value is unchanged.
int64_t literalAt(int64_t value, const std::optional<TypeP>& t) {
  const std::optional<IntWidth> w = t ? narrowWidth(*t) : std::nullopt;
  return w ? wrapTo(value, *w) : value;
}

// The conversion comes first so that Wrap works on the new cell and not on the source value. From
// int 16 to int 8 both instructions are made; from int 8 to int 16 there are none.
AMInstrs narrowingCode(const TypeP& target, const TypeP& source) {
  std::optional<AMInstr> wrap = wrapFor(target);
  if (!wrap || holdsAll(target, source)) return {};
  return {AMInstr::CallPrim("toInt", Typed(source)), *wrap};
}

// emplace keeps the first signature when a name has several.
Signatures signaturesOf(const AbsSyn::Decls& decls) {
  Signatures sigs;
  for (const AbsSyn::DeclP& d : decls)
    if (const auto* s = AbsSyn::as<AbsSyn::FunTypeD>(d)) sigs.emplace(s->name, s->type);
  return sigs;
}

namespace {

// The integer type of name's signature after skip parameters: of its
// result, or with parameter, of the next parameter. Otherwise none.
std::optional<TypeP> integerPart(const Signatures& sigs, const std::string& name, size_t skip, bool parameter) {
  const auto found = sigs.find(name);
  if (found == sigs.end()) return std::nullopt;
  AbsSyn::TypeP t = found->second;
  // Each round before the last steps over one parameter. For int 8 -> word 16 -> int 32, skip 1
  // with parameter set gives word 16, and skip 2 without it gives int 32. A type with too few
  // arrows gives none.
  for (size_t k = 0; k <= skip; ++k) {
    if (k == skip && !parameter) break;
    const auto* f = std::get_if<AbsSyn::FunT>(&t->v);
    if (!f) return std::nullopt;
    t = k == skip ? f->domain : f->range;
  }
  if (const auto* i = std::get_if<AbsSyn::IntT>(&t->v)) return Typing::sizedIntType(i->size);
  if (const auto* n = std::get_if<AbsSyn::NatT>(&t->v)) return Typing::sizedNatType(n->size);
  if (const auto* w = std::get_if<AbsSyn::WordT>(&t->v)) return Typing::sizedWordType(w->size);
  return std::nullopt;
}

// No code is made when either the declared integer type or the value's annotated type is absent.
AMInstrs intoPart(const std::optional<TypeP>& part, const AbsSyn::ExpP& value) {
  const std::optional<TypeP> source = getAType(value);
  return part && source ? narrowingCode(*part, *source) : AMInstrs{};
}

}  // namespace

// Skipping all arity parameters leaves the result type; a plain value has arity 0, so its whole
// signature is used.
AMInstrs boundCode(const Signatures& sigs, const std::string& name, size_t arity, const AbsSyn::ExpP& body) {
  return intoPart(integerPart(sigs, name, arity, false), body);
}

AMInstrs passedCode(const Signatures& sigs, const std::string& name, size_t k, const AbsSyn::ExpP& arg) {
  return intoPart(integerPart(sigs, name, k, true), arg);
}

// Where the parameter is an 8-bit word, the pattern 300 becomes 44 and keeps its annotations. A
// pattern that is no integer literal, or whose parameter has no sized integer type, comes back as
// it is.
AbsSyn::ExpP patternAt(const Signatures& sigs, const std::string& name, size_t k, const AbsSyn::ExpP& p) {
  const auto* literal = AbsSyn::as<AbsSyn::IntE>(p);
  const std::optional<TypeP> t = literal ? integerPart(sigs, name, k, true) : std::nullopt;
  const Tcon* c = t ? asTcon(*t) : nullptr;
  const Tcon* size = c && c->args.size() == 1 ? asTcon(c->args[0]) : nullptr;
  if (!size) return p;
  const int64_t wrapped = wrapLiteral(literal->value, getALex(p), c->tag.kind, size->tag.size);
  return wrapped == literal->value ? p : AbsSyn::mkExp(AbsSyn::IntE{wrapped}, p->annots);
}

}  // namespace orvo
