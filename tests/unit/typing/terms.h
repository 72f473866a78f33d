// Type builders (shared with the printer tests) and helpers for the type-checker tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../printer/type_terms.h"
#include "syntax/fatal.h"
#include "syntax/type_text.h"
#include "typing/location.h"
#include "typing/tc_monad.h"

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

// The text of the fatal error that f stops with, or "no error".
template <class F>
std::string fatalText(F&& f) {
  try {
    f();
  } catch (const orvo::Fatal& e) {
    return e.what();
  }
  return "no error";
}

// Each test starts with a known current location.
class TcTest : public ::testing::Test {
 protected:
  void SetUp() override { tcLocated(""); }
};

}  // namespace tcterms
