// The displays of show_annot.h appended to one output text: a whole program
// is shown into a single string, its parts never built as strings of their
// own. The functions of show_annot.h are wrappers around these.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <vector>

#include "syntax/absyn.h"

namespace ShowAnnot {

// ashow (annotated) or show of the node appended to out.
void putDecl(std::string& out, const AbsSyn::DeclP& d, bool annotated);
void putBody(std::string& out, const AbsSyn::Body& b, bool annotated);
void putType(std::string& out, const AbsSyn::TypeP& t);
void putLink(std::string& out, const AbsSyn::Link& l);
void putMLink(std::string& out, const AbsSyn::MLink& l);
void putLinkProp(std::string& out, const AbsSyn::LinkProp& p);
void putLinkProps(std::string& out, const AbsSyn::LinkProps& props);
void putConstr(std::string& out, const AbsSyn::Constr& c);
void putMatches(std::string& out, const AbsSyn::Matches& rules);
void putTypeSuffix(std::string& out, const AbsSyn::Annots& annots);
void putAmount(std::string& out, const AbsSyn::Amount& a);

// A number in decimal, as std::to_string writes it.
template <std::integral N>
void putNumber(std::string& out, N n) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

// The texts (strings, literals, characters) appended one after another.
template <class... Texts>
void putTexts(std::string& out, const Texts&... texts) {
  ((out += texts), ...);
}

// Each element put by put(out, x), the separator between them.
template <class T, class F>
void putJoined(std::string& out, const std::vector<T>& xs, const char* sep, F put) {
  for (size_t i = 0; i < xs.size(); ++i) {
    if (i) out += sep;
    put(out, xs[i]);
  }
}

// The text that put(out, args...) appends to an empty string.
template <class F, class... Args>
std::string shown(F put, const Args&... args) {
  std::string out;
  put(out, args...);
  return out;
}

}  // namespace ShowAnnot
