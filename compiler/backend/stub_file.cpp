/*
 * Writes the C stubs through which the runtime calls foreign functions. stubFileText expands each
 * declaration with foreignImportBoxes, so operations and plain foreign imports take the same path,
 * then reads the entity text with parseEntity and describes each argument and the result with
 * marshalSpec. marshalSpec passes simple types by macro name alone; the others go raw, with a
 * descriptor from typeName and a size from rawTypeSize. The stubs and the table grow side by side
 * and are joined at the end.
 */
#include "backend/stub_file.h"

#include <vector>

#include "backend/operation_boxes.h"
#include "printer/show_annot.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"

namespace orvo {

using namespace AbsSyn;

namespace {

// Covers the ASCII blanks from tab to carriage return and the wider Unicode spaces, so it must be
// given whole code points, not UTF-8 bytes.
bool isWhite(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}
bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isCIdentChar(char32_t c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

bool isCIdentifier(const std::string& s) {
  // The cast keeps a byte above 127 from turning negative where char is signed; such bytes are no
  // ASCII letters, so names with non-ASCII characters are refused.
  if (s.empty() || !(isAsciiLetter(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!isCIdentChar(static_cast<unsigned char>(c))) return false;
  return true;
}

size_t skipWhite(const std::vector<char32_t>& cs, size_t i) {
  while (i < cs.size() && isWhite(cs[i])) ++i;
  return i;
}

std::string encode(const std::vector<char32_t>& cs, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) s += encodeUtf8(cs[i]);
  return s;
}

std::string sizedName(char prefix, int64_t n) {
  switch (n) {
    case 8: return std::string(1, prefix) + "1";
    case 16: return std::string(1, prefix) + "2";
    case 32: return std::string(1, prefix) + "4";
    // Also reached for widths other than 64. marshalSpec calls rawTypeSize first, which refuses
    // those widths, so they get no descriptor there.
    default: return std::string(1, prefix) + "8";
  }
}

// The -1 for an unsupported width is what makes an enclosing tuple or vector count as varying in
// size.
int64_t intBytes(int64_t n) { return n == 8 || n == 16 || n == 32 || n == 64 ? n / 8 : -1; }

}  // namespace

ImportEntity parseEntity(const std::string& entity) {
  // These two words must be the whole text: with a blank in front, "dynamic" is read below as an
  // ordinary C name.
  if (entity == "dynamic") return {ImportKind::DynamicImp, "", false, ""};
  if (entity == "wrapper") return {ImportKind::WrapperImp, "", false, ""};
  const std::vector<char32_t> cs = decodeUtf8(entity);
  ImportEntity e;
  size_t i = skipWhite(cs, 0), run = i;
  while (run < cs.size() && isCIdentChar(cs[run])) ++run;
  // The characters before ".h" must all be letters, digits or underscores. "math.h sin" gives the
  // header "math.h" and the name "sin", while "math.hpp" fails the test on the character after
  // ".h" and is read as a C name.
  if (run + 1 < cs.size() && cs[run] == '.' && cs[run + 1] == 'h' && (run + 2 == cs.size() || isWhite(cs[run + 2]))) {
    e.header = encode(cs, i, run + 2);
    i = run + 2;
  }
  i = skipWhite(cs, i);
  if (i < cs.size() && cs[i] == '&') {
    e.address = true;
    i = skipWhite(cs, i + 1);
  }
  // Text after the white space that ends the name is ignored. With nothing left, as in "math.h",
  // the name is empty and stubFileText uses the import's own name.
  size_t end = i;
  while (end < cs.size() && !isWhite(cs[end])) ++end;
  e.cName = encode(cs, i, end);
  return e;
}

std::string cTypeMacro(const TypeP& t) {
  return std::visit(overloaded{
                        [](const BoolT&) { return "BOOL"; },
                        [](const CharT&) { return "CHAR"; },
                        [](const IntT&) { return "INT"; },
                        [](const WordT&) { return "INT"; },
                        [](const NatT&) { return "INT"; },
                        [](const FloatT&) { return "FLOAT"; },
                        [](const StringT&) { return "STRING"; },
                        [](const auto&) { return "RAW"; },
                    },
                    t->v);
}

// Sizes are added without padding, so a tuple of an 8-bit integer and a 64-bit float takes 9
// bytes. One part of varying size makes the whole type vary.
int64_t rawTypeSize(const TypeP& t) {
  return std::visit(overloaded{
                        [](const BoolT&) -> int64_t { return 1; },
                        [](const CharT&) -> int64_t { return 1; },
                        [](const IntT& x) { return intBytes(x.size); },
                        [](const WordT& x) { return intBytes(x.size); },
                        [](const NatT& x) { return intBytes(x.size); },
                        [](const FloatT& x) -> int64_t { return x.size == 32 ? 4 : x.size == 64 ? 8 : -1; },
                        [](const StringT& x) -> int64_t { return x.size ? *x.size : -1; },
                        [](const TupleT& x) -> int64_t {
                          int64_t sum = 0;
                          for (const TypeP& c : x.components) {
                            int64_t n = rawTypeSize(c);
                            // Must return before the addition, or a -1 would be hidden in the sum.
                            if (n < 0) return -1;
                            sum += n;
                          }
                          return sum;
                        },
                        [](const VectorT& x) -> int64_t {
                          int64_t n = rawTypeSize(x.element);
                          return n < 0 ? -1 : x.size * n;
                        },
                        [](const auto&) -> int64_t { return -1; },
                    },
                    t->v);
}

// Writes the type in prefix order, each tuple and vector with its count before its parts: a vector
// of 2 tuples of a 16-bit integer and a 10-byte string gives "v2t2i2s10". A type with no
// descriptor gives an empty text.
std::string typeName(const TypeP& t) {
  return std::visit(overloaded{
                        [](const BoolT&) { return std::string("b"); },
                        [](const CharT&) { return std::string("c"); },
                        [](const IntT& x) { return sizedName('i', x.size); },
                        [](const WordT& x) { return sizedName('i', x.size); },
                        [](const NatT& x) { return sizedName('i', x.size); },
                        [](const FloatT& x) { return std::string(x.size == 32 ? "f4" : "f8"); },
                        [](const StringT& x) { return "s" + std::to_string(x.size.value_or(0)); },
                        [](const TupleT& x) {
                          std::string s = "t" + std::to_string(x.components.size());
                          for (const TypeP& c : x.components) s += typeName(c);
                          return s;
                        },
                        [](const VectorT& x) { return "v" + std::to_string(x.size) + typeName(x.element); },
                        [](const auto&) { return std::string(); },
                    },
                    t->v);
}

std::string marshalSpec(const TypeP& t) {
  std::string macro = cTypeMacro(t);
  // Simple types return before the size check, so a string of unknown length may be passed at the
  // top level but not inside a tuple.
  if (macro != "RAW") return macro + ", \"-\"";
  int64_t size = rawTypeSize(t);
  if (size < 0) fatal("can't pass variable size type:" + ShowAnnot::show(t));
  return "RAW, \"" + typeName(t) + "\"/*" + std::to_string(size) + "*/";
}

std::string stubFileText(const AModule& program) {
  std::string text = "#include \"am.h\" /* @NOTE: for eoami use \"ccall.h\" */\n";
  std::string table;
  for (const DeclP& d : program.decls)
    for (const DeclP& x : foreignImportBoxes(d)) {
      const auto* imp = as<ForeignImpD>(x);
      // Skips the boxes made from operations, ordinary declarations and imports of other calling
      // conventions.
      if (!imp || imp->conv != CallConv::CCallConv) continue;
      const ImportEntity e = parseEntity(imp->entity);
      const std::string fn = e.cName.empty() ? imp->name : e.cName;
      // The import's name is checked even when the C name differs, because it becomes part of the
      // stub's name ccall_<name>.
      if (!isCIdentifier(imp->name) || !isCIdentifier(fn))
        fatal("foreign import " + imp->name + ": " + showString(fn) + " is not a C identifier");
      if (!e.header.empty()) text += "#include \"" + e.header + "\"\n";
      auto [args, result] = splitFunType(imp->type);
      // The macro is chosen by the number of arguments. An import sin of "math.h sin" from a float
      // to a float gives CCALL1(ccall_sin, sin, TOCFLOAT, "-", FROMCFLOAT, "-").
      text += "CCALL" + std::to_string(args.size()) + "(ccall_" + imp->name + ", " + fn;
      for (const TypeP& a : args) text += ", TOC" + marshalSpec(a);
      text += ", FROMC" + marshalSpec(result) + ")\n";
      // Only the first entry goes without a leading comma.
      table += (table.empty() ? "{\"" : ", {\"") + imp->name + "\", &ccall_" + imp->name + "}";
    }
  return text + "CCALL ccalls[] = {" + table + "};\n" + "unsigned nccalls = sizeof(ccalls)/sizeof(CCALL);\n";
}

}  // namespace orvo
