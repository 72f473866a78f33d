/*
 * Turns the level option's word into a level by searching a small table.
 */
#include "checks/orvo_level.h"

#include <utility>

#include "syntax/fatal.h"

namespace orvo {

OrvoLevel parseLevel(const std::string& text) {
  static const std::pair<const char*, OrvoLevel> names[] = {{"FSM", OrvoLevel::FSMOrvo},
                                                            {"Full", OrvoLevel::FullOrvo},
                                                            {"HO", OrvoLevel::HOOrvo},
                                                            {"HW", OrvoLevel::HWOrvo},
                                                            {"PR", OrvoLevel::PROrvo}};
  // The match is exact and case-sensitive: "HW" is found, while "hw" and the display name "HWOrvo"
  // fall through to the fatal stop.
  for (const auto& [name, level] : names)
    if (text == name) return level;
  fatal("unrecognised level: " + text);
}

}  // namespace orvo
