/*
 * Tells namespaces apart by the device and inode of their /proc entries. Where pid 1's network
 * namespace can be looked at, comparing it with this process's settles the answer. Otherwise the
 * kernel is asked which user namespace owns the current network namespace, and that must be this
 * process's own and must not have the host's id map. Whatever cannot be shown is answered with
 * false.
 */
#include "OwnNetworkNamespace.h"

#include <fcntl.h>
#include <linux/nsfs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace discoveryprobe {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The host's user namespace maps every id onto itself.
bool inHostUserNamespace()
{
    std::ifstream map("/proc/self/uid_map");
    long inside = -1, outside = -1, count = -1;
    // A map that cannot be read or has no entry yet counts as the host's, which leads to a
    // refusal.
    if (!(map >> inside >> outside >> count))
        return true;
    // The host has "0 0 4294967295"; a namespace made by user 1000 with "unshare -r" has "0 1000
    // 1", which fails on the second number.
    return inside == 0 && outside == 0 && count == 4294967295L;
}

} // namespace

bool inOwnNetworkNamespace(std::string* why)
{
    auto answer = [why](bool own, const std::string& text) {
        if (why)
            *why = text;
        return own;
    };
    struct stat self {};
    if (::stat("/proc/self/ns/net", &self) != 0)
        return answer(false, "cannot look at /proc/self/ns/net");
    struct stat init {};
    if (::stat("/proc/1/ns/net", &init) == 0) {
        return sameFile(self, init) ? answer(false, "this is the host's network namespace (that of pid 1)")
                                    : answer(true, "own network namespace");
    }
    const int net = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    if (net < 0)
        return answer(false, "cannot open /proc/self/ns/net");
    const int owner = ::ioctl(net, NS_GET_USERNS);
    ::close(net);
    if (owner < 0)
        return answer(false, "cannot tell who owns this network namespace");
    struct stat ownerStat {};
    struct stat ownUser {};
    const bool ownerKnown = ::fstat(owner, &ownerStat) == 0;
    ::close(owner);
    if (!ownerKnown || ::stat("/proc/self/ns/user", &ownUser) != 0)
        return answer(false, "cannot look at the user namespaces");
    if (sameFile(ownerStat, ownUser) && !inHostUserNamespace())
        return answer(true, "network namespace of a user namespace of its own");
    return answer(false, "cannot show that this is not the host's network namespace");
}

} // namespace discoveryprobe
