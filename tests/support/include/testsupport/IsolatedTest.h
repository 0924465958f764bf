#pragma once

#include "testsupport/NetNamespace.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

namespace testsupport {

// For a test whose programs look for each other by fixed ports and by process names: in the outer
// run it starts `testName` again inside fresh network and process namespaces (only the loopback
// interface up, a /proc that shows only the test's own processes) and reports that run's outcome,
// answering false; in the inner run (marked by `marker`) it answers true. The namespace's first
// process is a shell that waits for the test and reaps whatever detached from it; when the test
// ends, every process still running in the namespace ends with it. The outer run waits for the inner
// one without a deadline of its own (each wait of the test body has one); the inner run's output is
// passed on as it comes, and the inner run ends with the outer one.
inline bool runsInOwnNamespaces(const std::string& testName, const std::string& marker)
{
    if (insideTestNamespace(marker))
        return true;
    std::string why;
    if (!networkNamespacesAvailable(&why)) {
        ADD_FAILURE() << "cannot make a network namespace: " << why;
        return false;
    }
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot read the test program's path";
        return false;
    }
    // The program path and the filter travel as positional parameters, never through the shell's
    // parsing of the command text.
    const ProcessResult r = runProcessToEnd(
        "unshare",
        {"--user", "--map-root-user", "--net", "--pid", "--fork", "--kill-child", "--mount-proc", "sh", "-c",
         "ip link set lo up || exit 1; " + marker + "=1 \"$0\" \"--gtest_filter=$1\" & wait $!",
         std::string(self, size_t(n)), testName});
    EXPECT_EQ(r.exitCode, 0) << "the inner run of " << testName << " failed (its output is above)";
    EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << "the inner run passed no test";
    return false;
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
