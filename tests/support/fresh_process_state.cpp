// Linked into every test program of the compiler: after each test the
// process-wide variables are as at program start again, so a test that
// turns a switch on leaves the tests after it in one run as it finds them,
// and a test program gives the same verdicts run whole as one test at a time.
#include <gtest/gtest.h>

#include "printer/global_flag.h"
#include "syntax/state.h"

namespace {

class FreshProcessState : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    orvo::resetProcessStateForTests();
    TrafosAux::resetGlobalFlagForTests();
  }
};

struct Registration {
  Registration() { testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState); }
} registration;

}  // namespace
