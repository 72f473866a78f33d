// The display of source-level types.
#include "printer/show_annot.h"
#include "printer/show_put.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

void putTypes(std::string& out, const std::vector<TypeP>& ts, std::string_view sep) {
  putJoined(out, ts, sep, putType);
}

// Directly nested vectors show all their sizes at once: vector (3,4) of int 16.
void putVector(std::string& out, const VectorT& v) {
  putText(out, "vector ");
  // Looks one level ahead, because the opening parenthesis must be written before the first size.
  // A vector whose element is no vector goes without: vector 3 of int 16.
  const bool nested = as<VectorT>(v.element);
  if (nested) out += '(';
  putNumber(out, v.size);
  const TypeP* element = &v.element;
  // Steps inward by pointer, adding one size per level, and stops at the first element that is not
  // a vector. For sizes 3 and 4 over int 16, element ends at int 16, which is then shown once
  // after " of ".
  while (const auto* inner = as<VectorT>(*element)) {
    out += ',';
    putNumber(out, inner->size);
    element = &inner->element;
  }
  if (nested) out += ')';
  putText(out, " of ");
  putType(out, *element);
}

// keyword, a blank and the size.
void putSized(std::string& out, std::string_view keyword, int64_t size) {
  putText(out, keyword);
  out += ' ';
  putNumber(out, size);
}

}  // namespace

void putType(std::string& out, const TypeP& t) {
  std::visit(orvo::overloaded{
                 [&](const BoolT&) { putText(out, "bool"); },
                 [&](const CharT&) { putText(out, "char"); },
                 [&](const WordT& x) { putSized(out, "word", x.size); },
                 [&](const NatT& x) { putSized(out, "nat", x.size); },
                 [&](const IntT& x) { putSized(out, "int", x.size); },
                 [&](const FloatT& x) { putSized(out, "float", x.size); },
                 [&](const FunT& x) {
                   // Function types always get parentheses, so nesting stays unambiguous: a to b
                   // to c reads (a->(b->c)).
                   out += '(';
                   putType(out, x.domain);
                   putText(out, "->");
                   putType(out, x.range);
                   out += ')';
                 },
                 [&](const VarT& x) { out += x.name; },
                 [&](const ConT& x) {
                   out += x.name;
                   // The blank is written before the arguments are looked at, so a constructor
                   // without arguments shows as its name and a trailing blank.
                   out += ' ';
                   putTypes(out, x.args, " ");
                 },
                 [&](const ListT& x) {
                   out += '[';
                   putType(out, x.element);
                   out += ']';
                 },
                 [&](const TupleT& x) {
                   out += '(';
                   putTypes(out, x.components, ",");
                   out += ')';
                 },
                 [&](const VectorT& x) { putVector(out, x); },
                 [&](const StringT& x) {
                   // Tests whether a size is present, not whether it is nonzero: a length of 3
                   // gives "string 3", and no length gives the bare keyword.
                   if (x.size)
                     putSized(out, "string", *x.size);
                   else
                     putText(out, "string");
                 },
                 [&](const MacroVectorT& x) {
                   putText(out, "MACROvector ");
                   // The size here is an expression and not a number, so it is shown by putExp and
                   // brings its own type suffix into the type's text.
                   putExp(out, x.size);
                   putText(out, " of ");
                   putType(out, x.element);
                 },
             },
             t->v);
}

std::string show(const TypeP& t) {
  std::string out;
  putType(out, t);
  return out;
}

}  // namespace ShowAnnot
