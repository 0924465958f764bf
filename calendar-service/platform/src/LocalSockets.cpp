#include "calendar_service/platform/LocalSockets.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace calendar_service::platform {

namespace {

// "0100007F:C350" as the socket tables print it: the address words in the machine's byte order.
bool parseEndpoint(const std::string& text, in6_addr& address, bool& isV6, std::uint16_t& port)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string hex = text.substr(0, colon);
    if (hex.size() != 8 && hex.size() != 32)
        return false;
    isV6 = hex.size() == 32;
    std::memset(&address, 0, sizeof(address));
    for (std::size_t word = 0; word < hex.size() / 8; ++word) {
        const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(hex.substr(word * 8, 8), nullptr, 16));
        std::memcpy(reinterpret_cast<unsigned char*>(&address) + word * 4, &value, 4);
    }
    port = static_cast<std::uint16_t>(std::stoul(text.substr(colon + 1), nullptr, 16));
    return true;
}

// An IPv4 address as the first word (tcp) or as the IPv4-mapped IPv6 address (tcp6).
bool sameAddress(const in6_addr& address, bool isV6, const in_addr& ipv4)
{
    if (!isV6)
        return std::memcmp(&address, &ipv4, 4) == 0;
    static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(&address, mappedPrefix, 12) == 0
           && std::memcmp(reinterpret_cast<const unsigned char*>(&address) + 12, &ipv4, 4) == 0;
}

LoopbackPeer searchTable(const char* table, const in_addr& peer, std::uint16_t peerPort, std::uint16_t localPort)
{
    in_addr loopback{};
    inet_pton(AF_INET, "127.0.0.1", &loopback);
    std::ifstream file(table);
    std::string line;
    std::getline(file, line); // heading
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits;
        std::uint32_t uid = 0;
        std::uint64_t timeout = 0, inode = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
            continue;
        try {
            in6_addr localAddress{}, remoteAddress{};
            bool localV6 = false, remoteV6 = false;
            std::uint16_t localEndPort = 0, remoteEndPort = 0;
            if (!parseEndpoint(local, localAddress, localV6, localEndPort)
                || !parseEndpoint(remote, remoteAddress, remoteV6, remoteEndPort))
                continue;
            if (inode != 0 && localEndPort == peerPort && remoteEndPort == localPort
                && sameAddress(localAddress, localV6, peer) && sameAddress(remoteAddress, remoteV6, loopback))
                return {true, uid, inode};
        } catch (const std::exception&) {
            continue; // a line this reader does not understand
        }
    }
    return {};
}

} // namespace

bool isPortAvailable(std::uint16_t port, PortKind kind)
{
    const int fd = ::socket(AF_INET, (kind == PortKind::Tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

LoopbackPeer findLoopbackPeer(const std::string& peerAddress, std::uint16_t peerPort, std::uint16_t localPort)
{
    in_addr peer{};
    if (inet_pton(AF_INET, peerAddress.c_str(), &peer) != 1)
        return {};
    LoopbackPeer found = searchTable("/proc/net/tcp", peer, peerPort, localPort);
    if (!found.found)
        found = searchTable("/proc/net/tcp6", peer, peerPort, localPort);
    return found;
}

bool processHoldsSocket(std::uint32_t pid, std::uint64_t inode)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return false;
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    bool held = false;
    while (dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[64] = {};
        const ssize_t length = readlinkat(dirfd(directory), entry->d_name, target, sizeof(target) - 1);
        if (length > 0 && wanted == std::string(target, static_cast<std::size_t>(length))) {
            held = true;
            break;
        }
    }
    closedir(directory);
    return held;
}

} // namespace calendar_service::platform
