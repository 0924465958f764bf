#pragma once

#include "testsupport/NetNamespace.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// For a test that must run alone in a network namespace of its own. In the outer run it starts
// `testName` again inside a fresh namespace (marked by `marker`), reports that run's outcome and
// answers false (an inner skip is the outer test's skip); in the inner run it answers true and the
// test body goes on. The outer run waits
// for the inner one to end, without a deadline of its own: each wait of the test body has one.
inline bool runsInOwnNetworkNamespace(const std::string& testName, const std::string& marker)
{
    if (insideTestNamespace(marker))
        return true;
    std::string why;
    if (!networkNamespacesAvailable(&why)) {
        ADD_FAILURE() << "cannot make a network namespace: " << why;
        return false;
    }
    // The inner run's output is above, passed on as it came.
    const ProcessResult r = runTestInNetworkNamespace(testName, marker);
    EXPECT_EQ(r.exitCode, 0) << "the inner run of " << testName << " failed (its output is above)";
    if (r.exitCode == 0 && r.output.find("[  PASSED  ] 1 test") == std::string::npos &&
        r.output.find("[  SKIPPED ] 1 test") != std::string::npos) {
        // A test that cannot run here says so as a skip, in the outer run too.
        [] { GTEST_SKIP() << "the inner run skipped (its reason is above)"; }();
        return false;
    }
    EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << "the inner run passed no test";
    return false;
}

} // namespace testsupport
