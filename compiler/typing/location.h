// The current location: the source position the checker recorded last, quoted
// by type errors after "roundabout". One text for the whole process; it starts
// empty and is never reset, so a run starts with what the previous one left.
#pragma once

#include <string>

namespace Typing {

// Makes text the current location and returns it.
std::string tcLocated(const std::string& text);
std::string showLocation();

}  // namespace Typing
