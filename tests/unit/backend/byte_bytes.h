// Byte strings written as lists of numbers, for the byte-code tests.
#pragma once

#include <initializer_list>
#include <string>
#include "fatal_text.h"

inline std::string bytes(std::initializer_list<int> bs) {
  std::string out;
  for (int b : bs) out += static_cast<char>(b);
  return out;
}

using orvotest::fatalText;
