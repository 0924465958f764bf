#pragma once

#include "testsupport/Process.h"

#include <string>

namespace testsupport {

// Whether this machine lets the test make the namespaces of runTestInNetworkNamespace (unshare and
// ip present and permitted, a folder mounted inside); `why` tells what is missing when not.
bool networkNamespacesAvailable(std::string* why = nullptr);

// Runs this test program again, alone (--gtest_filter=<testName>), inside a new network namespace
// with only the loopback interface up and the environment variable <marker>=1 set, so that the
// test knows it is the inner run. Its process namespace is its own (with its own /proc): a process
// number the run signals, even one it has already reaped, is never another test's process. Its
// mount namespace is its own too, with a private /tmp (and /tmp/.X11-unix in it): X servers and
// clients inside meet each other only, and never touch the socket or lock files of servers outside
// (nor reach them). Fixed ports and discovery are safe there: nothing leaves it. When the test
// ends, every process it left behind in the namespace ends too, and the private /tmp is removed.
// The inner run has no deadline of its own here: every wait inside it has one, so it ends however
// busy the machine is; its output is passed on as it comes (runProcessToEnd), and it ends with
// this program.
ProcessResult runTestInNetworkNamespace(const std::string& testName, const std::string& marker);

// True in the inner run started by runTestInNetworkNamespace with this marker.
bool insideTestNamespace(const std::string& marker);

} // namespace testsupport
