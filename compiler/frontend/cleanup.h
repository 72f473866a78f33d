// The clean-up after macro expansion: function equations gathered into one
// declaration, declarations ordered by kind, and subtractions of natural
// literals turned into their "#" operators. Unchanged sub-trees are shared.
#pragma once

#include <compare>

#include "syntax/absyn.h"

namespace AbsSyn {

// The module with its declaration list cleaned.
AModule cleanupModule(const AModule& m);

// Every declaration cleaned, the equations of each function gathered into
// one MFunD at the place of the first, then a stable sort by kind: all other
// declarations, boxes, wires, then top-level expressions and initial
// declarations.
Decls cleanup_decls(const Decls& ds);
// One declaration: a FunD without arguments (or an MFunD of one such clause)
// becomes a FunD0; the expressions of functions, top-level expressions and
// box bodies are cleaned; every other declaration is returned as it is.
DeclP cleanup_decl(const DeclP& d);
// The rules and handlers of a box body cleaned; its local declarations kept.
Body cleanup_body(const Body& b);
// The order of two declarations by their kind rank.
std::strong_ordering declOrder(const DeclP& a, const DeclP& b);

// One expression cleaned: x - n (n a natural literal) becomes the "#" form of
// the operator, and the declarations of every let are cleaned.
ExpP cleanup_exp(const ExpP& e);

}  // namespace AbsSyn
