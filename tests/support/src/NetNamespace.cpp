#include "testsupport/NetNamespace.h"

#include "testsupport/TempDir.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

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
// only the run's own, and the socket files of servers outside are never touched nor reached. The
// folders of the outer run that lie under /tmp and that the test reads (its checkout, its build: the
// pairs of the outer path and its place under /tmp that follow $2) are bound into that folder first,
// so they stay where they were. Then `command` runs in a network namespace of its own with the
// loopback interface up ($0 and $1 passed on); the shell waits for it and reaps whatever detached
// from it; when the shell ends, every process left in the namespace ends.
std::string innerRun(const std::string& command)
{
    return "f=$1 p=$2; shift 2; while [ $# -gt 1 ]; do "
           "mkdir -p \"$p/$2\" && mount --rbind \"$1\" \"$p/$2\" || exit 1; shift 2; done; "
           "mount --rbind \"$p\" /tmp && chmod 1777 /tmp && mkdir -m 1777 /tmp/.X11-unix || exit 1; "
           "cd \"$PWD\" 2>/dev/null; export TMPDIR=/tmp; unshare --net sh -c 'ip link set lo up || exit 1; "
           + command + "' \"$0\" \"$f\" & wait $!";
}

// `path` made absolute, without "." and ".." and doubled slashes, its symbolic links left as they are.
std::string lexicallyAbsolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

// The folders among `folders` (each as named and as it resolves) that lie under /tmp, as pairs of
// the folder and its place under /tmp, none inside another one kept: what the private /tmp must
// still show.
std::vector<std::string> foldersToKeep(const std::vector<std::string>& folders)
{
    std::error_code error;
    const std::string tmp = std::filesystem::canonical("/tmp", error).string();
    std::vector<std::pair<std::string, std::string>> found; // (folder, its place under /tmp)
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        const std::string resolved = std::filesystem::canonical(folder, error).string();
        for (const std::string& path : {lexicallyAbsolute(folder), error ? std::string() : resolved}) {
            for (const std::string& top : {std::string("/tmp"), tmp}) {
                if (path.size() > top.size() + 1 && path.compare(0, top.size() + 1, top + "/") == 0)
                    found.emplace_back(path, path.substr(top.size() + 1));
            }
        }
    }
    // Outer folders first, so that one inside a kept folder is seen as such.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    std::vector<std::string> kept;
    std::vector<std::string> pairs;
    for (const auto& [folder, place] : found) {
        const bool inside = std::any_of(kept.begin(), kept.end(), [&place = place](const std::string& outer) {
            return place == outer || place.compare(0, outer.size() + 1, outer + "/") == 0;
        });
        if (inside)
            continue;
        kept.push_back(place);
        pairs.insert(pairs.end(), {folder, place});
    }
    return pairs;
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
    std::error_code error;
    const std::string program(self, size_t(n));
    TempDir tmp;
    // The program path, the filter, the folder and those to keep travel as positional parameters,
    // never through the shell's parsing of the command text.
    std::vector<std::string> parameters = {program, testName, tmp.path()};
    const std::vector<std::string> keep = foldersToKeep(
        {sourceDir(), binaryDir(), std::filesystem::path(program).parent_path().string(),
         std::filesystem::current_path(error).string()});
    parameters.insert(parameters.end(), keep.begin(), keep.end());
    return runProcessToEnd("unshare", innerCommand(marker + "=1 exec \"$0\" \"--gtest_filter=$1\"", parameters));
}

bool insideTestNamespace(const std::string& marker)
{
    const char* value = std::getenv(marker.c_str());
    return value && std::string(value) == "1";
}

} // namespace testsupport
