// Small tree builders for the display tests.
#pragma once

#include <string>

#include "printer/show_annot.h"
#include "syntax/absyn.h"

namespace printertest {

using namespace AbsSyn;

inline const std::string N = "<<Nothing>>";

inline ExpP id(const std::string& name) { return mkExp(IdE{name}); }
// The type becomes the node's one annotation. Both arguments are taken by value and moved into the
// node.
inline ExpP typed(ExpNode n, TypeDefs::TypeP t) { return mkExp(std::move(n), Annots({AType{std::move(t)}})); }
inline TypeDefs::TypeP intTy() { return TypeDefs::mkTcon(TypeDefs::TagKind::Tint); }
inline ExpP nil() { return mkExp(ApE{"[]", {}}); }
// Lists are applications of ":" and "[]", so a list of one element e is cons(e, nil()).
inline ExpP cons(ExpP h, ExpP t) { return mkExp(ApE{":", {std::move(h), std::move(t)}}); }

}  // namespace printertest
