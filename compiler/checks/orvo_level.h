// The five language levels, lowest first; the level option names them by
// short words of their own.
#pragma once

#include <array>
#include <string>

namespace orvo {

enum class OrvoLevel { HWOrvo, FSMOrvo, HOOrvo, PROrvo, FullOrvo };

inline constexpr std::array<OrvoLevel, 5> allLevels = {OrvoLevel::HWOrvo, OrvoLevel::FSMOrvo, OrvoLevel::HOOrvo,
                                                       OrvoLevel::PROrvo, OrvoLevel::FullOrvo};

// The display name ("HWOrvo", ...).
inline std::string showLevel(OrvoLevel level) {
  static const char* const names[] = {"HWOrvo", "FSMOrvo", "HOOrvo", "PROrvo", "FullOrvo"};
  return names[static_cast<int>(level)];
}
// The level named by the level option's word ("HW", "FSM", "HO", "PR",
// "Full"); any other text stops the run with "unrecognised level: " + text.
OrvoLevel parseLevel(const std::string& text);

}  // namespace orvo
