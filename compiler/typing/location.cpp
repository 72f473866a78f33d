/*
 * Keeps one string that tcLocated overwrites and showLocation reads back.
 */
#include "typing/location.h"

namespace Typing {

namespace {
std::string currentLocation;
}  // namespace

std::string tcLocated(const std::string& text) {
  currentLocation = text;
  return text;
}

std::string showLocation() { return currentLocation; }

}  // namespace Typing
