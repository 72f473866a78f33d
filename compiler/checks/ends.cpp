/*
 * Keeps a list of link ends that grows at the front, with a map from each end to its positions for
 * quick membership tests. Removal only marks a slot, so the stored positions stay valid, and
 * inOrder skips the marked slots.
 */
#include "checks/ends.h"

#include <variant>

namespace AbsSyn {

End linkend(const Link& l) {
  if (const auto* c = std::get_if<ConnectL>(&l)) return {c->box, c->port};
  return {"stream", std::get<StreamL>(l).name};
}

EndList::EndList(const std::vector<End>& ends) {
  // Pushed in reverse, so that the first end finishes in front.
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) pushFront(*it);
}

void EndList::pushFront(const End& e) {
  // The size before the push is the new end's position.
  at_[e].push_back(back_.size());
  back_.push_back(e);
  removed_.push_back(false);
}

void EndList::removeFirst(const End& e) {
  auto it = at_.find(e);
  if (it == at_.end()) return;
  // The occurrence nearest the front is the one pushed last.
  removed_[it->second.back()] = true;
  it->second.pop_back();
  // contains counts keys, so a key without positions must go.
  if (it->second.empty()) at_.erase(it);
}

std::vector<End> EndList::inOrder() const {
  std::vector<End> out;
  for (size_t i = back_.size(); i-- > 0;)
    if (!removed_[i]) out.push_back(back_[i]);
  return out;
}

}  // namespace AbsSyn
