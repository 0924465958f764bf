#pragma once

#include "testsupport/NamespacedTest.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// For a test whose programs look for each other by fixed ports and by process names: the test runs
// again in network, mount and process namespaces of its own (runsInOwnNetworkNamespace: only the
// loopback interface up, a /proc that shows only the test's own processes, a private /tmp; every
// process still running in the namespace ends with the test). The outer run reports the inner
// run's outcome and answers false; the inner run (marked by `marker`) answers true.
inline bool runsInOwnNamespaces(const std::string& testName, const std::string& marker)
{
    return runsInOwnNetworkNamespace(testName, marker);
}

// The running test's "Suite.Name", as runsInOwnNamespaces takes it.
inline std::string currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

} // namespace testsupport

// First line of a test that runs in namespaces of its own: the outer run reports the inner one's
// outcome and returns; the inner run (marked by the environment variable `marker`) goes on.
#define LUMA_RUN_ISOLATED(marker)                                                                  \
    if (!testsupport::runsInOwnNamespaces(testsupport::currentTestName(), marker)) \
    return
