#pragma once

#include "roomdockbus/roomdockbus.h"

#include <map>
#include <mutex>

namespace roomdockbus {

// A bus driver for tests. It offers one interface path (unless made absent), records every control
// request's code and bytes, and keeps which serial numbers are plugged in (plug-in 0x2A4000 with
// the serial at offset 4; unplug 0x2A4004 with serial 0 for all). A plugged device counts as
// present for the virtual-device stand-ins after `appearAfterPolls` of their polls, or never
// (-1). Thread-safe: requests come from the session's threads, polls from the stand-ins.
class SimulatedRoomDockBus : public RoomDockBus {
public:
    static constexpr uint32_t kPlugIn = 0x2A4000;
    static constexpr uint32_t kUnplug = 0x2A4004;

    struct Request {
        uint32_t code;
        std::vector<uint8_t> input;
    };

    explicit SimulatedRoomDockBus(bool present = true);

    // Polls before a plugged device shows; -1: it never shows.
    void setAppearAfterPolls(uint32_t serial, int polls);
    // The next control requests fail with this text (empty: they succeed).
    void setFailure(const std::string& error);
    // Opening fails with this text (empty: it succeeds).
    void setOpenFailure(const std::string& error);

    // One poll of a stand-in: whether the device of that serial number is present now.
    bool poll(uint32_t serial);
    bool isPlugged(uint32_t serial) const;
    std::vector<Request> requests() const;

    std::vector<std::string> interfacePaths(const std::string& interfaceClass, uint32_t& result) override;
    std::unique_ptr<BusHandle> open(const std::string& path, std::string& error) override;

    bool control(uint32_t code, const uint8_t* input, size_t length, std::string& error);

private:
    struct Device {
        bool plugged = false;
        int pollsSincePlug = 0;
    };
    mutable std::mutex m_mutex;
    const bool m_present;
    std::string m_failure;
    std::string m_openFailure;
    std::map<uint32_t, int> m_appearAfter;
    std::map<uint32_t, Device> m_devices;
    std::vector<Request> m_requests;
};

} // namespace roomdockbus
