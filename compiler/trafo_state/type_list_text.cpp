/*
 * Renders types with tyText and joins them in list notation; an empty list gives "[]".
 */
#include "trafo_state/type_list_text.h"

#include "syntax/show_value.h"
#include "syntax/type_text.h"

namespace TraMonad {

std::string typeListText(const std::vector<TypeDefs::TypeP>& ts) {
  std::vector<std::string> items;
  items.reserve(ts.size());
  for (const TypeDefs::TypeP& t : ts) items.push_back(TypeDefs::tyText(t));
  return orvo::showList(items);
}

// Each inner list is rendered by typeListText first, so an empty one still shows as its own "[]"
// item.
std::string typeListsText(const std::vector<std::vector<TypeDefs::TypeP>>& tss) {
  std::vector<std::string> items;
  items.reserve(tss.size());
  for (const auto& ts : tss) items.push_back(typeListText(ts));
  return orvo::showList(items);
}

}  // namespace TraMonad
