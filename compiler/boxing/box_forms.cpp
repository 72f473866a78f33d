/*
 * Builds the generated types and names that boxing attaches to its nodes, and the wording of its
 * traces and stops, without any state of its own. The bundle type is made over reduced types,
 * while the no-value names and the argument-free wire type take the value type exactly as given,
 * so a caller that needs it reduced must do that first.
 */
#include "boxing/box_forms.h"

#include "normal_form/con_names.h"
#include "normal_form/node_texts.h"
#include "printer/red_ty.h"
#include "syntax/annotations.h"
#include "syntax/fatal.h"
#include "syntax/show_value.h"
#include "syntax/type_text.h"
#include "trafo_state/bundle_types.h"

namespace Trafos {

using TypeDefs::TypeP;

TypeP bundleTyOfList(const std::vector<TypeP>& ts) {
  return TraMonad::bundleTyOver(TrafosAux::redTys(ts), TrafosAux::NameMode::Warn);
}

TypeP nullaryWireTy(const TypeP& v) { return TypeDefs::mkTcon(TypeDefs::mkTdata(mkConName("?wire", {v}))); }

std::string noValueName(const TypeP& v) { return mkConName("?NOVAL", {v}); }

AbsSyn::Annots typedOnly(const TypeP& t) { return AbsSyn::setAType(AbsSyn::Annots(), t); }

std::string requestsText(const TraMonad::LiftRequests& rs) {
  std::vector<std::string> items;
  items.reserve(rs.size());
  for (const auto& r : rs) items.push_back(orvo::showPair(orvo::showString(r.first), TypeDefs::tyText(r.second)));
  return orvo::showList(items);
}

std::string forcedText(const std::optional<TypeP>& forced) {
  return forced ? "Just " + TypeDefs::tyText(*forced) : "Nothing";
}

void shapeError(const AbsSyn::ExpP& e, const std::string& operation, const std::string& shape,
                const std::string& found) {
  orvo::fatal("PANIC at " + quotedPos(e) + ": boxify: " + operation + ": expected " + shape + ", found " + found);
}

// Prints the offending node itself as what was found; callers with something better to show, such
// as a reduced type, use the overload above.
void shapeError(const Typing::TEnv& env, const AbsSyn::ExpP& e, const std::string& operation,
                const std::string& shape) {
  shapeError(e, operation, shape, printed(env, e));
}

}  // namespace Trafos
