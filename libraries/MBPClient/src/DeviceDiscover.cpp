// Finding older receivers by UDP broadcast: "MBPS" to every broadcast address of the machine's
// networks (and 255.255.255.255) on each port of a range; each receiver answers with its
// 128-byte description.
#include "CmdClient.h"

#include "ErrorCodes.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

namespace {

struct Candidates {
    std::vector<uint32_t> broadcasts; // network order
    std::vector<uint32_t> masks;      // network order, none 0.0.0.0
};

// Every IPv4 address of every interface but loopback: address | ~mask.
Candidates candidates()
{
    Candidates out;
    out.broadcasts.push_back(htonl(INADDR_BROADCAST));
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !it->ifa_netmask)
            continue;
        if (it->ifa_flags & IFF_LOOPBACK)
            continue;
        const uint32_t address = reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr;
        const uint32_t mask = reinterpret_cast<sockaddr_in*>(it->ifa_netmask)->sin_addr.s_addr;
        const uint32_t broadcast = address | ~mask;
        bool known = false;
        for (uint32_t b : out.broadcasts)
            known = known || b == broadcast;
        if (!known)
            out.broadcasts.push_back(broadcast);
        if (mask != 0)
            out.masks.push_back(mask);
    }
    freeifaddrs(list);
    return out;
}

std::string dotted(uint32_t networkOrder)
{
    in_addr a{};
    a.s_addr = networkOrder;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

} // namespace

int CmdClient::DeviceDiscover(std::vector<MBPDeviceAnnounce>& found, const std::atomic<bool>* stop, bool firstOnly,
                              uint16_t firstPort, uint16_t lastPort, int timeoutSeconds)
{
    MBP_LOG(700, "DeviceDiscover %d %hu %hu %d", int(firstOnly), firstPort, lastPort, timeoutSeconds);
    found.clear();
    struct Socket {
        int fd;
        uint16_t port;
    };
    std::vector<Socket> sockets;
    auto closeAll = [&sockets] {
        for (const Socket& s : sockets)
            ::close(s.fd);
        sockets.clear();
    };
    for (uint32_t port = firstPort; port <= lastPort && sockets.size() < 64; ++port) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            const int error = errno;
            closeAll();
            MBP_SET_ERROR(-error, L"", L"");
            return GetErrorCode();
        }
        const int on = 1;
        if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
            MBP_LOG(200, "DeviceDiscover setsockopt(SO_BROADCAST) failed %d", errno);
            ::close(fd);
            continue;
        }
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(uint16_t(port));
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            MBP_LOG(400, "DeviceDiscover bind port# %hu failed %d", uint16_t(port), errno);
            ::close(fd);
            continue;
        }
        sockets.push_back({fd, uint16_t(port)});
    }
    if (sockets.empty()) {
        MBP_SET_ERROR(mbperr::NoBroadcastSocket,
                      L"[" + std::to_wstring(firstPort) + L", " + std::to_wstring(lastPort) + L"]", L"");
        return GetErrorCode();
    }
    const Candidates targets = candidates();
    for (uint32_t b : targets.broadcasts)
        MBP_LOG(700, "DeviceDiscover candidate broadcast subnet: %s", dotted(b).c_str());

    std::set<uint32_t> seen;
    const auto start = std::chrono::steady_clock::now();
    auto lastSend = start - std::chrono::seconds(1);
    size_t turn = 0;
    bool first = true;
    while (!(stop && *stop) &&
           std::chrono::steady_clock::now() - start <= std::chrono::milliseconds(int64_t(timeoutSeconds) * 1000)) {
        const auto now = std::chrono::steady_clock::now();
        if (first || now - lastSend >= std::chrono::milliseconds(500)) {
            first = false;
            lastSend = now;
            const Socket& sender = sockets[turn++ % sockets.size()];
            for (uint32_t b : targets.broadcasts) {
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(sender.port);
                to.sin_addr.s_addr = b;
                const ssize_t sent = ::sendto(sender.fd, "MBPS", 4, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
                if (sent < 4)
                    MBP_LOG(400, "DeviceDiscover sendto failed %d %hu %d", int(sent), sender.port, errno);
            }
        }
        std::vector<pollfd> polls;
        for (const Socket& s : sockets)
            polls.push_back({s.fd, POLLIN, 0});
        const int ready = ::poll(polls.data(), polls.size(), 0);
        if (ready < 0) {
            const int error = errno;
            closeAll();
            MBP_SET_ERROR(-error, L"", L"");
            return GetErrorCode();
        }
        if (ready == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            continue;
        }
        for (size_t i = 0; i < polls.size(); ++i) {
            if (!(polls[i].revents & POLLIN))
                continue;
            uint8_t datagram[128];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t got = ::recvfrom(sockets[i].fd, datagram, sizeof datagram, 0,
                                           reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (got == 4 && std::memcmp(datagram, "MBPS", 4) == 0)
                continue; // our own request
            if (got <= 0) {
                MBP_LOG(500, "DeviceDiscover recvfrom failed %d %d %hu", int(got), errno, sockets[i].port);
                continue;
            }
            if (got == 128 && std::memcmp(datagram, "TLMB", 4) == 0) {
                const uint32_t sender = from.sin_addr.s_addr;
                std::memcpy(datagram + 4, &sender, 4);
                const std::string text = dotted(sender);
                if (seen.count(sender)) {
                    MBP_LOG(700, "DeviceDiscover got duplicate IP %s %hu", text.c_str(), sockets[i].port);
                    continue;
                }
                bool inSubnet = targets.masks.empty();
                for (uint32_t mask : targets.masks)
                    for (uint32_t b : targets.broadcasts)
                        inSubnet = inSubnet || (sender | ~mask) == b;
                if (!inSubnet) {
                    MBP_LOG(500, "DeviceDiscover got out of subnet IP: %s", text.c_str());
                    continue;
                }
                seen.insert(sender);
                MBP_LOG(600, "DeviceDiscover got new IP %s %hu", text.c_str(), sockets[i].port);
                MBPDeviceAnnounce announce;
                std::memcpy(announce.bytes, datagram, 128);
                announce.normalise();
                found.push_back(announce);
                if (firstOnly) {
                    closeAll();
                    MBP_SET_ERROR(0, L"", L"");
                    return 0;
                }
                continue;
            }
            MBP_LOG(500, "DeviceDiscover header mismatch %d 0x%02x 0x%02x 0x%02x 0x%02x %hu", int(got), datagram[0],
                    got > 1 ? datagram[1] : 0, got > 2 ? datagram[2] : 0, got > 3 ? datagram[3] : 0, sockets[i].port);
        }
    }
    closeAll();
    MBP_SET_ERROR(0, L"", L"");
    return 0;
}
