// Link ends and the list of the ends declared at one level of the name pass.
#pragma once

#include <map>
#include <vector>

#include "checks/messages.h"

namespace AbsSyn {

// (box, wire) of a ConnectL, ("stream", name) of a StreamL.
End linkend(const Link& l);

// The ends in list order: each new end goes in front. Membership is a map
// look-up.
class EndList {
 public:
  EndList() = default;
  // The list holding these ends, the first one in front.
  explicit EndList(const std::vector<End>& ends);

  bool contains(const End& e) const { return at_.count(e) != 0; }
  void pushFront(const End& e);
  // The first equal end removed; nothing when there is none.
  void removeFirst(const End& e);
  // The ends from the front.
  std::vector<End> inOrder() const;

 private:
  std::vector<End> back_;                  // the ends from the back, so that the front is last
  std::map<End, std::vector<size_t>> at_;  // the positions in back_ of each end, ascending
  std::vector<bool> removed_;
};

}  // namespace AbsSyn
