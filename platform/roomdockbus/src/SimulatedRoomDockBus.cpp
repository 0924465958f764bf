#include "roomdockbus/SimulatedRoomDockBus.h"

#include <cstring>

namespace roomdockbus {

namespace {

class SimulatedHandle : public BusHandle {
public:
    explicit SimulatedHandle(SimulatedRoomDockBus* bus) : m_bus(bus) {}
    bool control(uint32_t code, const uint8_t* input, size_t length, std::string& error) override
    {
        return m_bus->control(code, input, length, error);
    }

private:
    SimulatedRoomDockBus* m_bus;
};

uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    if (bytes.size() >= at + 4)
        std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

} // namespace

SimulatedRoomDockBus::SimulatedRoomDockBus(bool present) : m_present(present) {}

void SimulatedRoomDockBus::setAppearAfterPolls(uint32_t serial, int polls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_appearAfter[serial] = polls;
}

void SimulatedRoomDockBus::setFailure(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failure = error;
}

void SimulatedRoomDockBus::setOpenFailure(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openFailure = error;
}

bool SimulatedRoomDockBus::poll(uint32_t serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_devices.find(serial);
    if (it == m_devices.end() || !it->second.plugged)
        return false;
    const auto after = m_appearAfter.find(serial);
    const int needed = after == m_appearAfter.end() ? 0 : after->second;
    if (needed < 0)
        return false;
    if (it->second.pollsSincePlug >= needed)
        return true;
    ++it->second.pollsSincePlug;
    return false;
}

bool SimulatedRoomDockBus::isPlugged(uint32_t serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_devices.find(serial);
    return it != m_devices.end() && it->second.plugged;
}

std::vector<SimulatedRoomDockBus::Request> SimulatedRoomDockBus::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> SimulatedRoomDockBus::interfacePaths(const std::string& interfaceClass, uint32_t& result)
{
    result = 0;
    if (!m_present)
        return {};
    return {"\\\\?\\ROOT#SYSTEM#0001#" + interfaceClass};
}

std::unique_ptr<BusHandle> SimulatedRoomDockBus::open(const std::string&, std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_openFailure.empty()) {
        error = m_openFailure;
        return nullptr;
    }
    return std::make_unique<SimulatedHandle>(this);
}

bool SimulatedRoomDockBus::control(uint32_t code, const uint8_t* input, size_t length, std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Request request{code, std::vector<uint8_t>(input, input + length)};
    m_requests.push_back(request);
    if (!m_failure.empty()) {
        error = m_failure;
        return false;
    }
    const uint32_t serial = readU32(request.input, 4);
    if (code == kPlugIn) {
        m_devices[serial] = Device{true, 0};
    } else if (code == kUnplug) {
        for (auto& entry : m_devices)
            if (serial == 0 || entry.first == serial)
                entry.second = Device{};
    } else {
        error = "The request is not supported.";
        return false;
    }
    return true;
}

} // namespace roomdockbus
