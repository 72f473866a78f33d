// Byte strings written as lists of numbers, for the byte-code tests.
#pragma once

#include <initializer_list>
#include <string>

inline std::string bytes(std::initializer_list<int> bs) {
  std::string out;
  for (int b : bs) out += static_cast<char>(b);
  return out;
}

// The message of the fatal error that f raises, or "" when it returns.
template <class F>
std::string fatalText(F&& f) {
  try {
    f();
  } catch (const orvo::Fatal& e) {
    return e.what();
  }
  return "";
}
