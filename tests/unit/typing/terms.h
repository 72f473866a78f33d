// Type builders (shared with the printer tests) and helpers for the type-checker tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "../printer/type_terms.h"
#include "fatal_text.h"
#include "syntax/fatal.h"
#include "syntax/state.h"
#include "syntax/type_text.h"
#include "typing/location.h"
#include "typing/tc_monad.h"

namespace TypeDefs {
// Failure messages show types as text.
inline void PrintTo(const TypeP& t, std::ostream* os) { *os << tyText(t); }
}  // namespace TypeDefs

namespace tcterms {

using namespace TypeDefs;
using namespace Typing;
using namespace typeterms;

inline TypeP base(TagKind k) { return mkTcon(k); }

// The substitution as "name:=type" items in key order.
inline std::string substText(const TSubst& s) {
  std::string out;
  s.forEach([&](const TName& k, const TypeP& t) { out += (out.empty() ? "" : " ") + tnameText(k) + ":=" + tyText(t); });
  return out;
}

using orvotest::fatalText;

// With the debug switch on, body writes exactly the lines expected to
// standard error. Runs in a child process, since the switch stays on.
template <class F>
void expectTrace(F&& body, const std::string& expected) {
  EXPECT_EXIT(
      {
        orvo::setDebugSwitch();
        std::ostringstream written;
        std::streambuf* old = std::cerr.rdbuf(written.rdbuf());
        body();
        std::cerr.rdbuf(old);
        std::cerr << written.str();
        std::exit(written.str() == expected ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Each test starts with a known current location.
class TcTest : public ::testing::Test {
 protected:
  void SetUp() override { tcLocated(""); }
};

}  // namespace tcterms
