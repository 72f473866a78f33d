// The display of source-level types.
#include "printer/show_annot.h"

namespace ShowAnnot {

using namespace AbsSyn;

namespace {

std::string joined(const std::vector<TypeP>& ts, const std::string& sep) {
  return showWithSep([](const TypeP& t) { return show(t); }, sep, ts);
}

// Directly nested vectors show all their sizes at once: vector (3,4) of int 16.
std::string vectorText(const VectorT& v) {
  std::vector<std::string> sizes{std::to_string(v.size)};
  TypeP element = v.element;
  while (const auto* inner = as<VectorT>(element)) {
    sizes.push_back(std::to_string(inner->size));
    element = inner->element;
  }
  std::string size =
      sizes.size() == 1 ? sizes[0] : "(" + showWithSep([](const std::string& s) { return s; }, ",", sizes) + ")";
  return "vector " + size + " of " + show(element);
}

}  // namespace

std::string show(const TypeP& t) {
  return std::visit(
      orvo::overloaded{
          [](const BoolT&) -> std::string { return "bool"; },
          [](const CharT&) -> std::string { return "char"; },
          [](const WordT& x) { return "word " + std::to_string(x.size); },
          [](const NatT& x) { return "nat " + std::to_string(x.size); },
          [](const IntT& x) { return "int " + std::to_string(x.size); },
          [](const FloatT& x) { return "float " + std::to_string(x.size); },
          [](const FunT& x) { return "(" + show(x.domain) + "->" + show(x.range) + ")"; },
          [](const VarT& x) { return x.name; },
          [](const ConT& x) { return x.name + " " + joined(x.args, " "); },
          [](const ListT& x) { return "[" + show(x.element) + "]"; },
          [](const TupleT& x) { return "(" + joined(x.components, ",") + ")"; },
          [](const VectorT& x) { return vectorText(x); },
          [](const StringT& x) -> std::string { return x.size ? "string " + std::to_string(*x.size) : "string"; },
          [](const MacroVectorT& x) { return "MACROvector " + ashow(x.size) + " of " + show(x.element); },
      },
      t->v);
}

}  // namespace ShowAnnot
