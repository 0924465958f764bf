#include "testsupport/NetNamespace.h"

#include <cstdlib>
#include <unistd.h>

#include <climits>

namespace testsupport {

bool networkNamespacesAvailable(std::string* why)
{
    if (findProgram("unshare").empty() || findProgram("ip").empty()) {
        if (why)
            *why = "unshare or ip missing";
        return false;
    }
    const ProcessResult probe = runProcess("unshare", {"-rn", "true"}, std::string(), 10000);
    if (probe.exitCode != 0) {
        if (why)
            *why = "no user network namespaces here: " + probe.error;
        return false;
    }
    return true;
}

ProcessResult runTestInNetworkNamespace(const std::string& testName, const std::string& marker)
{
    char self[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0)
        return ProcessResult();
    // The program path and the filter travel as positional parameters, never through the shell's
    // parsing of the command text.
    return runProcessToEnd("unshare",
                           {"-rn", "sh", "-c", "ip link set lo up && " + marker + "=1 exec \"$0\" \"--gtest_filter=$1\"",
                            std::string(self, size_t(n)), testName});
}

bool insideTestNamespace(const std::string& marker)
{
    const char* value = std::getenv(marker.c_str());
    return value && std::string(value) == "1";
}

} // namespace testsupport
