#include "testsupport/NetNamespace.h"

#include "testsupport/TempDir.h"

#include <cstdlib>
#include <unistd.h>

#include <climits>

namespace testsupport {
namespace {

// unshare's options for the inner run: user, mount and process namespaces, a /proc of the new
// process namespace alone, and the namespace ended with unshare. The network namespace is made by
// the namespace's first process for the test alone (innerRun), so that this first process stays in
// the network namespace of the run outside: the discovery probe, which refuses to send from the
// network namespace of process 1, tells the two apart.
const std::vector<std::string> kNamespaces = {"--user", "--map-root-user", "--mount", "--pid", "--fork", "--kill-child",
                                              "--mount-proc"};

// The script of the namespace's first process, a shell: the inner run's /tmp becomes a folder of its
// own ($2, made by the outer run and removed after it), with its /tmp/.X11-unix, so that X servers
// and their lock files (/tmp/.X<n>-lock, holding a process number of this process namespace) meet
// only the run's own, and the socket files of servers outside are never touched nor reached. Then
// `command` runs in a network namespace of its own with the loopback interface up ($0 and $1 passed
// on); the shell waits for it and reaps whatever detached from it; when the shell ends, every
// process left in the namespace ends.
std::string innerRun(const std::string& command)
{
    return "mount --bind \"$2\" /tmp && chmod 1777 /tmp && mkdir -m 1777 /tmp/.X11-unix || exit 1; "
           "export TMPDIR=/tmp; unshare --net sh -c 'ip link set lo up || exit 1; "
           + command + "' \"$0\" \"$1\" & wait $!";
}

std::vector<std::string> innerCommand(const std::string& command, const std::vector<std::string>& parameters)
{
    std::vector<std::string> arguments = kNamespaces;
    arguments.insert(arguments.end(), {"sh", "-c", innerRun(command)});
    arguments.insert(arguments.end(), parameters.begin(), parameters.end());
    return arguments;
}

} // namespace

bool networkNamespacesAvailable(std::string* why)
{
    if (findProgram("unshare").empty() || findProgram("ip").empty()) {
        if (why)
            *why = "unshare or ip missing";
        return false;
    }
    TempDir tmp;
    const ProcessResult probe =
        runProcess("unshare", innerCommand("true", {"probe", "-", tmp.path()}), std::string(),
                   10000);
    if (probe.exitCode != 0) {
        if (why)
            *why = "no user network and process namespaces here: " + probe.error;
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
    TempDir tmp;
    // The program path, the filter and the folder travel as positional parameters, never through
    // the shell's parsing of the command text.
    return runProcessToEnd("unshare",
                           innerCommand(marker + "=1 exec \"$0\" \"--gtest_filter=$1\"",
                                        {std::string(self, size_t(n)), testName, tmp.path()}));
}

bool insideTestNamespace(const std::string& marker)
{
    const char* value = std::getenv(marker.c_str());
    return value && std::string(value) == "1";
}

} // namespace testsupport
