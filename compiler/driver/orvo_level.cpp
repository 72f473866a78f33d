/*
 * Converts between Orvo levels and their names; printing uses the full names and parsing the short
 * ones.
 */
#include "driver/orvo_level.h"

#include <utility>

#include "syntax/fatal.h"

namespace orvo {

std::string showLevel(OrvoLevel level) {
  static const char* const names[] = {"HWOrvo", "FSMOrvo", "HOOrvo", "PROrvo", "FullOrvo"};
  // The enum value is the index, so the names must follow the order of OrvoLevel.
  return names[static_cast<int>(level)];
}

OrvoLevel parseLevel(const std::string& text) {
  static const std::pair<const char*, OrvoLevel> names[] = {{"FSM", OrvoLevel::FSMOrvo},
                                                            {"Full", OrvoLevel::FullOrvo},
                                                            {"HO", OrvoLevel::HOOrvo},
                                                            {"HW", OrvoLevel::HWOrvo},
                                                            {"PR", OrvoLevel::PROrvo}};
  for (const auto& [name, level] : names)
    if (text == name) return level;
  fatal("unrecognised level: " + text);
}

}  // namespace orvo
