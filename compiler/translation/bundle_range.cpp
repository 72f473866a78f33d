/*
 * Rewrites the declared type of a lifted function so that its result is a bundle. bundleRange
 * reduces the declared type and has newRange choose the new result, while the arguments stay as
 * reduced.
 */
#include "translation/bundle_range.h"

#include "normal_form/con_names.h"
#include "printer/fun_types.h"
#include "printer/red_ty.h"
#include "printer/source_types.h"
#include "printer/type_texts.h"
#include "syntax/state.h"
#include "syntax/type_ops.h"

namespace Trafos {

using TypeDefs::TagKind;
using TypeDefs::TypeP;

namespace {

TypeP newRange(const std::string& name, const TypeP& result, const UnbundledResult& unbundled) {
  const TypeDefs::Tcon* c = TypeDefs::asTcon(result);
  // The components carry over: a result (int,bool) becomes a ?bundle data type with the arguments
  // int and bool. For a data type its type arguments are used. For any other result the caller's
  // function supplies the type.
  if (c && (c->tag.kind == TagKind::Ttuple || c->tag.kind == TagKind::Tdata))
    return TypeDefs::mkTcon(TypeDefs::mkTdata(mkConName("?bundle", c->args)), c->args);
  return unbundled(name, result);
}

}  // namespace

AbsSyn::DeclP bundleRange(const std::string& name, const AbsSyn::TypeP& declared, const UnbundledResult& unbundled) {
  TypeP fty = TrafosAux::redTy(TrafosAux::atype2type(declared));
  // A type that is no arrow, or a function not among the lifted ones, is declared with its reduced
  // type only.
  if (TypeDefs::isArrowTy(fty) && orvo::withLiftedFcts(name))
    fty = TypeDefs::mkArrowTy(TrafosAux::argTypes(fty), newRange(name, TrafosAux::resType(fty), unbundled));
  return AbsSyn::mkDecl(AbsSyn::FunTypeD{name, TrafosAux::type2atype(fty)});
}

std::string unbundledCheckText(const std::string& name, const TypeP& result) {
  return "CHECK: function '" + name + "' is neither a tuple nor a constructed type, but '" +
         TrafosAux::showTyOpt(Typing::TypeScheme{{}, result}) + "' do we care at all?";
}

}  // namespace Trafos
