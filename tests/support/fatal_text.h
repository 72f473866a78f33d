// The text of the orvo::Fatal that running f throws, or "no error".
#pragma once

#include <string>

#include "syntax/fatal.h"

namespace orvotest {

template <class F>
std::string fatalText(F f) {
  try {
    f();
  } catch (const orvo::Fatal& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace orvotest
