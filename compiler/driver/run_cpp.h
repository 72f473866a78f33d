// The C preprocessor step of a compilation.
#pragma once

#include <string>

namespace orvo {

// Prints "-- Running cpp like this: cpp -P <source> > <temp>", runs
// "cpp -P <source>" (no shell) with its output going to a fresh temporary
// file named by cppTempName, and returns that file's name. A cpp that cannot
// be started or does not succeed stops the run.
std::string preprocess(const std::string& source);

}  // namespace orvo
