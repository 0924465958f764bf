/*
 * Supplies a back end whose devices are Unix sockets named by configured links, and a second one
 * that joins it with the hidraw back end under a single interface. make_hid returns the joined
 * one, which the exported C functions use unless a factory is set. The links are read when it is
 * constructed, so changed settings show only once a new back end is built.
 */
#include "hid/hid.h"

#include "FdDevice.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace hid {

namespace {

class SimulatedHid : public Hid {
public:
    explicit SimulatedHid(std::vector<rawhid::SimulatedHidLink> links) : m_links(std::move(links)) {}

    // Lists links without connecting, so one that nobody listens on still appears and fails only
    // in open.
    std::vector<DeviceInfo> enumerate() override
    {
        std::vector<DeviceInfo> found;
        for (const auto& link : m_links)
            found.push_back(infoOf(link));
        return found;
    }

    // The first link with the path decides. A failure of the socket, the path length or the
    // connection sets cannotOpen; an unknown path leaves it alone.
    std::unique_ptr<Device> open(const std::string& path, bool* cannotOpen) override
    {
        for (const auto& link : m_links) {
            if (link.path != path)
                continue;
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // SOCK_SEQPACKET keeps message boundaries, so one read returns one report, as on a
            // hidraw node.
            const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
            // The strict comparison leaves room for the terminator copied below: with the 108-byte
            // sun_path of Linux, a path has at most 107 characters.
            if (fd >= 0 && path.size() < sizeof(address.sun_path)) {
                std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
                // Once connected, the FdDevice owns fd. The false means that the peer sends the
                // report-ID byte itself, so none is put in front.
                if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
                    return std::make_unique<FdDevice>(fd, infoOf(link), false);
            }
            // Reached only on failure, when no FdDevice has taken the descriptor over.
            if (fd >= 0)
                ::close(fd);
            if (cannotOpen)
                *cannotOpen = true;
            return nullptr;
        }
        return nullptr;
    }

private:
    static DeviceInfo infoOf(const rawhid::SimulatedHidLink& link)
    {
        DeviceInfo info;
        info.path = link.path;
        info.vendorId = link.vendorId;
        info.productId = link.productId;
        info.usagePage = uint16_t(link.usagePage);
        info.usage = uint16_t(link.usage);
        info.inputReportLength = link.inputReportLength;
        info.outputReportLength = link.outputReportLength;
        return info;
    }

    std::vector<rawhid::SimulatedHidLink> m_links;
};

// The simulated interfaces first, then hidraw; a path is opened by the back end that listed it.
class CombinedHid : public Hid {
public:
    // The order counts: it is the order of the joined list, and open asks the back ends in turn.
    CombinedHid()
    {
        m_backEnds.push_back(make_simulated_hid(rawhid::simulatedHidLinks()));
        m_backEnds.push_back(make_hidraw_hid());
    }
    std::vector<DeviceInfo> enumerate() override
    {
        std::vector<DeviceInfo> all;
        for (auto& backEnd : m_backEnds)
            for (auto& info : backEnd->enumerate())
                all.push_back(std::move(info));
        return all;
    }
    // A null result moves on to the next back end, whether the path was unknown or failed to open.
    // cannotOpen, once set by one, stays set.
    std::unique_ptr<Device> open(const std::string& path, bool* cannotOpen) override
    {
        for (auto& backEnd : m_backEnds)
            if (auto device = backEnd->open(path, cannotOpen))
                return device;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Hid>> m_backEnds;
};

} // namespace

std::unique_ptr<Hid> make_simulated_hid(const std::vector<rawhid::SimulatedHidLink>& links)
{
    return std::make_unique<SimulatedHid>(links);
}

std::unique_ptr<Hid> make_hid()
{
    return std::make_unique<CombinedHid>();
}

} // namespace hid
