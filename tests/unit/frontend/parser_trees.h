// Short builders of expected trees for the parser tests (annotation sets
// compare equal, so expected trees carry none).
#pragma once

#include <string>

#include "syntax/absyn.h"

namespace parsertest {

using namespace AbsSyn;

inline ExpP id(const std::string& n) { return mkExp(IdE{n}); }
inline ExpP num(int64_t n) { return mkExp(IntE{n}); }
inline ExpP ap(const std::string& f, Exps args) { return mkExp(ApE{f, std::move(args)}); }
inline ExpP nil() { return ap("[]", {}); }
inline ExpP list(const Exps& xs) {
  ExpP l = nil();
  for (auto x = xs.rbegin(); x != xs.rend(); ++x) l = ap(":", {*x, l});
  return l;
}
inline TypeP int32() { return mkType(IntT{32}); }
inline TypeP var(const std::string& n) { return mkType(VarT{n}); }
inline TypeP con(const std::string& n, std::vector<TypeP> args = {}) { return mkType(ConT{n, std::move(args)}); }
inline IndexedName wn(const std::string& n) { return {n, std::nullopt}; }
inline MLink plain(const std::string& n, LinkProps props = {}) { return MStreamL{wn(n), std::move(props)}; }
inline MLink dotted(const std::string& b, const std::string& p) { return MConnectL{wn(b), wn(p), {}}; }

using LineCol = std::pair<int64_t, int64_t>;

// The line and column of a node's position annotation (-1, -1 if none).
inline std::pair<int64_t, int64_t> lexPos(const Annots& a) {
  for (const Annot& x : a.list())
    if (const auto* l = std::get_if<ALex>(&x)) return {l->line, l->column};
  return {-1, -1};
}
inline std::pair<int64_t, int64_t> lexPos(const ExpP& e) { return lexPos(e->annots); }

}  // namespace parsertest
