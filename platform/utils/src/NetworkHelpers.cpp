#include "platform_utils/WindowsHelpers.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace platform_utils {

namespace {

std::string readFirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

bool pathExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string linkTarget(const std::string& path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof(buffer) - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

// Index of the interface whose address the kernel picks towards the address: a connected UDP
// socket learns its local address without sending anything. 0 when that fails.
unsigned bestInterfaceIndex(const std::string& address)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(9);
    if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
        return 0;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0;
    ::close(fd);
    if (!ok)
        return 0;
    unsigned index = 0;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return 0;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET
            && reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr == local.sin_addr.s_addr) {
            index = ::if_nametoindex(entry->ifa_name);
            break;
        }
    }
    ::freeifaddrs(list);
    return index;
}

std::string firstIPv4Address(const std::string& interfaceName)
{
    std::string text = "0.0.0.0";
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return text;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && interfaceName == entry->ifa_name) {
            char buffer[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, buffer, sizeof(buffer));
            text = buffer;
            break;
        }
    }
    ::freeifaddrs(list);
    return text;
}

} // namespace

bool isVirtualAdapterDescription(const std::string& description)
{
    const std::regex pattern(".*([Vv][Mm]ware|v[Ee]thernet|[Vv][Mm]|[Vv]irtual)+.*");
    return std::regex_match(description, pattern);
}

bool isReachableOverWiredEthernet(const std::string& address)
{
    return isReachableOverWiredEthernet(address, "/sys");
}

bool isReachableOverWiredEthernet(const std::string& address, const std::string& sysRoot)
{
    const unsigned best = bestInterfaceIndex(address);
    const std::string netRoot = sysRoot + "/class/net/";
    std::vector<std::string> names;
    if (ifaddrs* list = nullptr; ::getifaddrs(&list) == 0) {
        // Adapter order: the kernel's interface order, each name once.
        for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            bool known = false;
            for (const auto& name : names)
                known = known || name == entry->ifa_name;
            if (!known)
                names.emplace_back(entry->ifa_name);
        }
        ::freeifaddrs(list);
    }
    for (const std::string& name : names) {
        const std::string folder = netRoot + name;
        if (readFirstLine(folder + "/type") != "1")
            continue;
        if (pathExists(folder + "/wireless") || pathExists(folder + "/phy80211") || !pathExists(folder + "/device"))
            continue;
        if (best != 0 && best != ::if_nametoindex(name.c_str()))
            continue;
        if (firstIPv4Address(name) == "0.0.0.0")
            continue;
        const std::string description = name + " " + baseName(linkTarget(folder + "/device/driver"));
        if (isVirtualAdapterDescription(description))
            continue;
        return true;
    }
    return false;
}

bool isLocalPortFree(std::uint16_t port, bool udp)
{
    const int fd = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // No SO_REUSEADDR: the bind fails when any socket holds the port on this address or on all.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0;
    ::close(fd);
    return bound;
}

namespace {

// Inodes of the listening TCP sockets at the port bound to an address that 127.0.0.1 reaches, from
// one of the kernel's socket tables (/proc/net/tcp or tcp6: "sl local rem st ... uid timeout inode").
void collectLoopbackListeners(const std::string& table, std::uint16_t port, std::vector<std::string>& inodes)
{
    static const char* const reachable[] = {
        "0100007F", "00000000",                              // 127.0.0.1, 0.0.0.0
        "00000000000000000000000000000000",                  // ::
        "0000000000000000FFFF00000100007F",                  // ::ffff:127.0.0.1
        "0000000000000000FFFF000000000000",                  // ::ffff:0.0.0.0
    };
    std::ifstream file(table);
    std::string line;
    std::getline(file, line); // header
    char portText[8];
    std::snprintf(portText, sizeof(portText), "%04X", unsigned(port));
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        const size_t colon = local.find(':');
        if (state != "0A" || colon == std::string::npos || local.substr(colon + 1) != portText)
            continue;
        const std::string address = local.substr(0, colon);
        for (const char* candidate : reachable) {
            if (address == candidate) {
                inodes.push_back(inode);
                break;
            }
        }
    }
}

} // namespace

LocalListener localTcpListener(std::uint16_t port, long pid)
{
    std::vector<std::string> inodes;
    collectLoopbackListeners("/proc/net/tcp", port, inodes);
    collectLoopbackListeners("/proc/net/tcp6", port, inodes);
    if (inodes.empty())
        return LocalListener::None;
    std::vector<std::string> held;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* fds = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(fds)) {
            const std::string target = linkTarget(folder + "/" + entry->d_name);
            if (target.rfind("socket:[", 0) == 0 && target.back() == ']')
                held.push_back(target.substr(8, target.size() - 9));
        }
        ::closedir(fds);
    }
    for (const std::string& inode : inodes) {
        if (std::find(held.begin(), held.end(), inode) == held.end())
            return LocalListener::Other;
    }
    return LocalListener::Process;
}

std::string findIpAddressForMac(const std::string& hexAddress)
{
    return findIpAddressForMac(hexAddress, "/proc");
}

std::string findIpAddressForMac(const std::string& hexAddress, const std::string& procRoot)
{
    if (hexAddress.empty())
        return std::string();
    std::vector<unsigned> wanted;
    for (size_t i = 0; i < hexAddress.size(); i += 2) {
        try {
            wanted.push_back(static_cast<unsigned>(std::stoul(hexAddress.substr(i, 2), nullptr, 16)));
        } catch (...) {
            return std::string();
        }
    }
    std::ifstream table(procRoot + "/net/arp");
    if (!table)
        return std::string();
    std::string line;
    std::getline(table, line); // header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string ip, type, flags, hardware;
        if (!(fields >> ip >> type >> flags >> hardware))
            continue;
        std::vector<unsigned> bytes;
        std::istringstream parts(hardware);
        std::string part;
        bool ok = true;
        while (ok && std::getline(parts, part, ':')) {
            try {
                bytes.push_back(static_cast<unsigned>(std::stoul(part, nullptr, 16)));
            } catch (...) {
                ok = false;
            }
        }
        if (ok && bytes == wanted)
            return ip;
    }
    return std::string();
}

} // namespace platform_utils
