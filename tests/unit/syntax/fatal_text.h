// The text of the orvo::Fatal that a call stops with.
#pragma once

#include <string>

#include "syntax/fatal.h"

namespace orvotest {

template <class F>
std::string fatalText(F&& f) {
  try {
    f();
  } catch (const orvo::Fatal& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace orvotest
