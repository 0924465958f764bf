#pragma once

#include "testsupport/NetNamespace.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// For a test that must run alone in a network namespace of its own. In the outer run it starts
// `testName` again inside a fresh namespace (marked by `marker`), reports that run's outcome and
// answers false; in the inner run it answers true and the test body goes on.
inline bool runsInOwnNetworkNamespace(const std::string& testName, const std::string& marker, int timeoutMs = 180000)
{
    if (insideTestNamespace(marker))
        return true;
    std::string why;
    if (!networkNamespacesAvailable(&why)) {
        ADD_FAILURE() << "cannot make a network namespace: " << why;
        return false;
    }
    const ProcessResult r = runTestInNetworkNamespace(testName, marker, timeoutMs);
    EXPECT_EQ(r.exitCode, 0) << r.output << r.error;
    EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
    return false;
}

} // namespace testsupport
