// The build date that the banner and the header of every generated program
// show.
#pragma once

namespace oam2c {

inline constexpr char buildDate[] = "Friday 05 December, 2008, 10:12";

}  // namespace oam2c
