// The displays of show_annot.h appended to one output text: a whole program
// is shown into a single string, its parts never built as strings of their
// own. The functions of show_annot.h are wrappers around these.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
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
// A word in hexadecimal after "0x" (0x0, 0xFF). A word is an unsigned
// machine word: a negative value stands for its two's-complement pattern.
void putHexWord(std::string& out, int64_t v);

// A number in decimal, as std::to_string writes it.
template <std::integral N>
void putNumber(std::string& out, N n) {
  using U = std::make_unsigned_t<N>;
  U u = static_cast<U>(n);
  bool negative = false;
  if constexpr (std::is_signed_v<N>) {
    negative = n < 0;
    if (negative) u = U(0) - u;
  }
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (negative) *--p = '-';
  out.append(p, static_cast<size_t>(end - p));
}

// One text appended; a literal's length is known where it is written.
template <size_t N>
void putText(std::string& out, const char (&s)[N]) {
  out.append(s, N - 1);
}
inline void putText(std::string& out, std::string_view s) { out.append(s); }
inline void putText(std::string& out, char c) { out.push_back(c); }

// The texts (strings, literals, characters) appended one after another.
template <class... Texts>
void putTexts(std::string& out, const Texts&... texts) {
  (putText(out, texts), ...);
}

// Each element put by put(out, x), the separator between them.
template <class T, class F>
void putJoined(std::string& out, const std::vector<T>& xs, std::string_view sep, F put) {
  for (size_t i = 0; i < xs.size(); ++i) {
    if (i) out += sep;
    put(out, xs[i]);
  }
}

// Asks for the nodes ahead of their displays: their fetches from memory
// then overlap instead of following one another.
template <class P>
void prefetchAll(const std::vector<P>& nodes) {
  for (const P& n : nodes) __builtin_prefetch(n.get());
}

// The text that put(out, args...) appends to an empty string.
template <class F, class... Args>
std::string shown(F put, const Args&... args) {
  std::string out;
  put(out, args...);
  return out;
}

}  // namespace ShowAnnot
