#pragma once

#include "testsupport/Process.h"

#include <string>

namespace testsupport {

// Whether this machine lets the test make a network namespace of its own ("unshare -rn" and "ip"
// present and permitted); `why` tells what is missing when not.
bool networkNamespacesAvailable(std::string* why = nullptr);

// Runs this test program again, alone (--gtest_filter=<testName>), inside a new network namespace
// with only the loopback interface up and the environment variable <marker>=1 set, so that the
// test knows it is the inner run. Fixed ports and discovery are safe there: nothing leaves it.
ProcessResult runTestInNetworkNamespace(const std::string& testName, const std::string& marker, int timeoutMs = 120000);

// True in the inner run started by runTestInNetworkNamespace with this marker.
bool insideTestNamespace(const std::string& marker);

} // namespace testsupport
