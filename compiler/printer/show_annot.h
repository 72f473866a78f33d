// The source display of syntax trees, as messages, traces and dumps show them.
// Every displayable node has a plain display `show`; expressions,
// declarations, box bodies and programs also have the annotated display
// `ashow` (for expressions the two are the same text). Lists and pairs of
// displayable nodes are displayable too.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "syntax/absyn.h"
#include "syntax/show_value.h"

namespace ShowAnnot {

std::string ashow(const AbsSyn::ExpP& e);
std::string show(const AbsSyn::ExpP& e);
// ashow(e) appended to out.
void putExp(std::string& out, const AbsSyn::ExpP& e);
// Declarations: ashow refuses the forms that only exist before macro
// expansion; show refuses most of them with "PANIC: show: unknow Decl N".
std::string ashow(const AbsSyn::DeclP& d);
std::string show(const AbsSyn::DeclP& d);
std::string ashow(const AbsSyn::Body& b);
std::string show(const AbsSyn::Body& b);
std::string ashow(const AbsSyn::AModule& m);
std::string show(const AbsSyn::AModule& m);

// Plain displays only.
std::string show(const AbsSyn::TypeP& t);  // source-level type
std::string show(const AbsSyn::Link& l);
std::string show(const AbsSyn::MLink& l);
std::string show(const AbsSyn::LinkProp& p);
std::string show(const AbsSyn::Constr& c);
std::string show(AbsSyn::CallConv c);
std::string show(AbsSyn::CallSafety s);

// Lists: ashow joins the elements' ashow with one blank, show is "[a,b]".
// Pairs: ashow is "a -> b", show is "(a,b)".
template <class T>
std::string ashow(const std::vector<T>& xs);
template <class T>
std::string show(const std::vector<T>& xs);
template <class A, class B>
std::string ashow(const std::pair<A, B>& p);
template <class A, class B>
std::string show(const std::pair<A, B>& p);

// The displays of the elements joined by the separator.
template <class T, class F>
std::string showWithSep(F display, const std::string& sep, const std::vector<T>& xs) {
  std::string out;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (i) out += sep;
    out += display(xs[i]);
  }
  return out;
}

// "name = value" for each pair, joined by ",".
template <class V, class F>
std::string showEquation(F display, const std::vector<std::pair<std::string, V>>& eqs) {
  return showWithSep([&](const std::pair<std::string, V>& eq) { return eq.first + " = " + display(eq.second); }, ",",
                     eqs);
}

// "<<Nothing>>" or "<<Just t>>" with the inferred type of the node.
std::string typeSuffix(const AbsSyn::Annots& annots);
std::string typeSuffix(const AbsSyn::ExpP& e);

// A time or space amount: the number in decimal, then its unit ("5ms").
std::string showAmount(const AbsSyn::Amount& a);

// List literals: a chain of ":" applications ending in "[]", and its elements.
bool isListExp(const AbsSyn::ExpP& e);
AbsSyn::Exps mklist(const AbsSyn::ExpP& e);

// Match rules, each "pattern -> result" on its own line, "|" lines between.
std::string showMatches(const AbsSyn::Matches& rules);

// The text after a link end: " initially e", " trace", ...
std::string initiallyshow(const AbsSyn::LinkProps& props);

// The name of an identifier expression; anything else is an internal error.
std::string idOfIdE(const AbsSyn::ExpP& e);

template <class T>
std::string ashow(const std::vector<T>& xs) {
  return showWithSep([](const T& x) { return ashow(x); }, " ", xs);
}

template <class T>
std::string show(const std::vector<T>& xs) {
  std::vector<std::string> items;
  items.reserve(xs.size());
  for (const T& x : xs) items.push_back(show(x));
  return orvo::showList(items);
}

template <class A, class B>
std::string ashow(const std::pair<A, B>& p) {
  return ashow(p.first) + " -> " + ashow(p.second);
}

template <class A, class B>
std::string show(const std::pair<A, B>& p) {
  return orvo::showPair(show(p.first), show(p.second));
}

}  // namespace ShowAnnot
