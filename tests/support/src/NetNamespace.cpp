#include "testsupport/NetNamespace.h"

#include <cstdlib>
#include <unistd.h>

#include <climits>

namespace testsupport {
namespace {

// A network namespace has an abstract socket namespace of its own, but /tmp/.X11-unix is the host's:
// an X server started inside would see every number free, unlink the socket file of a server
// outside with the same number, and remove it when it ends, so that clients reaching that server
// through its file (any client in another network namespace) find the wrong server or none. Inside,
// the folder is a fresh one of this mount namespace alone; the host's folder is made first where
// no server has made it yet (with the mode the servers give it).
const char kPrivateXSockets[] = "mkdir -p -m 1777 /tmp/.X11-unix && "
                                "mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix";

} // namespace

bool networkNamespacesAvailable(std::string* why)
{
    if (findProgram("unshare").empty() || findProgram("ip").empty()) {
        if (why)
            *why = "unshare or ip missing";
        return false;
    }
    const ProcessResult probe = runProcess("unshare", {"-rnm", "sh", "-c", kPrivateXSockets}, std::string(), 10000);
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
    return runProcessToEnd("unshare", {"-rnm", "sh", "-c",
                                       std::string(kPrivateXSockets) + " && ip link set lo up && " + marker
                                           + "=1 exec \"$0\" \"--gtest_filter=$1\"",
                                       std::string(self, size_t(n)), testName});
}

bool insideTestNamespace(const std::string& marker)
{
    const char* value = std::getenv(marker.c_str());
    return value && std::string(value) == "1";
}

} // namespace testsupport
