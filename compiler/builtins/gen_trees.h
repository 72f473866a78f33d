// Short builders of the typed trees that generators make: every node
// carries the annotation set of its one type.
#pragma once

#include <string>
#include <utility>

#include "builtins/gen_frame.h"
#include "printer/vector_shape.h"
#include "syntax/absyn.h"

namespace Builtins {

inline AbsSyn::ExpP idE(const std::string& name, const AbsSyn::Annots& annots) {
  return AbsSyn::mkExp(AbsSyn::IdE{name}, annots);
}
inline AbsSyn::ExpP idE(const std::string& name, const TypeDefs::TypeP& t) { return idE(name, typed(t)); }
inline AbsSyn::ExpP intE(int64_t n, const TypeDefs::TypeP& t) { return AbsSyn::mkExp(AbsSyn::IntE{n}, typed(t)); }
inline AbsSyn::ExpP conE(const std::string& con, AbsSyn::Exps args, const TypeDefs::TypeP& t) {
  return AbsSyn::mkExp(AbsSyn::ConstrE{con, std::move(args)}, typed(t));
}
inline AbsSyn::ExpP apE(const std::string& f, AbsSyn::Exps args, const TypeDefs::TypeP& t) {
  return AbsSyn::mkExp(AbsSyn::ApE{f, std::move(args)}, typed(t));
}
inline AbsSyn::ExpP apETC(const std::string& f, int64_t third, int64_t fourth, AbsSyn::Exps args,
                          const TypeDefs::TypeP& t) {
  return AbsSyn::mkExp(AbsSyn::ApETC{f, third, fourth, std::move(args)}, typed(t));
}
inline AbsSyn::ExpP ifE(AbsSyn::ExpP c, AbsSyn::ExpP yes, AbsSyn::ExpP no, const TypeDefs::TypeP& t) {
  return AbsSyn::mkExp(AbsSyn::IfE{std::move(c), std::move(yes), std::move(no)}, typed(t));
}
inline AbsSyn::ExpP caseE(AbsSyn::ExpP scrutinee, AbsSyn::Matches alts, const TypeDefs::TypeP& t) {
  return AbsSyn::mkExp(AbsSyn::CaseE{std::move(scrutinee), std::move(alts)}, typed(t));
}
inline AbsSyn::DeclP bindE(const std::string& name, AbsSyn::ExpP e) {
  return AbsSyn::mkDecl(AbsSyn::FunD0{name, std::move(e)});
}
// A let of the bindings in order around body, typed t.
inline AbsSyn::ExpP gletE(AbsSyn::Decls bindings, AbsSyn::ExpP body, const TypeDefs::TypeP& t) {
  return AbsSyn::mkExp(AbsSyn::GLetE{std::move(bindings), std::move(body)}, typed(t));
}

// The pattern of a vector v of shape: its ?V constructor with one variable
// per element of the outermost level, drawn from names and typed with the
// innermost element type.
struct VectorPattern {
  AbsSyn::ExpP pattern;
  AbsSyn::Exps elements;  // the pattern's variables
};
VectorPattern vectorPattern(const TrafosAux::VectorShape& shape, const TypeDefs::TypeP& v, const NameSupply& names);

}  // namespace Builtins
