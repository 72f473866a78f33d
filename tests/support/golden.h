// Golden files below tests/e2e/fixtures: a test's text is compared byte for
// byte with its golden file or, with ORVO_UPDATE_GOLDENS=1 in the
// environment, written to it instead (so one run of the tests regenerates
// every golden after a deliberate change of the output).
#pragma once

#include <string>

namespace orvotest {

bool updatingGoldens();
// text against the golden file, or text written to it.
void expectGolden(const std::string& text, const std::string& golden);
// For an output that is not made (why tells what stopped it): the golden
// file must not exist, or is removed.
void expectNoGolden(const std::string& golden, const std::string& why);

}  // namespace orvotest
