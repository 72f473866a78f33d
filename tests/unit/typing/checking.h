// Running the checker's passes in a small environment for the tests: the
// outcome as the text of its type error or fatal stop, or "ok".
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "syntax/annotations.h"
#include "terms.h"
#include "typing/tc_error.h"

namespace tcterms {

// A scheme over the named variables.
inline TypeScheme scheme(TypeP t, std::vector<std::string> vars = {}) {
  std::vector<TName> names;
  for (std::string& v : vars) names.push_back(mkIdName(std::move(v)));
  return TypeScheme{std::move(names), std::move(t)};
}

inline std::string recordedText(const AbsSyn::ExpP& e) {
  std::optional<TypeP> t = AbsSyn::getAType(e);
  return t ? tyText(*t) : "none";
}

// What f writes to std::cerr.
template <class F>
std::string cerrOf(F&& f) {
  std::ostringstream written;
  std::streambuf* old = std::cerr.rdbuf(written.rdbuf());
  f();
  std::cerr.rdbuf(old);
  return written.str();
}

// Runs body from the environments; the state it ends with is in `state`.
template <class F>
std::string outcome(const TEnv& types, const GlobalEnv& globals, F&& body, TcState* state = nullptr) {
  std::string text = "ok";
  std::string stop = fatalText([&] {
    auto run = runTc(types, globals, body);
    if (run.failed()) text = showTcError(run.error());
    if (state) *state = run.state;
  });
  return stop == "no error" ? text : stop;
}

}  // namespace tcterms
